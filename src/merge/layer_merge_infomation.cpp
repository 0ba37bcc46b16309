/*
 * Shows one merge item in large with its name, and below it a grid of every level of its type.
 * init() builds the fixed texts and an empty chain node; showItem() then fills in the rest and can
 * be called again for another item, replacing the earlier content. Whether a level appears as a
 * picture or a lock comes from LayerMergeSet.
 */
#include "merge/layer_merge_infomation.h"

#include <algorithm>
#include <string>

#include "core/localisation.h"
#include "eng/scene/sprite.h"
#include "eng/ui/text.h"
#include "merge/layer_merge_set.h"
#include "merge/merge_icon_art.h"
#include "merge/merge_plate.h"
#include "merge/node_merge_item.h"

namespace qb {

namespace {

constexpr int kTextTitle = 406;
constexpr int kTextChain = 407;
constexpr int kTextHow = 408;
// Base for the name texts: types start at 1, so type 1 uses id 450.
constexpr int kTextNames = 449;
const eng::Size kPanel(660, 1000);
constexpr int kPerLine = 6;
constexpr float kCellStep = 100;

}  // namespace

// Children are placed around the cell's own origin, so the caller positions the whole cell by its
// centre. The cell is named after its level, which lets it be found by name.
eng::Node* LayerMergeInfomation::createLevelCell(int type, int level) {
    eng::Node* cell = eng::Node::create();
    cell->setName(std::to_string(level));
    auto* tile = eng::Sprite::createWithSpriteFrame(mergeIconFrame(MergeIcon::SlotTile));
    tile->setScale(0.66f);
    cell->addChild(tile);
    const bool known = LayerMergeSet::isUnlocked(type, level);
    auto* picture = eng::Sprite::createWithSpriteFrame(NodeMergeItem::pictureFrame(type, level));
    picture->setName("Picture");
    picture->setScale(0.6f);
    picture->setPositionY(2);
    // Picture and lock are both created and exactly one is visible, so a cell can be switched
    // later without rebuilding it.
    picture->setVisible(known);
    cell->addChild(picture, 1);
    auto* lock = eng::Sprite::createWithSpriteFrame(mergeIconFrame(MergeIcon::Lock));
    lock->setName("Lock");
    lock->setScale(0.42f);
    lock->setPositionY(2);
    lock->setVisible(!known);
    cell->addChild(lock, 1);
    auto* label = eng::ui::Text::create("lv." + std::to_string(level), kWestFont, 20);
    label->setName("Level");
    label->setTextColor(eng::Color4B(90, 50, 20, 255));
    label->setPosition(eng::Vec2(0, -56));
    cell->addChild(label, 2);
    return cell;
}

LayerMergeInfomation* LayerMergeInfomation::create() { return eng::createAndInit<LayerMergeInfomation>(); }

bool LayerMergeInfomation::init() {
    // Has to succeed first: panel() is used right after it as the parent for the contents.
    if (!initPopup(kPanel, getStringById(kTextTitle))) return false;
    eng::Node* p = panel();
    name_ = addText(p, "", 36, eng::Vec2(kPanel.width / 2, kPanel.height - 130),
                    eng::Size(kPanel.width - 80, 48));
    name_->setName("Name");
    name_->setTextColor(eng::Color4B(150, 80, 20, 255));
    addText(p, getStringById(kTextChain), 28, eng::Vec2(kPanel.width / 2, kPanel.height - 420),
            eng::Size(kPanel.width - 80, 40));
    addText(p, getStringById(kTextHow), 24, eng::Vec2(kPanel.width / 2, 70),
            eng::Size(kPanel.width - 80, 70));
    chain_ = eng::Node::create();
    chain_->setName("Chain");
    p->addChild(chain_, 1);
    return true;
}

void LayerMergeInfomation::showItem(int type, int level) {
    // An unknown type leaves the previous item on show; kTypes itself is already out of range.
    if (type < 1 || type >= MergeItemTables::kTypes) return;
    // Levels outside the chain are pulled to its ends, so 0 shows level 1.
    level = std::clamp(level, 1, MergeItemTables::maxLevel(type));
    setLocalizedText(name_, getStringById(kTextNames + type) + " lv." + std::to_string(level));
    fitTextToBox(name_, eng::Size(kPanel.width - 80, 48));
    // Null on the first call; later the old picture must go, or the new one would be stacked over
    // it.
    if (picture_) picture_->removeFromParent();
    auto* picture = eng::Sprite::createWithSpriteFrame(NodeMergeItem::pictureFrame(type, level));
    picture->setName("Picture");
    picture->setScale(1.3f);
    picture->setPosition(eng::Vec2(kPanel.width / 2, kPanel.height - 270));
    panel()->addChild(picture, 1);
    picture_ = picture;
    // Rebuilt on each call, so the cells pick up levels unlocked since the last one.
    chain_->removeAllChildren();
    const int top = MergeItemTables::maxLevel(type);
    // Centres a row of six: (660 - 500) / 2 = 80, giving columns from x 80 to 580.
    const float left = (kPanel.width - (kPerLine - 1) * kCellStep) / 2;
    for (int i = 1; i <= top; ++i) {
        eng::Node* cell = createLevelCell(type, i);
        // Levels start at 1, hence i - 1. Level 8 gives 7: column 1, row 1, so x 180 and y 375.
        // The row relies on integer division.
        cell->setPosition(eng::Vec2(left + ((i - 1) % kPerLine) * kCellStep,
                                    kPanel.height - 500 - ((i - 1) / kPerLine) * 125.0f));
        chain_->addChild(cell);
    }
}

}  // namespace qb
