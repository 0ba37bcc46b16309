#pragma once

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "eng/scene/scene.h"

namespace eng::ui {
class Text;
class Button;
}  // namespace eng::ui

namespace qb {

// The build: five stages of a beach resort, each a list of merge items handed in one by one from the
// board or storage. A stage handed in whole pays its coins and opens the next one; the stage also
// sets how many item types are in play. The rules are static operations over the store; the build
// screen opens over the merge screen under "LayerMergeBuild".
//
// Store: int "merge_build_index" (0..4), strings "merge_build_finished0".."4" (29 flags "0"/"1"
// joined by "*"), int "merge_build_all" (1 once the last stage's reward has been claimed).
class LayerMergeBuild : public eng::Layer {
  public:
    static constexpr const char* kName = "LayerMergeBuild";
    static constexpr const char* kItemFinished = "merge_build_item_finish";
    static constexpr int kStages = 5;
    static constexpr int kMaxItems = 29;
    static const std::array<int, kStages> counts;
    static const std::array<int, kStages> rewardCoins;
    // (type, level) of every position of a stage, in list order.
    static const std::array<std::vector<std::pair<int, int>>, kStages> buildItems;
    // The flags of the stage last read.
    static std::array<bool, kMaxItems> finished;

    // "merge_build_index", the current stage 0..4.
    static int index();
    // Item types in play: 8 at stage 0, 10 at stage 1, 12 at stage 2, 14 at stages 3 and 4.
    static int getUnlockedTypeCount();
    // Whether the current stage still wants (type, level): above level 4, at a position not yet
    // handed in.
    static bool canBuild(int type, int level);
    // The position of the current stage that (type, level) would fill, or -1.
    static int openPosition(int type, int level);
    static void loadFinished(int stage);
    static void saveFinished(int stage);
    static int countFinished(int stage);
    static bool isStageComplete(int stage) { return countFinished(stage) >= countOf(stage); }
    static int countOf(int stage) { return stage >= 0 && stage < kStages ? counts[stage] : 0; }
    // Hands in position `position` of the current stage. `take` removes one such item (board first,
    // then storage) and says whether it did; nothing is flagged when it did not.
    static bool handIn(int position, const std::function<bool(int type, int level)>& take);
    // Whether the current stage's reward waits to be claimed.
    static bool rewardWaiting();
    // Credits the current stage's coins and moves to the next stage; after the last stage writes
    // "merge_build_all" 1 and stays. Returns the coins paid (0 when no reward was waiting).
    static int claimReward();
    // A new event window: stage 0, nothing handed in, the last reward not claimed.
    static void reset();

    // --- the screen -----------------------------------------------------------------------------
    static LayerMergeBuild* create();
    bool init() override;
    ~LayerMergeBuild() override;
    // Shows the page of `stage`; `collect` gathers the hand-in candidates anew first.
    void showStage(int stage, bool collect);
    int selectIndex() const { return selectIndex_; }
    void refresh();
    void close();
    // All stages at a glance; picking one shows its page.
    void showOverview();
    // Hands in candidate k of the candidate bar.
    void handInCandidate(int k);
    // Where the reward's coin flight ends, in world coordinates.
    void setRewardTarget(eng::Vec2 worldTarget) { target_ = worldTarget; }
    eng::Vec2 rewardTarget() const { return target_; }

  protected:
    friend class eng::Factory;
    LayerMergeBuild() = default;

  private:
    void buildPage();
    void buildCandidates();
    void offerReward();

    eng::Node* panel_ = nullptr;
    eng::Node* page_ = nullptr;
    eng::Node* bar_ = nullptr;
    eng::ui::Text* title_ = nullptr;
    eng::ui::Text* progress_ = nullptr;
    eng::ui::Text* reward_ = nullptr;
    eng::ui::Text* timeLeft_ = nullptr;
    eng::ui::Button* previous_ = nullptr;
    eng::ui::Button* next_ = nullptr;
    eng::Vec2 target_;
    int selectIndex_ = -1;
    bool closing_ = false;
};

}  // namespace qb
