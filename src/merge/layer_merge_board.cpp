/*
 * Runs the cells of the merge board: it fills them from the stored plate or a first layout, adds
 * and removes items, and keeps selection and hints in step. The nodes in grid_ keep their cells
 * and only their contents change. Bulk work goes through a MergePlate, a plain copy taken by
 * snapshot and written back by applyPlate. savePlate rebuilds the owned items, stores the plate,
 * notifies and recomputes the hints; addItem and addBubbleItem do not call it themselves, so their
 * callers must.
 */
#include "merge/layer_merge_board.h"

#include <cstdlib>

#include "core/game_clock.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/io/key_value_store.h"
#include "eng/render/canvas.h"
#include "eng/render/texture.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "level/layer_guide.h"
#include "merge/item_merge_build_icon.h"
#include "merge/item_merge_info_board.h"
#include "merge/layer_merge_build.h"
#include "merge/layer_merge_set.h"
#include "merge/layer_merge_storage.h"
#include "merge/node_merge_item.h"

namespace qb {

LayerMergeBoard* LayerMergeBoard::instance = nullptr;
std::vector<MergeOwnedItem> LayerMergeBoard::itemDatas;

namespace {

constexpr float kCellWidth = 603.0f / 7;
constexpr float kCellHeight = 777.0f / 9;

// A soft sunken tile under every cell that can hold an item.
eng::SpriteFrame* cellFrame() {
    const std::string name = "merge/cell_tile.png";
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    if (eng::SpriteFrame* f = cache->getSpriteFrameByName(name)) return f;
    constexpr int kSize = 82;
    eng::Canvas cv(kSize, kSize);
    cv.fill([](float x, float y) { return eng::sdf::roundedBox(x, y, 41, 41, 38, 38, 12); },
            [](float, float y) { return eng::Rgba(0.55f, 0.78f, 0.88f, 0.35f + 0.15f * y / kSize); }, 1.5f);
    eng::Texture* texture = eng::Texture::create(kSize, kSize);
    texture->pixels() = cv.toPixels();
    texture->markDirty();
    eng::SpriteFrame* f = eng::SpriteFrame::create(name, eng::Size(kSize, kSize), "");
    f->setTexture(texture);
    cache->addSpriteFrame(f, name);
    return f;
}

eng::SpriteFrame* selectionFrame() {
    const std::string name = "merge/selection_frame.png";
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    if (eng::SpriteFrame* f = cache->getSpriteFrameByName(name)) return f;
    eng::SpriteFrame* f = eng::SpriteFrame::create(name, eng::Size(92, 92), "ring");
    cache->addSpriteFrame(f, name);
    return f;
}

}  // namespace

LayerMergeBoard* LayerMergeBoard::create() { return eng::createAndInit<LayerMergeBoard>(); }

eng::Vec2 LayerMergeBoard::getPos(int column, int row) {
    // Rows count from the top while y grows upward, hence 8 - row. Column 3, row 0 gives x = 53 +
    // 3 * 86.14 = 311.4 and y = 55 + 8 * 86.33 = 745.7; row 8 gives y = 55.
    return eng::Vec2(53 + column * kCellWidth, 55 + (8 - row) * kCellHeight);
}

bool LayerMergeBoard::init() {
    if (!eng::Layer::init()) return false;
    setContentSize(eng::Size(627, 809));
    auto* frame = eng::Sprite::createWithSpriteFrame(selectionFrame());
    frame->setVisible(false);
    frame->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.5, 1.08f), eng::ScaleTo::create(0.5, 1.0f))));
    addChild(frame, 1);
    frame_ = frame;
    for (int r = 0; r < MergePlate::kRows; ++r) {
        for (int c = 0; c < MergePlate::kColumns; ++c) {
            if (!isValidCell(c, r)) continue;
            auto* tile = eng::Sprite::createWithSpriteFrame(cellFrame());
            tile->setPosition(getPos(c, r));
            addChild(tile, -1);
        }
    }
    for (int r = 0; r < MergePlate::kRows; ++r) {
        for (int c = 0; c < MergePlate::kColumns; ++c) {
            // Cells that cannot hold an item get a node too. That keeps grid_ free of null
            // pointers, which snapshot, applyPlate and the scans rely on, so the grid must be
            // complete before loadPlate runs.
            NodeMergeItem* item = NodeMergeItem::create(0, 0, c, r, this);
            item->setPosition(getPos(c, r));
            addChild(item);
            grid_[c][r] = item;
        }
    }
    if (!loadPlate()) layOutFirstRun();
    // Needed after a successful load as well: loadPlate puts only the storage's items into
    // itemDatas, while savePlate adds the board's own items and works out the first hints.
    savePlate();
    instance = this;
    schedule([this](float) { tick(); }, 1.0f, "hints");
    return true;
}

