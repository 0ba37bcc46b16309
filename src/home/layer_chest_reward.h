#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/popup_layer.h"
#include "eng/base/geometry.h"

namespace qb {

// The self-running reward popup that LayerChestReward1, 2 and 3 share: a chest opens, its rewards
// appear as glowing icons, fly to their place and the popup removes itself (about 4.68 s). It
// takes no touches and cannot be closed early.
//
// A pair is written to the store when it is added (the moment a feature decides the reward); the
// icons and their flight only show it. Flights are parented to the popup's parent, never to the
// popup, which is gone before they land.
class LayerChestReward : public PopupLayer {
  public:
    static constexpr int kMaxPairs = 3;
    static constexpr int kEntryContent = 866;
    static constexpr int kEntrySlot = 8;  // slots are this entry's name followed by 1, 2, 3
    static constexpr int kEntryRaised = 228;
    static constexpr int kBurstLayoutEntry = 193;
    static constexpr float kOpenSeconds = 2.0833f;
    static constexpr float kRevealDelay = 0.26667f;
    static constexpr float kFlyDelay = 2.0f;

    // Appends a pair and credits it when this variant shows it; pairs past the variant's count (and
    // past three) are ignored.
    void addRewardItem(int item, int count);
    // The same for a pair its feature stored already, with the state that says it was taken: it is
    // only shown.
    void addStoredRewardItem(int item, int count);
    const std::vector<std::pair<int, int>>& getRewards() const { return rewards_; }
    int shownPairs() const { return static_cast<int>(slots_.size()); }

    // Where a pair of `item` flies (world space).
    virtual eng::Vec2 flyTarget(int item) const;

  protected:
    struct Variant {
        int layoutEntry;
        int chestEntry;
        int chestTimelineEntry;
        const char* chestSkeleton;
        std::vector<int> slots;        // slot numbers of the shown pairs, in order
        std::vector<float> reefTimes;  // when "yk_alg_reef" plays
    };
    bool initReward(const Variant& variant);

  private:
    void addPair(int item, int count, bool credit);
    void revealRewards();
    void flyRewards();

    std::vector<int> slots_;
    std::vector<std::pair<int, int>> rewards_;
    std::vector<eng::Node*> icons_;
    eng::Node* chest_ = nullptr;
    eng::RefPtr<eng::ActionTimeline> chestTimeline_;
    bool revealed_ = false;
};

// The burst of sparkles of name-table entry 193 on `parent` at `position`, gone after 2 s.
void addRewardBurst(eng::Node* parent, eng::Vec2 position);

// The ".atlas" beside a ".skel".
std::string atlasOf(const std::string& skelFile);

}  // namespace qb
