#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "eng/scene/scene.h"

namespace eng {
class Label;
namespace ui {
class Button;
}
}  // namespace eng

namespace qb {

// What the popups of the two ticket-run events (the magic pair and the mini cup) share: a dim
// layer that takes every touch below it, a panel drawn in the event's colour with its title, raised
// on tall screens, that pops open; buttons that act on release by tag while the popup is open; and
// the close, which plays its sound and removes the popup a third of a second later. The help, the
// start-again popup and the ticket shop are built the same for both events.
class TicketRunPopup : public eng::Layer {
  public:
    static constexpr int kDimOpacity = 150;
    static constexpr float kRemoveAfter = 1.0f / 3.0f;
    static constexpr int kTagClose = 0;

    // From the first call on no button acts; `then` runs at the removal. Later calls do nothing.
    void close(std::function<void()> then = {});
    bool isClosing() const { return closing_; }
    // A release on the button of `tag`, as a tap would give it.
    void press(int tag) {
        if (!closing_) onButton(tag);
    }
    eng::Node* panel() const { return panel_; }
    // An amount with thousands separators ("20,000").
    static std::string thousands(int n);

    // The pictures of the three ticket packs' goods (item, amount), the tickets last, by store id.
    struct Pack {
        int storeId;
        int item, itemCount, coins, tickets;
        const char* price;
    };
    static const Pack kPacks[3];

  protected:
    // The dim layer (none when `dimOpacity` is below 0), the sound (none when null) and a panel of
    // `size` in the middle of the screen; the title is left out when `titleText` is 0.
    bool initPopup(eng::Size size, int titleText, unsigned colour, int dimOpacity = kDimOpacity,
                   const char* sound = "yk_wor_must");
    // A button of a text of the table, centred at `at` on the panel.
    eng::ui::Button* addButton(int textId, eng::Size size, eng::Vec2 at, int tag);
    // The close cross in the panel's top-right corner.
    eng::ui::Button* addCloseButton(int tag = kTagClose);
    // A text of the table fitted into `box`, centred at `at`.
    eng::Label* addText(int textId, float fontSize, eng::Vec2 at, eng::Size box);
    // The help, start-again and shop bodies act here; a popup of its own buttons overrides it.
    virtual void onButton(int tag);

    // The help: the rules one under another under the title, and the close cross.
    // `kind` is the event's ticket picture.
    bool initHelp(int titleText, unsigned colour, int kind, std::initializer_list<int> rules);
    // The start-again popup: the message, the start-again button (tag 1) and the close cross (tag
    // 0); either runs `restart` and closes.
    bool initRestart(int titleText, int messageText, int buttonText, unsigned colour,
                     std::function<void()> restart);
    // The ticket shop: three packs whose buttons (tags 1..3) ask to buy store ids 26..28 for the
    // event of `kind`; it stays open while the purchase goes on.
    bool initShop(int titleText, unsigned colour, int kind);

  private:
    enum class Body { Own, Help, Restart, Shop };
    void buy(int pack);

    Body body_ = Body::Own;
    std::function<void()> restart_;
    int shopKind_ = 0;
    eng::Node* panel_ = nullptr;
    eng::Size size_;
    bool closing_ = false;
};

}  // namespace qb