LayerMergeBoard::~LayerMergeBoard() {
    // Another board may have taken over instance in the meantime, and that pointer must stay.
    if (instance == this) instance = nullptr;
}

NodeMergeItem* LayerMergeBoard::itemAt(int column, int row) const {
    if (column < 0 || column >= MergePlate::kColumns || row < 0 || row >= MergePlate::kRows) return nullptr;
    return grid_[column][row];
}

MergePlate LayerMergeBoard::snapshot() const {
    MergePlate plate;
    for (int r = 0; r < MergePlate::kRows; ++r)
        for (int c = 0; c < MergePlate::kColumns; ++c) plate.at(c, r) = grid_[c][r]->content();
    return plate;
}

void LayerMergeBoard::applyPlate(const MergePlate& plate) {
    for (int r = 0; r < MergePlate::kRows; ++r)
        for (int c = 0; c < MergePlate::kColumns; ++c)
            grid_[c][r]->set(plate.at(c, r).type, plate.at(c, r).level);
}

void LayerMergeBoard::layOutFirstRun() {
    applyPlate(MergePlate::firstRun());
    for (const int type : {5, 2, 7, 8}) LayerMergeSet::setUnlocked(type, 1, true);
}

// Takes the first empty cell, row by row from the top, and pops the item up from scale 0. With no
// free cell it returns false and changes nothing.
bool LayerMergeBoard::addItem(int type, int level) {
    for (int r = 0; r < MergePlate::kRows; ++r) {
        for (int c = 0; c < MergePlate::kColumns; ++c) {
            NodeMergeItem* item = grid_[c][r];
            if (!isValidCell(c, r) || !item->isEmpty()) continue;
            item->set(type, level);
            item->setScale(0);
            item->runAction(eng::ScaleTo::create(0.3, 1.0f));
            return true;
        }
    }
    return false;
}

bool LayerMergeBoard::hasFreeCells(int n) const { return snapshot().freeCellCount() >= n; }

bool LayerMergeBoard::canPlaceItems(int n) const { return n >= 1 && hasFreeCells(n); }

void LayerMergeBoard::removeItemAt(int column, int row) {
    NodeMergeItem* item = itemAt(column, row);
    if (!item || !isValidCell(column, row) || item->isEmpty()) return;
    item->setBubble(false, true, 0);
    item->clear();
    if (selColumn_ == column && selRow_ == row) selColumn_ = selRow_ = -1;
    refresh();
    savePlate();
}

bool LayerMergeBoard::removeItem(int type, int level) {
    for (int r = 0; r < MergePlate::kRows; ++r) {
        for (int c = 0; c < MergePlate::kColumns; ++c) {
            NodeMergeItem* item = grid_[c][r];
            // Only an item outside a bubble counts as a match, unlike in removeItemAt, which takes
            // bubbled items too. Just the first match is removed.
            if (item->getType() != type || item->getLevel() != level || item->isInBubble()) continue;
            item->clear();
            if (selColumn_ == c && selRow_ == r) selColumn_ = selRow_ = -1;
            refresh();
            savePlate();
            return true;
        }
    }
    return false;
}

