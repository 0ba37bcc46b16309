/*
 * Runs the gift popup: four rewards are drawn when it opens, a box credits its reward when tapped,
 * and collecting plays the flights. The number of openings still owed is stored through
 * LayerMonopoly after each box, so a gift shown again continues with the rest. The board must have
 * raised its busy count before showing this layer, because collect() ends by calling
 * afterBuildingReward(), which lowers it.
 */
#include "events/boards/layer_monopoly_gift.h"

#include <cstdlib>
#include <string>

#include "core/inventory.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"

namespace qb {

namespace {
constexpr int kTextCollect = 310, kTextTitle = 311;
const eng::Vec2 kItemTarget(55, 1220);
constexpr float kFlyGap = 0.3f;
// About 2.27 seconds, well after the last of three flights has started at 0.6.
constexpr float kHandBack = 1.9f + 0.36667f;

// Two columns by two rows, top row first: box 0 is at (250, 760) and box 3 at (470, 570).
eng::Vec2 boxPosition(int n) { return eng::Vec2(n % 2 ? 470 : 250, n < 2 ? 760 : 570); }
}  // namespace

// Both draws must not be negative, as lrand48() guarantees, or the remainders would leave their
// ranges. Draws 30 and 16 give item 30 % 11 = 8 and amount 10 + 16 % 6 = 14.
LayerMonopolyGift::Box LayerMonopolyGift::drawBox(long itemDraw, long amountDraw) {
    Box box;
    box.item = static_cast<int>(itemDraw % 11);
    box.amount = box.item >= kItemUnlimited1 && box.item <= kItemUnlimited4
                     ? 10 + static_cast<int>(amountDraw % 6)
                     : 1;
    return box;
}

LayerMonopolyGift* LayerMonopolyGift::create(LayerMonopoly* board) {
    return eng::createAndInit<LayerMonopolyGift>(board);
}

bool LayerMonopolyGift::init(LayerMonopoly* board) {
    if (!eng::Layer::init()) return false;
    board_ = board;
    // A gift reopened after the app closed on it offers only the boxes still owed.
    const int owed = LayerMonopoly::getGiftOpens();
    // With 2 still owed the count starts at 1 of 3. With nothing stored it starts at 0, a full
    // gift.
    opened_ = owed >= 1 ? kOpens - owed : 0;
    for (Box& b : boxes_) {
        // Drawn in its own statement because C++ does not fix the order in which arguments are
        // evaluated; this keeps item before amount.
        const long itemDraw = lrand48();
        b = drawBox(itemDraw, lrand48());
    }
    board_ui::dim(this, 150);
    eng::Sprite* back = board_art::panel(0xfff1d0, 600, 620);
    back->setPosition(eng::Vec2(360, 660));
    addChild(back);
    eng::Label* title = board_ui::text(kTextTitle, 44, eng::Size(440, 70), eng::Color3B(120, 60, 20));
    title->setPosition(eng::Vec2(330, 920));
    addChild(title);
    countText_ = board_ui::text("(" + std::to_string(opened_) + "/3)", 36, eng::Color3B(255, 220, 120));
    countText_->setPosition(eng::Vec2(560, 920));
    addChild(countText_);
    board_art::gift();
    for (int n = 0; n < kBoxes; ++n) {
        eng::ui::Button* b = board_ui::pictureButton("board_art/gift.png", [this, n] { openBox(n); });
        b->setPosition(boxPosition(n));
        b->setScale(0);
        b->runAction(
            eng::Sequence::create(eng::DelayTime::create(0.2f * (n + 1)), eng::ScaleTo::create(0.25f, 1.8f)));
        addChild(b);
        buttons_[n] = b;
    }
    eng::ui::Button* collectButton =
        board_ui::button(kTextCollect, eng::Size(260, 100), [this] { collect(); });
    collectButton->setPosition(eng::Vec2(360, 410));
    addChild(collectButton);
    return true;
}

void LayerMonopolyGift::openBox(int n) {
    // The limit counts openings from an earlier showing too, since opened_ starts from the stored
    // number.
    if (collected_ || n < 0 || n >= kBoxes || boxes_[n].opened || opened_ >= kOpens) return;
    playSoundEffect("yk_mar_cache");
    Box& box = boxes_[n];
    box.opened = true;
    ++opened_;
    Inventory::grantReward(box.item, box.amount);
    // Stored with each box: after the third opening the value is 0 and no gift is pending.
    LayerMonopoly::setGiftOpens(kOpens - opened_);
    auto* button = static_cast<eng::ui::Button*>(buttons_[n]);
    button->setEnabled(false);
    button->setVisible(false);
    eng::Node* icon = Inventory::createItemIcon(box.item, box.amount, 0, false);
    if (icon) {
        icon->setPosition(boxPosition(n));
        // collect() finds the icon by this name to hide it when its flight begins.
        icon->setName("Reward" + std::to_string(n));
        addChild(icon);
    }
    countText_->setString("(" + std::to_string(opened_) + "/3)");
}

void LayerMonopolyGift::collect() {
    if (collected_) return;
    collected_ = true;
    // Boxes left closed at the collect are given up.
    LayerMonopoly::setGiftOpens(0);
    playSoundEffect("yk_cli_equivalent");
    eng::Node* flights = board_ui::flightParent(this);
    int k = 0;
    for (int n = 0; n < kBoxes; ++n) {
        if (!boxes_[n].opened) continue;
        const Box box = boxes_[n];
        const eng::Vec2 from = board_ui::convert(this, flights, boxPosition(n));
        if (eng::Node* icon = getChildByName("Reward" + std::to_string(n))) icon->setVisible(false);
        // k counts opened boxes alone, so boxes 0, 2 and 3 leave at 0, 0.3 and 0.6 seconds without
        // a gap. The callback holds copies and not this layer.
        board_ui::after(flights, kFlyGap * k++, [flights, box, from] {
            playSoundEffect("yk_ope_in_place");
            Inventory::playItemFlyDisplay(box.item, flights, from, kItemTarget, box.amount, 0.6f);
        });
    }
    board_ui::after(this, kHandBack, [this] {
        // The board is told first, since removeFromParent() may destroy this layer.
        if (board_) board_->afterBuildingReward();
        removeFromParent();
    });
}

}  // namespace qb
