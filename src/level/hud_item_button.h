#pragma once

#include <string>

#include "eng/base/ref.h"
#include "eng/layout/action_timeline.h"
#include "eng/scene/node.h"

namespace eng {
namespace ui {
class Button;
}
}  // namespace eng

namespace qb {

class BubbleBoardLayer;

// What the four priced HUD buttons (line tool, five shots, wild ball, all boosters) share: bound to a
// node of the HUD layout, they show the owned count ("2 left") or, with none owned, the coin price;
// while the item is locked for the level they are half transparent, show neither and take no taps.
class HudItemButton : public eng::Node {
  public:
    static constexpr int kPanelEntry = 3;
    static constexpr int kCountLabelEntry = 317;
    static constexpr int kPricePanelEntry = 318;
    static constexpr int kCountSuffixText = 15;  // "left"
    static constexpr uint8_t kLockedOpacity = 128;
    // The line-tool and wild buttons carry one more label that every refresh hides.
    static constexpr const char* kExtraLabelName = "Text_Extra";

    // Remembers the node, shows the timeline's first frames, joins the owner, finds its parts and
    // takes the button's taps; then refresh.
    void attachTo(eng::Node* layoutNode, eng::Node* owner);
    virtual void refresh();

    // The item it offers (GameItem) and the coins it costs when none is owned.
    int item() const { return item_; }
    virtual int price() const = 0;

    eng::Node* getLayoutNode() const { return layoutNode_; }
    eng::ui::Button* getButton() const { return button_; }
    eng::Node* getCountLabel() const { return countLabel_; }
    eng::Node* getPricePanel() const { return pricePanel_; }
    eng::Node* getPriceLabel() const { return priceLabel_; }
    eng::ActionTimeline* getTimeline() const { return timeline_.get(); }

  protected:
    struct LayoutParts {
        int timelineEntry;
        int attachFrame;
        int buttonEntry;
        bool extraLabel;
        const char* clickSound;  // nullptr: silent
    };
    HudItemButton(int item, const LayoutParts& parts) : item_(item), parts_(parts) {}

    // A release on the button: while the board can take a tool, one owned item or its coin price
    // pays for the tool; short of both, the coin store opens and nothing is armed.
    virtual void onRelease();
    // What the item does on the board once paid for.
    virtual void use(BubbleBoardLayer& board) = 0;
    // Whether an owned item is taken when used.
    virtual bool takesOwnedItem() const { return true; }
    // The coins were paid.
    virtual void onPaid() {}

    eng::Node* layoutNode_ = nullptr;  // the HUD owns the layout nodes
    eng::Node* owner_ = nullptr;
    eng::RefPtr<eng::ActionTimeline> timeline_;
    eng::ui::Button* button_ = nullptr;
    eng::Node* countLabel_ = nullptr;
    eng::Node* pricePanel_ = nullptr;
    eng::Node* priceLabel_ = nullptr;
    eng::Node* extraLabel_ = nullptr;

  private:
    int item_;
    LayoutParts parts_;
};

}  // namespace qb