void LayerMergeBoard::dropChestItems(int n, int topLevel) {
    MergePlate plate = snapshot();
    // The drop is worked out on a copy. The returned list holds cell indexes, row * 7 + column, so
    // 23 means column 2, row 3.
    const std::vector<int> placed =
        plate.dropChestItems(n, topLevel, LayerMergeBuild::getUnlockedTypeCount());
    if (placed.empty()) return;
    const eng::Vec2 start(531, 115);
    for (size_t k = 0; k < placed.size(); ++k) {
        const int c = placed[k] % MergePlate::kColumns, r = placed[k] / MergePlate::kColumns;
        NodeMergeItem* item = grid_[c][r];
        item->set(plate.atIndex(placed[k]).type, plate.atIndex(placed[k]).level);
        LayerMergeSet::setUnlocked(item->getType(), item->getLevel(), true);
        // The items fly out one after another from the chest's corner; the plate is already saved.
        const eng::Vec2 to = getPos(c, r);
        // Both Bezier control points are one point, 3/5 along the way and pushed out sideways. For
        // d = (-300, 400) with length 500, u is (0.8, 0.6), the sum is (-100, 550) and the scaled
        // offset (-60, 330), so the control point is (471, 445). The max keeps a zero distance
        // from dividing by zero.
        const eng::Vec2 d = to - start;
        const eng::Vec2 u = eng::Vec2(d.y, -d.x) * (1.0f / std::max(1.0f, d.length()));
        const eng::Vec2 control = start + (d + u * (d.length() / 2)) * (3.0f / 5);
        eng::BezierConfig bezier{control, control, to};
        item->setPosition(start);
        item->setScale(0.2f);
        item->setVisible(false);
        item->setLocalZOrder(10);
        // The last placed item leaves first: with three items the waits are about 0.53, 0.43 and
        // 0.33 seconds.
        const float wait = (placed.size() - 1 - k) * 0.1f + 1.0f / 3;
        item->runAction(eng::Sequence::create(
            eng::DelayTime::create(wait), eng::Show::create(),
            eng::Spawn::create(eng::EaseSineOut::create(eng::BezierTo::create(0.5, bezier)),
                               eng::ScaleTo::create(0.5, 1.3f)),
            eng::ScaleTo::create(0.3, 1.0f), eng::CallFunc::create([item] { item->setLocalZOrder(0); })));
    }
    savePlate();
}

NodeMergeItem* LayerMergeBoard::addBubbleItem(int type, int level) {
    // The scan starts at a random cell and wraps round, so each cell is visited at most once and
    // the search ends even on a full board. From row 8, column 5 it goes on through columns 6, 0,
    // 1 to 4, then to row 0.
    const int r0 = static_cast<int>(lrand48() % MergePlate::kRows);
    const int c0 = static_cast<int>(lrand48() % MergePlate::kColumns);
    for (int dr = 0; dr < MergePlate::kRows; ++dr) {
        for (int dc = 0; dc < MergePlate::kColumns; ++dc) {
            const int r = (r0 + dr) % MergePlate::kRows, c = (c0 + dc) % MergePlate::kColumns;
            NodeMergeItem* item = grid_[c][r];
            if (!isValidCell(c, r) || !item->isEmpty()) continue;
            item->set(type, level);
            item->setBubble(true, true, 60);
            return item;
        }
    }
    return nullptr;
}

void LayerMergeBoard::savePlate() {
    const MergePlate plate = snapshot();
    itemDatas = plate.ownedItems();
    LayerMergeStorage::appendOwnedItems(itemDatas);
    // Written before the news goes out: observers read the stored plate.
    eng::KeyValueStore::getInstance()->setStringForKey(kKeyPlate, plate.serialize());
    eng::NotificationCenter::getInstance()->postNotification(kPlateChanged);
    // The hints point into grid_ and are kept flat, two entries per pair, which pulseHint depends
    // on. They are rebuilt after the notification, so an observer that reads hintPairs during it
    // still gets the former ones.
    hints_.clear();
    const std::vector<int> pairs = plate.hintPairs();
    for (int i : pairs) hints_.push_back(grid_[i % MergePlate::kColumns][i / MergePlate::kColumns]);
}

bool LayerMergeBoard::loadPlate() {
    itemDatas.clear();
    const std::string text = eng::KeyValueStore::getInstance()->getStringForKey(kKeyPlate, "");
    const std::optional<MergePlate> plate = MergePlate::parse(text);
    // A missing plate is normal and stays silent; only text that is present but malformed is
    // reported. A plate that parses yet fails the list check is reported and still used.
    if (!text.empty() && (!plate || !isStoredNumberList(text, true))) reportDamagedValue(kKeyPlate);
    if (plate) applyPlate(*plate);
    LayerMergeStorage::appendOwnedItems(itemDatas);
    NodeMergeItem::loadBubbles();
    const int now = getGameSeconds();
    // A bubble survives only if its end lies ahead by no more than kSeconds. Otherwise the item
    // itself is removed, as when the time ran out while the screen was closed, or the clock was
    // moved back so that too much time seems left.
    for (const MergeBubbleRecord& rec : NodeMergeItem::bubblesEndTime) {
        NodeMergeItem* item = grid_[rec.column][rec.row];
        const int left = rec.endTime - now;
        if (left > 0 && left <= MergeBubbleRecords::kSeconds && !item->isEmpty())
            item->setBubble(true, false, MergeBubbleRecords::kSeconds);
        else
            item->clear();
    }
    NodeMergeItem::dropExpiredBubbles();
    return plate.has_value();
}

