#pragma once

#include "eng/base/ref.h"
#include "eng/scene/node.h"

namespace eng {
class ActionTimeline;
}

namespace qb {

class LayerPlayLevel;

// One booster slot of the pre-level popup (boosters 3 to 6): locked, running on unlimited time,
// or offered from the owned stock or for coins. A tap selects or deselects it; a choice is taken
// from the stock or paid the moment it is made, and deselecting undoes it the same way.
class ItemPreLevelBooster : public eng::Node {
  public:
    static constexpr int kLayoutEntry = 401;
    static constexpr int kEntryButton = 35;
    static constexpr int kEntryBackground = 28;
    static constexpr int kEntrySelected = 404;
    static constexpr int kEntryPrice = 318;
    static constexpr int kEntryOwned = 406;
    static constexpr int kEntryTick = 407;
    static constexpr int kEntryUnlimited = 408;
    static constexpr int kEntryPicture = 409;  // + "1".."4"
    static constexpr float kPressScale = 1.05f;
    static constexpr float kPressSeconds = 0.05f;

    static ItemPreLevelBooster* create(int item);
    bool init(int item);

    // Loads the slot's layout into `slot` and binds its button; `owner` is the popup.
    void attachTo(eng::Node* slot, LayerPlayLevel* owner);
    void refresh();
    // What a release on the slot does (the guide overlay forwards its tap here too).
    void onReleased();

    int getItem() const { return item_; }
    eng::Node* getSlotNode() const { return slot_; }

    // What a tap did to the selection.
    enum class Tap { Selected, Deselected, NeedCoins, Ignored };
    // The selection rule on the statics of LayerPlayLevel and the store: locked or unlimited slots
    // ignore taps; a selection from the stock goes back to the stock, a bought one back to coins.
    static Tap applyTap(int item);

  private:
    int item_ = 0;
    eng::Node* slot_ = nullptr;  // the popup's slot node; the popup holds it
    LayerPlayLevel* owner_ = nullptr;
    eng::Node* layout_ = nullptr;  // child of slot_
    eng::RefPtr<eng::ActionTimeline> timeline_;

  protected:
    ItemPreLevelBooster() = default;
    friend class eng::Factory;
};

}  // namespace qb
