/*
 * Shows the storage slots in a four-column scroll view and carries out their buttons. drawSlots()
 * reads the store and brings the slot nodes, named by index, into line with it; it runs once from
 * init() and again whenever the count-changed notification arrives, which is how a bought slot
 * appears. The button handlers do nothing once the popup is closing and check the index against
 * the current data before they act.
 */
#include <string>

#include "core/item_coins.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "eng/runtime/notification_center.h"
#include "eng/ui/scroll_view.h"
#include "eng/ui/text.h"
#include "merge/item_merge_storage_slot.h"
#include "merge/item_tips.h"
#include "merge/layer_merge_board.h"
#include "merge/layer_merge_infomation.h"
#include "merge/layer_merge_storage.h"
#include "merge/layer_merge_store.h"
#include "merge/scene_merge.h"

namespace qb {

namespace {

constexpr int kTextTitle = 420;
constexpr int kTextLine = 421;
constexpr int kTextBoardFull = 423;
const eng::Size kPanel(620, 900);
const eng::Size kView(520, 609);

// The buy slot sits in row count / 4, so the content must reach that far. With 20 slots owned the
// height is 5 * 123 + 131 = 746, which puts the centre of the buy slot at 746 - 65 - 615 = 66
// above the bottom.
float scrollHeight(int count) { return count > 17 ? (count / 4) * 123.0f + 131 : kView.height; }

}  // namespace

LayerMergeStorage* LayerMergeStorage::create() { return eng::createAndInit<LayerMergeStorage>(); }

// The observer's callback captures this popup, so it must be gone before the popup is.
LayerMergeStorage::~LayerMergeStorage() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

bool LayerMergeStorage::init() {
    if (!initPopup(kPanel, getStringById(kTextTitle))) return false;
    eng::Node* p = panel();
    addText(p, getStringById(kTextLine), 26, eng::Vec2(kPanel.width / 2, kPanel.height - 130),
            eng::Size(kPanel.width - 80, 70));
    eng::ui::ScrollView* scroll = addScrollView("Slots", kView, 60);
    // Must be set before drawSlots(), which reaches the scroll view and its slot nodes through it.
    scroll_ = scroll;
    drawSlots();
    eng::NotificationCenter::getInstance()->addObserver(this, kCountChanged, [this] { drawSlots(); });
    return true;
}

eng::Node* LayerMergeStorage::slotNode(int index) const {
    auto* scroll = static_cast<eng::ui::ScrollView*>(scroll_);
    return scroll->getInnerContainer()->getChildByName(std::to_string(index));
}

void LayerMergeStorage::drawSlots() {
    reload();
    auto* scroll = static_cast<eng::ui::ScrollView*>(scroll_);
    const int count = getSlotCount();
    const float height = scrollHeight(count);
    scroll->setInnerContainerSize(eng::Size(kView.width, height));
    // The buy slot follows the owned ones; with every slot owned there is nothing left to buy.
    const int shown = count < kMaxSlots ? count + 1 : count;
    const ItemMergeStorageSlot::Actions actions{[this](int i) { takeOut(i); }, [this](int i) { buySlot(i); },
                                                [this](int i) { showInfo(i); }};
    // Runs over all possible indices, not just the shown ones, so that nodes left from a higher
    // count get hidden. They are kept and used again when the count rises.
    for (int i = 0; i <= kMaxSlots; ++i) {
        eng::Node* node = slotNode(i);
        if (i >= shown) {
            if (node) node->setVisible(false);
            continue;
        }
        auto* slot = static_cast<ItemMergeStorageSlot*>(node);
        if (!slot) {
            slot = ItemMergeStorageSlot::create(i, actions);
            scroll->addChild(slot, 0, std::to_string(i));
        }
        slot->setVisible(true);
        // Positions are set anew for old nodes too: y is measured from the top of the content,
        // whose height grows with the count. Slot 5 lies in column 1, row 1, at x 195 and y height
        // - 188.
        slot->setPosition(eng::Vec2((i % 4) * 130.0f + 65, height - 65 - (i / 4) * 123.0f));
        slot->redraw();
    }
}

void LayerMergeStorage::takeOut(int index) {
    if (isClosing()) return;
    reload();
    if (index < 0 || index >= getSlotCount() || types[index] == 0) return;
    LayerMergeBoard* board = LayerMergeBoard::instance;
    // The board has to accept the item before the slot is emptied; in the other order a full board
    // would lose it. A missing board gives the same tip as a full one.
    if (!board || !board->addItem(types[index], levels[index])) {
        ItemTips::show(getStringById(kTextBoardFull));
        return;
    }
    playSoundEffect("yk_kna_yourselves");
    removeAt(index);
    board->savePlate();
    if (auto* slot = static_cast<ItemMergeStorageSlot*>(slotNode(index))) slot->playTakenOut();
}

void LayerMergeStorage::buySlot(int index) {
    if (isClosing()) return;
    const int count = getSlotCount();
    // Only the buy slot sells, and only while a slot is left to buy.
    if (index != count || count >= kMaxSlots) return;
    // The index of the buy slot equals the count, so with the first three slots owned the next one
    // is index 3 and costs 100 coins.
    const int price = slotPrice(index);
    if (ItemCoins::count() < price) {
        SceneMerge::showPopup(this, LayerMergeStore::create(), LayerMergeStore::kName);
        return;
    }
    playSoundEffect("yk_cli_equivalent");
    ItemCoins::addCoins(-price);
    // Posts the count change, so the observer set in init() redraws: the slot just paid for
    // becomes an owned one and the buy slot moves one place on.
    addSlots(1);
}

void LayerMergeStorage::showInfo(int index) {
    if (isClosing()) return;
    reload();
    if (index < 0 || index >= getSlotCount() || types[index] == 0) return;
    LayerMergeInfomation* info = LayerMergeInfomation::create();
    info->showItem(types[index], levels[index]);
    SceneMerge::showPopup(this, info, LayerMergeInfomation::kName);
}

}  // namespace qb
