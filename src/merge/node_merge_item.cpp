/*
 * Runs one cell of the merge board: it draws the item, follows the finger and plays the small
 * movements. Touches become calls on the board, which is told where an item was dropped; while
 * dragged, the node changes its position and depth but not its content. refresh brings picture,
 * bubble and decorations in line with the content, and runs after set, in the middle of a level-up
 * and once a second.
 */
#include "merge/node_merge_item.h"

#include <cstdlib>

#include "eng/action/actions.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/runtime/touch.h"
#include "eng/scene/sprite.h"
#include "merge/layer_merge_board.h"
#include "merge/layer_merge_build.h"

namespace qb {

namespace {

// The tags let a new snap or pulse replace a running one of its kind, so that two do not drive the
// same node at once.
constexpr int kTagSnap = 71;
constexpr int kTagPulse = 72;
constexpr int kZDragged = 10;

}  // namespace

NodeMergeItem* NodeMergeItem::create(int type, int level, int column, int row, LayerMergeBoard* board) {
    return eng::createWith<NodeMergeItem>(
        [&](NodeMergeItem& item) { return item.initItem(type, level, column, row, board); });
}

bool NodeMergeItem::initItem(int type, int level, int column, int row, LayerMergeBoard* board) {
    if (!eng::Node::init()) return false;
    type_ = type;
    level_ = level;
    column_ = column;
    row_ = row;
    board_ = board;
    picture_ = eng::Sprite::create();
    picture_->setScale(kPictureScale);
    addChild(picture_);
    installTouch();
    schedule([this](float) { tick(); }, 1.0f, "tick");
    refresh();
    return true;
}

void NodeMergeItem::installTouch() {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* touch, void*) {
        // Without a board the touch is refused here, so the later handlers can use board_
        // unchecked.
        if (!board_ || !isVisible()) return false;
        touchStart_ = touch->getLocation();
        const eng::Vec2 local = getParent()->convertToNodeSpace(touchStart_) - getPosition();
        // Measured in the parent's space, so a scale running on this node does not change the box,
        // which reaches 40 units each way from its position.
        if (std::abs(local.x) > kTouchBox / 2 || std::abs(local.y) > kTouchBox / 2) return false;
        dragging_ = false;
        board_->onItemTouched(this);
        return true;
    };
    listener->onTouchMoved = [this](eng::Touch* touch, void*) {
        // An empty cell takes the touch, and the board hears of it, but it cannot be dragged.
        if (isEmpty()) return;
        dragging_ = true;
        // Adds the finger's travel to the cell's centre, so the item does not jump to centre
        // itself under the finger.
        setPosition(LayerMergeBoard::getPos(column_, row_) + (touch->getLocation() - touchStart_));
        setLocalZOrder(kZDragged);
        board_->onItemMoved(this, touch->getLocation());
    };
    listener->onTouchEnded = [this](eng::Touch* touch, void*) {
        if (isEmpty()) return;
        board_->onItemDropped(this, touch->getLocation());
    };
    // A cancelled drag is a drop on the item's own cell, so nothing is left off its cell or raised.
    listener->onTouchCancelled = [this](eng::Touch*, void*) {
        if (isEmpty()) return;
        // The board gets world coordinates here, as it does from a real touch.
        board_->onItemDropped(this, getParent()->convertToWorldSpace(LayerMergeBoard::getPos(column_, row_)));
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void NodeMergeItem::set(int type, int level) {
    type_ = type;
    level_ = level;
    refresh();
}

void NodeMergeItem::refresh() {
    picture_->setSpriteFrame(pictureFrame(type_, level_));
    picture_->setVisible(type_ != 0);
    if (inBubble_ && bubbleSecondsLeft(column_, row_) <= 0) {
        // The board is told last, when the cell is already empty. clear has updated the
        // decorations by then, hence the early return.
        popBubble();
        clear();
        if (board_) board_->onBubbleBurst(this);
        return;
    }
    updateDecorations();
}

void NodeMergeItem::clear() {
    type_ = 0;
    level_ = 0;
    picture_->setVisible(false);
    hideMergeHighlight();
    // A snap still running would go on moving and scaling the emptied cell.
    stopActionByTag(kTagSnap);
    setPosition(LayerMergeBoard::getPos(column_, row_));
    setScale(1);
    setLocalZOrder(0);
    updateDecorations();
}

bool NodeMergeItem::levelUp() {
    MergeCellItem item = content();
    const int n = LayerMergeBuild::getUnlockedTypeCount();
    // The start type lies in 1..n, so n must be at least 1: with n = 6 a remainder of 5 gives type
    // 6. It matters only when the item is at the top of its line.
    if (!mergeLevelUp(item, n, 1 + static_cast<int>(lrand48() % n))) return false;
    // The content changes at once, so the board sees the new item while the picture is still
    // shrinking.
    type_ = item.type;
    level_ = item.level;
    // Shrink, show the next object of the line, grow back.
    picture_->stopAllActions();
    picture_->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1, 0),
                                              eng::CallFunc::create([this] { refresh(); }),
                                              eng::ScaleTo::create(0.2, kPictureScale)));
    return true;
}

void NodeMergeItem::snapBack() {
    stopActionByTag(kTagSnap);
    auto* move = eng::Spawn::create(
        eng::MoveTo::create(0.3, LayerMergeBoard::getPos(column_, row_)),
        eng::Sequence::create(eng::ScaleTo::create(0.2, 0.7f), eng::ScaleTo::create(0.2, 1.2f),
                              eng::ScaleTo::create(0.1, 1.0f)));
    // The move takes 0.3 s and the scaling 0.5 s. The raised order is dropped only after both, so
    // the item glides over its neighbours.
    auto* seq = eng::Sequence::create(move, eng::CallFunc::create([this] { setLocalZOrder(0); }));
    seq->setTag(kTagSnap);
    runAction(seq);
}

void NodeMergeItem::pulse() {
    // A snap drives the scale as well, so it is left to finish undisturbed.
    if (getActionByTag(kTagSnap)) return;
    stopActionByTag(kTagPulse);
    auto* seq = eng::Sequence::create(eng::ScaleTo::create(0.2, 1.2f), eng::ScaleTo::create(0.2, 1.0f),
                                      eng::ScaleTo::create(0.2, 1.2f), eng::ScaleTo::create(0.2, 1.0f));
    seq->setTag(kTagPulse);
    runAction(seq);
}

// With one call a second, an expired bubble bursts up to about a second late.
void NodeMergeItem::tick() { refresh(); }

}  // namespace qb