void LayerMergeBoard::reset() {
    eng::KeyValueStore::getInstance()->setStringForKey(kKeyPlate, "");
    eng::KeyValueStore::getInstance()->setStringForKey("merge_bubbles", "");
    NodeMergeItem::bubblesEndTime.clear();
}

void LayerMergeBoard::collectNeededItems() {
    std::optional<MergePlate> plate =
        MergePlate::parse(eng::KeyValueStore::getInstance()->getStringForKey(kKeyPlate, ""));
    if (!plate) return;
    const int now = getGameSeconds();
    // Works on the stored text, so it needs no open board. Live bubbles are marked on the parsed
    // plate first, because ownedItems leaves marked items out.
    for (const MergeBubbleRecord& rec : NodeMergeItem::bubblesEndTime)
        if (isValidCell(rec.column, rec.row) && MergeBubbleRecords::isLive(rec, now))
            plate->at(rec.column, rec.row).inBubble = true;
    for (const MergeOwnedItem& item : plate->ownedItems())
        ItemMergeBuildIcon::offerItem(item.type, item.level);
}

void LayerMergeBoard::refreshBuildChecks() {
    for (int r = 0; r < MergePlate::kRows; ++r)
        for (int c = 0; c < MergePlate::kColumns; ++c) grid_[c][r]->updateDecorations();
}

void LayerMergeBoard::select(int column, int row) {
    selColumn_ = column;
    selRow_ = row;
    refresh();
}

void LayerMergeBoard::refresh() {
    NodeMergeItem* item = itemAt(selColumn_, selRow_);
    // A selected cell that has become empty loses its selection here, so callers may change cells
    // first and call refresh afterwards. A column of -1 means that nothing is selected.
    if (selColumn_ >= 0 && (!item || item->isEmpty())) selColumn_ = selRow_ = -1;
    if (selColumn_ < 0) {
        frame_->setVisible(false);
        if (info_) info_->show(nullptr, -1, -1);
        return;
    }
    frame_->setPosition(getPos(selColumn_, selRow_));
    frame_->setVisible(true);
    if (info_) info_->show(item, selColumn_, selRow_);
}

void LayerMergeBoard::showFirstMergeGuide() {
    if (LayerGuide::instance) LayerGuide::instance->tryShowFirstMerge(itemAt(5, 1), itemAt(6, 1));
}

void LayerMergeBoard::tick() {
    hintSeconds_ += 1;
    // With no merge in between, tick 5 after the opening fills the pulses and restarts the count.
    // Counts 1 and 3 are odd, so hints pulse at ticks 6 and 8, and at 11 and 13 after the next
    // refill.
    if (hintSeconds_ >= 5) {
        hintPulses_ = 5;
        hintSeconds_ = 0;
    }
    if (hintPulses_ >= 1 && static_cast<int>(hintSeconds_) % 2 == 1) {
        --hintPulses_;
        pulseHint();
    }
}

void LayerMergeBoard::pulseHint() {
    if (hints_.empty()) return;
    const size_t k = static_cast<size_t>(lrand48()) % hints_.size();
    // Rounds down to the first of a pair: k = 5 gives 4, and entries 4 and 5 pulse together.
    const size_t first = k - k % 2;
    hints_[first]->pulse();
    hints_[first + 1]->pulse();
}

void LayerMergeBoard::onBubbleBurst(NodeMergeItem* item) {
    if (selColumn_ == item->getColumn() && selRow_ == item->getRow()) selColumn_ = selRow_ = -1;
    refresh();
    // The lost copy must leave the stored plate too, or it would load as an owned item.
    savePlate();
}

void LayerMergeBoard::freeBubbleItem(NodeMergeItem* item) {
    if (!item || !item->isInBubble()) return;
    item->popBubble();
    savePlate();
    refresh();
}

}  // namespace qb
