/*
 * Handles a drag on the merge board from touch to drop. A touch hides the selection frame, moves
 * switch the merge highlight or pass the point to the storage button, and a drop outside the cells
 * either stores the item or sends it back. A drop on a cell is judged by decideMergeDrop; swaps,
 * merges and copies are saved before refresh shows the new selection. The nodes keep their cells
 * throughout: contents and bubbles change hands, and positions are altered only for the animation.
 */
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/scene/sprite.h"
#include "level/layer_guide.h"
#include "merge/item_button_storage.h"
#include "merge/item_merge_info_board.h"
#include "merge/layer_merge_board.h"
#include "merge/layer_merge_set.h"
#include "merge/node_merge_item.h"

namespace qb {

bool LayerMergeBoard::cellUnder(eng::Vec2 worldPoint, int& column, int& row) const {
    const eng::Vec2 p = convertToNodeSpace(worldPoint);
    return mergeCellAt(p.x, p.y, column, row);
}

void LayerMergeBoard::onItemTouched(NodeMergeItem*) { frame_->setVisible(false); }

void LayerMergeBoard::onItemMoved(NodeMergeItem* a, eng::Vec2 worldPoint) {
    if (!dragging_) {
        // Set by the first move and cleared by the drop, so the sound plays once per drag.
        dragging_ = true;
        playSoundEffect("yk_ple_resolve");
    }
    int c = 0, r = 0;
    if (!cellUnder(worldPoint, c, r)) {
        a->hideMergeHighlight();
        if (storage_) storage_->onItemMoved(worldPoint);
        return;
    }
    const bool self = c == a->getColumn() && r == a->getRow();
    if (mergeHighlightShows(a->content(), grid_[c][r]->content(), self))
        a->showMergeHighlight();
    else
        a->hideMergeHighlight();
}

void LayerMergeBoard::onItemDropped(NodeMergeItem* a, eng::Vec2 worldPoint) {
    const int fromC = a->getColumn(), fromR = a->getRow();
    int c = 0, r = 0;
    if (!cellUnder(worldPoint, c, r)) {
        a->hideMergeHighlight();
        // An item in a bubble is not owned yet and cannot go to the storage. The storage button is
        // asked last, since a true answer means it has taken the item.
        if (!a->isInBubble() && storage_ &&
            storage_->onItemDropped(worldPoint, a->getType(), a->getLevel())) {
            playSoundEffect("yk_inv_disassembler");
            // The cell is emptied and saved at once so the stored item cannot be stored twice; a copy
            // of the picture shrinks where the item was let go.
            auto* ghost =
                eng::Sprite::createWithSpriteFrame(NodeMergeItem::pictureFrame(a->getType(), a->getLevel()));
            ghost->setScale(NodeMergeItem::kPictureScale);
            ghost->setPosition(a->getPosition());
            addChild(ghost, 10);
            ghost->runAction(eng::Sequence::create(eng::ScaleTo::create(0.3, 0), eng::RemoveSelf::create()));
            a->clear();
            savePlate();
            selColumn_ = selRow_ = -1;
        } else {
            selColumn_ = fromC;
            selRow_ = fromR;
            a->snapBack();
        }
        refresh();
        dragging_ = false;
        return;
    }
    NodeMergeItem* b = grid_[c][r];
    // The target cell is selected in advance; the cases that keep the selection with the dragged
    // node put it back.
    selColumn_ = c;
    selRow_ = r;
    switch (decideMergeDrop(a->content(), b->content(), a == b, isValidCell(c, r))) {
        case MergeDrop::SnapBack:
            a->snapBack();
            break;
        case MergeDrop::SnapBackKeepFrom:
            selColumn_ = fromC;
            selRow_ = fromR;
            a->snapBack();
            break;
        case MergeDrop::Swap:
            swapItems(a, b);
            savePlate();
            break;
        case MergeDrop::Merge:
            merge(a, b);
            savePlate();
            break;
        case MergeDrop::Copy:
            // The dragged node turns into a second copy of the target, which itself stays
            // unchanged.
            a->set(b->getType(), b->getLevel());
            a->hideMergeHighlight();
            a->snapBack();
            selColumn_ = fromC;
            selRow_ = fromR;
            savePlate();
            break;
    }
    refresh();
    dragging_ = false;
}

void LayerMergeBoard::swapItems(NodeMergeItem* a, NodeMergeItem* b) {
    if (a->isInBubble() != b->isInBubble()) {
        NodeMergeItem* bubbled = a->isInBubble() ? a : b;
        NodeMergeItem* other = bubbled == a ? b : a;
        // The bubble belongs to the item, not to the cell, so it moves across with the contents.
        // The remaining seconds are read before the old bubble is ended, so that the countdown
        // carries on instead of starting afresh.
        const int seconds = NodeMergeItem::bubbleSecondsLeft(bubbled->getColumn(), bubbled->getRow());
        bubbled->setBubble(false, true, 0);
        other->setBubble(true, true, seconds);
    }
    const int type = a->getType(), level = a->getLevel();
    a->set(b->getType(), b->getLevel());
    b->set(type, level);
    // Both start from where they stand now: the dragged one from the drop point, the other from the
    // dragged one's cell, so it is seen to move across.
    b->setPosition(a->getPosition());
    a->setPosition(LayerMergeBoard::getPos(b->getColumn(), b->getRow()));
    a->hideMergeHighlight();
    a->snapBack();
    b->snapBack();
}

void LayerMergeBoard::merge(NodeMergeItem* a, NodeMergeItem* b) {
    // When b cannot rise, a is not cleared: it goes home and becomes the selection.
    if (!b->levelUp()) {
        a->hideMergeHighlight();
        a->snapBack();
        selColumn_ = a->getColumn();
        selRow_ = a->getRow();
        return;
    }
    LayerMergeSet::setUnlocked(b->getType(), b->getLevel(), true);
    playSoundEffect("yk_sec_inorder");
    a->clear();
    // A burst of sparks where the two met.
    auto* burst =
        eng::Sprite::createWithSpriteFrame(NodeMergeItem::pictureFrame(b->getType(), b->getLevel()));
    burst->setOpacity(150);
    burst->setScale(NodeMergeItem::kPictureScale);
    burst->setPosition(b->getPosition());
    addChild(burst, 5, "mergeEffect");
    burst->runAction(
        eng::Sequence::create(eng::Spawn::create(eng::ScaleTo::create(0.4, 1.4f), eng::FadeOut::create(0.4)),
                              eng::RemoveSelf::create()));
    // The dragged node is already cleared here, so on an otherwise full board its old cell can
    // take the bubble copy. The copy starts at the merge cell with scale 0, jumps to its own cell
    // and becomes the selection. If no cell is free, there is simply no copy.
    if (NodeMergeItem::isBubblePair(b->getType(), b->getLevel())) {
        if (NodeMergeItem* copy = addBubbleItem(b->getType(), b->getLevel())) {
            const eng::Vec2 to = getPos(copy->getColumn(), copy->getRow());
            copy->setPosition(b->getPosition());
            copy->setScale(0);
            copy->runAction(
                eng::Spawn::create(eng::ScaleTo::create(0.5, 1.0f), eng::JumpTo::create(0.5, to, 100, 1)));
            selColumn_ = copy->getColumn();
            selRow_ = copy->getRow();
            if (LayerGuide::instance && info_) LayerGuide::instance->tryShowMergeBuyItem(copy, info_);
        }
    }
    // Restarts the count in tick, so the next refill of hint pulses is five ticks away.
    hintSeconds_ = 0;
}

}  // namespace qb
