/*
 * Puts bubbles with a time limit around merge items and shows the merge highlight ring. The end
 * times live in one static list shared by the items, keyed by board cell and written to the
 * key-value store as a single text. An item's bubble sprite and its record are separate:
 * setBubble() and popBubble() keep them together, while the static methods work on the records
 * alone. The item's column and row must therefore be set before its bubble changes.
 */
#include <algorithm>

#include "core/common_helpers.h"
#include "core/game_clock.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/io/key_value_store.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "merge/node_merge_item.h"

namespace qb {

namespace {

constexpr const char* kKeyBubbles = "merge_bubbles";
constexpr const char* kBubbleName = "NodeBubble";
constexpr const char* kHighlightName = "NodeMergeHighlight";

// The cache is keyed by name alone, so size and style count just for the first call with a given
// name.
eng::SpriteFrame* styledFrame(const std::string& name, float size, const std::string& style) {
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    if (eng::SpriteFrame* f = cache->getSpriteFrameByName(name)) return f;
    eng::SpriteFrame* f = eng::SpriteFrame::create(name, eng::Size(size, size), style);
    cache->addSpriteFrame(f, name);
    return f;
}

}  // namespace

// Pairs of item type and level, matched exactly by isBubblePair(): {2, 5} and {2, 8} are listed,
// so type 2 at level 6 is not a bubble pair.
const std::vector<std::pair<int, int>> NodeMergeItem::mergeBubbleDatas = {
    {1, 5},  {2, 5},   {2, 8},  {3, 6},  {3, 9},   {4, 6},   {4, 9},  {5, 7},   {5, 9},
    {6, 5},  {6, 8},   {6, 10}, {9, 6},  {9, 8},   {10, 6},  {10, 9}, {10, 11}, {11, 7},
    {12, 7}, {12, 10}, {13, 5}, {13, 8}, {13, 11}, {13, 14}, {14, 6}, {14, 9},  {14, 12}};

std::vector<MergeBubbleRecord> NodeMergeItem::bubblesEndTime;

bool NodeMergeItem::isBubblePair(int type, int level) {
    return std::find(mergeBubbleDatas.begin(), mergeBubbleDatas.end(), std::make_pair(type, level)) !=
           mergeBubbleDatas.end();
}

// Returns 0 for a cell without a record.
int NodeMergeItem::bubbleSecondsLeft(int column, int row) {
    for (const MergeBubbleRecord& r : bubblesEndTime)
        if (r.column == column && r.row == row) return MergeBubbleRecords::secondsLeft(r, getGameSeconds());
    return 0;
}

// A cell that already has a record keeps its old end time; a second call does not extend it.
void NodeMergeItem::addBubbleRecord(int column, int row, int seconds) {
    for (const MergeBubbleRecord& r : bubblesEndTime)
        if (r.column == column && r.row == row) return;
    // Stores an absolute time: 60 seconds added at game second 1000 end at 1060.
    bubblesEndTime.push_back({column, row, getGameSeconds() + seconds});
}

void NodeMergeItem::removeBubbleRecord(int column, int row) {
    std::erase_if(bubblesEndTime,
                  [&](const MergeBubbleRecord& r) { return r.column == column && r.row == row; });
}

void NodeMergeItem::saveBubbles() {
    eng::KeyValueStore::getInstance()->setStringForKey(
        kKeyBubbles, MergeBubbleRecords::format(bubblesEndTime, getGameSeconds()));
}

void NodeMergeItem::loadBubbles() {
    const std::string text = eng::KeyValueStore::getInstance()->getStringForKey(kKeyBubbles, "");
    bubblesEndTime = MergeBubbleRecords::parse(text);
    // A record takes three numbers, so two bubbles need six pieces. A mismatch is reported, but
    // the records that could be parsed stay in the list.
    if (!isStoredNumberList(text) || bubblesEndTime.size() * 3 != splitString(text, "*", true).size())
        reportDamagedValue(kKeyBubbles);
}

void NodeMergeItem::dropExpiredBubbles() {
    const int now = getGameSeconds();
    // The time is read once, so the records are judged against the same moment.
    std::erase_if(bubblesEndTime,
                  [&](const MergeBubbleRecord& r) { return !MergeBubbleRecords::isLive(r, now); });
    saveBubbles();
}

void NodeMergeItem::setBubble(bool on, bool save, int seconds) {
    if (on) {
        // A second switch-on changes nothing, neither the sprite nor the time left.
        if (bubbleNode_) return;
        inBubble_ = true;
        auto* bubble = eng::Sprite::createWithSpriteFrame(styledFrame("merge/bonus_bubble.png", 96, "glass"));
        bubble->setOpacity(170);
        bubble->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::ScaleTo::create(0.6, 1.05f, 0.95f), eng::ScaleTo::create(0.6, 0.95f, 1.05f))));
        addChild(bubble, 3, kBubbleName);
        bubbleNode_ = bubble;
        // Without save the bubble is only shown, and the list is left as it is.
        if (save) {
            addBubbleRecord(column_, row_, seconds);
            saveBubbles();
        }
        return;
    }
    inBubble_ = false;
    if (bubbleNode_) {
        // The record goes even when save is false; the stored text then keeps it until the next
        // saveBubbles().
        removeBubbleRecord(column_, row_);
        bubbleNode_->removeFromParent();
        bubbleNode_ = nullptr;
        if (save) saveBubbles();
    }
}

void NodeMergeItem::popBubble() {
    if (!inBubble_) return;
    if (bubbleNode_) {
        eng::Node* bubble = bubbleNode_;
        // Clears the name so that a lookup no longer finds the bubble during its 0.3 s fade.
        bubble->setName("");
        bubble->runAction(eng::Sequence::create(eng::FadeOut::create(0.3), eng::RemoveSelf::create()));
        // Dropped at once, because the sprite removes itself when the fade ends.
        bubbleNode_ = nullptr;
    }
    inBubble_ = false;
    removeBubbleRecord(column_, row_);
    saveBubbles();
}

void NodeMergeItem::showMergeHighlight() {
    // The ring is made on first use and afterwards just shown or hidden.
    if (!highlight_) {
        auto* ring =
            eng::Sprite::createWithSpriteFrame(styledFrame("merge/merge_highlight.png", 100, "ring"));
        ring->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeTo::create(0.4, 120), eng::FadeTo::create(0.4, 255))));
        addChild(ring, -1, kHighlightName);
        highlight_ = ring;
    }
    highlight_->setVisible(true);
}

void NodeMergeItem::hideMergeHighlight() {
    if (highlight_) highlight_->setVisible(false);
}

bool NodeMergeItem::isMergeHighlightShown() const { return highlight_ && highlight_->isVisible(); }

}  // namespace qb
