#pragma once

#include <utility>
#include <vector>

#include "eng/scene/scene.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace qb {

// The build button on the merge screen: the current stage's picture and progress, and the newest
// item that can be handed in. It keeps the hand-in candidates: the distinct (type, level) pairs on
// the board or in storage that the current stage still needs, gathered anew on every board change.
class ItemMergeBuildIcon : public eng::Node {
  public:
    static constexpr const char* kName = "ItemMergeBuildIcon";
    // The hand-in candidates, newest last.
    static std::vector<std::pair<int, int>> finishedItems;

    // Empties the list, then offers every owned item of the stored plate and of storage; posts
    // "merge_build_item_finish" when the list's length changed.
    static void collectCandidates();
    // Appends (type, level) when the current stage wants it and it is not listed yet.
    static void offerItem(int type, int level);
    static void removeCandidate(int type, int level);

    static ItemMergeBuildIcon* create();
    bool init() override;
    ~ItemMergeBuildIcon() override;
    // Binds the icon to its place on the merge screen and adds itself to the screen.
    void setRootNode(eng::Node* place, eng::Node* mergeScreen);
    // Where the stage reward's coins fly to, in world coordinates.
    void setRewardTarget(eng::Vec2 worldTarget) { target_ = worldTarget; }
    void refresh();
    void open();
    std::string progressText() const;

  protected:
    friend class eng::Factory;
    ItemMergeBuildIcon() = default;

  private:
    void onItemFinished();

    eng::Node* screen_ = nullptr;
    eng::ui::Button* button_ = nullptr;
    eng::Node* thumbnail_ = nullptr;
    eng::Node* candidate_ = nullptr;
    eng::ui::Text* progress_ = nullptr;
    eng::Vec2 target_;
    size_t shownCandidates_ = 0;
    bool collecting_ = false;
};

}  // namespace qb
