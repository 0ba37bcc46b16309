#pragma once

#include <functional>

#include "eng/scene/scene.h"

namespace eng::ui {
class Button;
}

namespace qb {

// The reward under a reward level of the collection: grey while the level is undiscovered, bobbing
// and tappable while its reward waits, dimmed once claimed.
class ItemMergeSetCell : public eng::Node {
  public:
    enum class State { Locked, Claimable, Claimed };
    static ItemMergeSetCell* create(int type, int level, std::function<void(ItemMergeSetCell*)> onClaim);
    bool init() override;
    int type() const { return type_; }
    int level() const { return level_; }
    State state() const { return state_; }
    void setState(State state);
    // The state that the stored bits give.
    static State stateOf(int type, int level);
    eng::ui::Button* button() const { return button_; }

  protected:
    friend class eng::Factory;
    ItemMergeSetCell() = default;

  private:
    int type_ = 0, level_ = 0;
    State state_ = State::Locked;
    std::function<void(ItemMergeSetCell*)> onClaim_;
    eng::ui::Button* button_ = nullptr;
    eng::Node* reward_ = nullptr;
};

}  // namespace qb
