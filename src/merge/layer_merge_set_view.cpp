/*
 * Builds the collection popup and handles the taps on its reward cells. init() adds up the heights
 * of the rows in play, sizes the scroll content, then stacks the rows from the top edge down, each
 * buildRow() call returning the top of the next row. Flags and payment stay with the static
 * functions of the class: onClaim() calls claim() first and then only shows the result.
 */
#include <algorithm>
#include <string>

#include "core/localisation.h"
#include "eng/runtime/director.h"
#include "eng/ui/scroll_view.h"
#include "eng/ui/text.h"
#include "home/layer_chest_reward_1.h"
#include "merge/item_merge_set_cell.h"
#include "merge/layer_merge_build.h"
#include "merge/layer_merge_infomation.h"
#include "merge/layer_merge_set.h"
#include "merge/merge_plate.h"

namespace qb {

namespace {

constexpr int kTextTitle = 465;
constexpr int kTextNames = 449;
const eng::Size kPanel(680, 1100);
const eng::Size kView(620, 920);
constexpr int kPerLine = 6;
constexpr float kCellStep = 100;
constexpr float kHeader = 56;
constexpr float kLine = 178;
constexpr int kRewardZOrder = 20;

float rowHeight(int type) {
    // Rounds up to whole lines of six cells: 8 levels give (8 + 5) / 6 = 2 lines and a height of
    // 56 + 2 * 178 = 412.
    const int lines = (MergeItemTables::maxLevel(type) + kPerLine - 1) / kPerLine;
    return kHeader + lines * kLine;
}

}  // namespace

LayerMergeSet* LayerMergeSet::create() { return eng::createAndInit<LayerMergeSet>(); }

bool LayerMergeSet::init() {
    if (!initPopup(kPanel, getStringById(kTextTitle))) return false;
    eng::ui::ScrollView* scroll = addScrollView("Rows", kView, 50);
    // The lines not yet in play at this build stage are left out; the magic stone always shows.
    const int stage = LayerMergeBuild::index();
    float height = 0;
    for (int t = 1; t <= 15; ++t)
        if (rowShows(t, stage)) height += rowHeight(t);
    // Rows hang from the top of the content, so content lower than the view is stretched to the
    // view's height to keep the first row at the upper edge.
    height = std::max(height, kView.height);
    scroll->setInnerContainerSize(eng::Size(kView.width, height));
    rows_ = eng::Node::create();
    rows_->setName("Holder");
    scroll->addChild(rows_);
    float top = height;
    for (int t = 1; t <= 15; ++t)
        if (rowShows(t, stage)) top = buildRow(rows_, t, top);
    scroll->jumpToTop();
    return true;
}

float LayerMergeSet::buildRow(eng::Node* holder, int type, float top) {
    eng::Node* row = eng::Node::create();
    row->setName("Row" + std::to_string(type));
    row->setPosition(eng::Vec2(0, top));
    holder->addChild(row);
    addText(row, getStringById(kTextNames + type), 30, eng::Vec2(kView.width / 2, -kHeader / 2),
            eng::Size(kView.width - 40, 40))
        ->setName("Text");
    // (620 - 5 * 100) / 2 = 60, so the columns stand at x 60..560. Level 8 falls in the second
    // column of the second line: x 160 and y -56 - 50 - 178 = -284, measured down from the row's
    // top.
    const float left = (kView.width - (kPerLine - 1) * kCellStep) / 2;
    for (int l = 1; l <= MergeItemTables::maxLevel(type); ++l) {
        eng::Node* cell = LayerMergeInfomation::createLevelCell(type, l);
        cell->setPosition(
            eng::Vec2(left + ((l - 1) % kPerLine) * kCellStep, -kHeader - 50 - ((l - 1) / kPerLine) * kLine));
        row->addChild(cell);
        if (!isRewardLevel(l - 1)) continue;
        ItemMergeSetCell* reward =
            ItemMergeSetCell::create(type, l, [this](ItemMergeSetCell* c) { onClaim(c); });
        reward->setName("Reward");
        reward->setPosition(eng::Vec2(0, -94));
        cell->addChild(reward, 3);
    }
    return top - rowHeight(type);
}

eng::Node* LayerMergeSet::rowNode(int type) const {
    return rows_ ? rows_->getChildByName("Row" + std::to_string(type)) : nullptr;
}

void LayerMergeSet::onClaim(ItemMergeSetCell* cell) {
    // claim() comes last because it pays; on a second tap it finds the reward claimed and returns
    // false, so nothing below runs twice.
    if (isClosing() || !cell || !claim(cell->type(), cell->level())) return;
    cell->setState(ItemMergeSetCell::State::Claimed);
    // The reward is stored; the popup on the running scene shows it and outlives the merge screen.
    eng::Node* host = eng::Director::getInstance()->getRunningScene();
    // From here on a missing scene or popup costs only the display, since the payment is already
    // made.
    if (!host) return;
    const auto [item, count] = rewardOf(cell->level());
    LayerChestReward1* popup = LayerChestReward1::create();
    if (!popup) return;
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    popup->setFlyTarget(eng::Vec2(visible.width / 2 - 84, visible.height - 60 - 22));
    host->addChild(popup, kRewardZOrder, "LayerChestReward1");
    popup->addStoredRewardItem(item, count);
}

}  // namespace qb
