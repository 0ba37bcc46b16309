/*
 * Tests the coin store's texts and its purchase path. Prices come from the host when it reports
 * them and from a built-in table otherwise. A tap on buy only sends the host a message; the coins
 * arrive when the host calls back with the bought pack, and the open store then refreshes its
 * balance.
 */
#include <gtest/gtest.h>

#include "core/item_coins.h"
#include "core/java_bridge.h"
#include "eng/platform/host_bridge.h"
#include "eng/runtime/director.h"
#include "eng/runtime/notification_center.h"
#include "eng/ui/text.h"
#include "formats/name_table.h"
#include "harness.h"
#include "home/layer_coins_store.h"
#include "home/scene_home.h"

namespace {

using qb::LayerCoinsStore;

// A null node also ends as an empty string, since dynamic_cast of null is null.
std::string textOf(eng::Node* node) {
    auto* text = dynamic_cast<eng::ui::Text*>(node);
    return text ? text->getString() : "";
}

TEST(CoinsStore, PricesFromTheHostElseTheTableAndCoinsWithSeparators) {
    qbtest::Harness harness;
    const char* fallback[] = {"$1.99", "$5.99", "$9.99", "$19.99", "$49.99", "$99.99"};
    const char* coins[] = {"15,000", "50,000", "100,000", "220,000", "600,000", "1,500,000"};
    // Packs are numbered from 1 while the arrays start at 0. The numbers just outside, 0 and 7,
    // must give an empty price rather than a neighbour's.
    for (int pack = 1; pack <= 6; ++pack) {
        EXPECT_EQ(LayerCoinsStore::priceText(pack), fallback[pack - 1]) << pack;
        EXPECT_EQ(LayerCoinsStore::coinsText(pack), coins[pack - 1]) << pack;
    }
    harness.bridge().setText(qb::kTextCoinPackPriceBase + 3, "9,99 €");
    EXPECT_EQ(LayerCoinsStore::priceText(3), "9,99 €");
    EXPECT_EQ(LayerCoinsStore::priceText(4), "$19.99") << "only the packs the host reports";
    EXPECT_EQ(LayerCoinsStore::priceText(0), "");
    EXPECT_EQ(LayerCoinsStore::priceText(7), "");
}

TEST(CoinsStore, ABuyOnlyAsksTheHostAndTheCreditedPackRefreshesTheBalance) {
    qbtest::Harness harness;
    harness.bridge().setText(qb::kTextCoinPackPriceBase + 3, "US$9.99");
    eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
    harness.frames(1);
    eng::NotificationCenter::getInstance()->postNotification(qb::ItemCoins::kShowCoinsStore);
    auto* store = dynamic_cast<LayerCoinsStore*>(harness.scene()->getChildByName(qb::getNameTableEntry(419)));
    ASSERT_NE(store, nullptr);
    harness.step(0.6);
    const std::string before = textOf(store->getBalanceText());
    EXPECT_EQ(before, "5,000");
    eng::Node* buy = qbtest::Harness::find(store, "Layer/Panel_Frame/Panel_Content/Node_Pack3/Button_Buy");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(textOf(buy->getChildByName("Text")), "US$9.99");
    // Clears what opening the home and store has sent, so the list compared below holds only what
    // the tap sends.
    harness.bridge().clear();
    harness.tap(buy);
    EXPECT_EQ(harness.bridge().messages(), std::vector<int>{53});
    EXPECT_EQ(textOf(store->getBalanceText()), before) << "nothing changes before the pass credits it";
    EXPECT_EQ(harness.scene()->getChildByName(qb::getNameTableEntry(419)), store) << "the store stays open";

    // Plays the host's part by reporting pack 3 as bought: 5,000 + 100,000 gives the 105,000 read
    // once the balance has had time to update.
    eng::platform::nativeItemBought(3);
    harness.step(1.2);
    EXPECT_EQ(textOf(store->getBalanceText()), "105,000");
}

}  // namespace
