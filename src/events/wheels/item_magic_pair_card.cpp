/*
 * Builds a card from two pictures laid over an invisible button, and animates it. A tap changes
 * nothing here by itself: it goes through onTouch to the board. Both flips share turnTo, the one
 * place that changes faceUp_.
 */
#include "events/wheels/item_magic_pair_card.h"

#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/ui/button.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/wheels/layer_magic_pair_board.h"
#include "events/wheels/magic_pair_art.h"

namespace qb {

ItemMagicPairCard* ItemMagicPairCard::create(int index, int kind, LayerMagicPairBoard* board) {
    return eng::createWith<ItemMagicPairCard>(
        [&](ItemMagicPairCard& card) { return card.initCard(index, kind, board); });
}

bool ItemMagicPairCard::initCard(int index, int kind, LayerMagicPairBoard* board) {
    if (!eng::Node::init()) return false;
    index_ = index;
    kind_ = kind;
    board_ = board;
    // The whole card takes the touch; the board ignores it while a pair is being checked.
    eng::ui::Button* hit = board_ui::pictureButton(
        board_art::panelFrame(0x7b2cbf, magic_pair_art::kCardWidth, magic_pair_art::kCardHeight),
        [this] { onTouch(); });
    hit->setOpacity(0);
    addChild(hit);
    back_ = magic_pair_art::cardBack();
    addChild(back_, 1);
    face_ = magic_pair_art::cardFace(kind);
    // Matches faceUp_, which starts false: a new card shows its back.
    face_->setVisible(false);
    addChild(face_, 1);
    return true;
}

// The card must already stand at its final place, since that position is read as the target before
// the card jumps to `from`. A second call during the flight would take the halfway point as the
// place.
void ItemMagicPairCard::dealDown(eng::Vec2 from) {
    const eng::Vec2 place = getPosition();
    setPosition(from);
    setScale(0.3f);
    runAction(eng::Spawn::create(eng::EaseSineOut::create(eng::MoveTo::create(kDealSeconds, place)),
                                 eng::ScaleTo::create(kDealSeconds, 1.0f)));
}

// faceUp_ changes at once, but the picture swaps 0.12 s later, so isFaceUp() tells the side being
// turned to.
void ItemMagicPairCard::turnTo(bool faceUp) {
    faceUp_ = faceUp;
    // A turn: the card narrows to its edge, shows its other side and widens again.
    stopActionByTag(1);
    eng::Action* turn = eng::Sequence::create(eng::ScaleTo::create(kTurnSeconds, 0.0f, 1.0f),
                                              eng::CallFunc::create([this, faceUp] {
                                                  // Both sides are set outright, so a turn that cut
                                                  // off an earlier one before its swap still ends on
                                                  // the right picture.
                                                  face_->setVisible(faceUp);
                                                  back_->setVisible(!faceUp);
                                              }),
                                              eng::ScaleTo::create(kTurnSeconds, 1.0f, 1.0f));
    turn->setTag(1);
    runAction(turn);
}

void ItemMagicPairCard::flipUp() { turnTo(true); }

void ItemMagicPairCard::flipDown() { turnTo(false); }

// With -1, a card at x 300 lands at x 100, y -200. After 0.633 + 0.8 s it is hidden, yet stays a
// child of its parent.
void ItemMagicPairCard::flyAway(int direction) {
    const eng::Vec2 p = getPosition();
    const float d = static_cast<float>(direction);
    runAction(eng::Sequence::create(
        eng::DelayTime::create(kFlyAfter), eng::CallFunc::create([] { playSoundEffect("yk_ser_insect"); }),
        eng::Spawn::create(eng::JumpTo::create(kFlySeconds, eng::Vec2(p.x + 200 * d, -200), 500, 1),
                           eng::RotateBy::create(kFlySeconds, 360 * d),
                           eng::FadeTo::create(kFlySeconds, 128)),
        eng::Hide::create()));
}

void ItemMagicPairCard::onTouch() {
    if (board_) board_->onCardTapped(this);
}

}  // namespace qb
