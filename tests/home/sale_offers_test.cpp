/*
 * Checks when a sale offer starts, which type it takes and how the home scene opens and closes it.
 * The tests steer this through stored values such as the level and the start counts, so those are
 * written after the harness is built and before the home scene is entered. Offers are then found
 * among the scene's children by their name for the type.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/game_clock.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/director.h"
#include "formats/name_table.h"
#include "harness.h"
#include "home/layer_coins_store.h"
#include "home/layer_daily_reward.h"
#include "home/layer_purchase_complete.h"
#include "home/layer_sale_offer.h"
#include "home/sales_icon.h"
#include "home/sales_schedule.h"
#include "home/scene_home.h"

namespace {

using qb::SalesSchedule;

TEST(SaleOffers, AnOfferStartsFromLevel19AtMostOnceADay) {
    struct Case {
        const char* what;
        int level, end, now;
        bool due;
    };
    // With an end at 500000 the next offer is due at 500000 + 86400 = 586400 and not one second
    // earlier. An end 1000 s ahead means the offer is running, while one 100000 s ahead is not
    // believed and a new offer is due.
    const Case cases[] = {
        {"level 18", 18, 0, 500000, false},
        {"first offer at level 19", 19, 0, 500000, true},
        {"running", 30, 500000, 499000, false},
        {"just ended", 30, 500000, 500000, false},
        {"a day less a second after", 30, 500000, 586399, false},
        {"a day after its end", 30, 500000, 586400, true},
        {"an end far ahead (clock set back)", 30, 500000, 400000, true},
    };
    for (const Case& c : cases) EXPECT_EQ(SalesSchedule::isDue(c.level, c.end, c.now), c.due) << c.what;
}

TEST(SaleOffers, TheTypeWithTheFewestStartsComesNextAndStoredTypesAreClamped) {
    qbtest::Harness harness;
    // Types 1, 2 and 4 tie at one start, and the lowest index wins, which gives 1.
    const int counts[] = {2, 1, 1, 2, 1};
    for (int t = 0; t < 5; ++t) qb::setStoredInt("sales_show_times" + std::to_string(t), counts[t]);
    EXPECT_EQ(SalesSchedule::nextType(), 1);
    // A reset starts that next type: its count goes from 1 to 2, 1800 s are left and the automatic
    // showing is allowed again.
    SalesSchedule::reset();
    EXPECT_EQ(SalesSchedule::getType(), 1);
    EXPECT_EQ(SalesSchedule::getShowTimes(1), 2);
    EXPECT_EQ(SalesSchedule::getTimeLeft(), 1800);
    EXPECT_TRUE(SalesSchedule::canAutoShow());
    qb::setStoredInt("sales_type", 9);
    EXPECT_EQ(SalesSchedule::getType(), 4);
    qb::setStoredInt("sales_type", -2);
    EXPECT_EQ(SalesSchedule::getType(), 0);
    EXPECT_EQ(qb::SalesIcon::pictureOf(0), 3);
    EXPECT_EQ(qb::SalesIcon::pictureOf(4), 2);
    EXPECT_EQ(qb::SalesIcon::pictureOf(17), 2);
}

// Needs a live harness, and any level or start count the test relies on must be stored before the
// call. The flags set here keep other popups and hints from taking the offer's turn in the chain.
qb::SceneHome* enterHome(qbtest::Harness& harness) {
    qb::LayerDailyReward::hasShow = true;
    qb::setStoredInt("level_quest", 1);  // the quest hint, which comes first, was given
    qb::setStoredInt("merge_guide", 3);  // and the merge icon's hint, which shows from level 23
    auto* home = qb::SceneHome::createScene();
    eng::Director::getInstance()->replaceScene(home);
    harness.frames(1);
    return home;
}

std::string offerName(int type) { return qb::getNameTableEntry(qb::LayerSaleOffer::kNameEntries[type]); }

TEST(SaleOffers, TheChainOpensTheOfferOnceAndTheIconAnyNumberOfTimes) {
    qbtest::Harness harness;
    qb::setStoredInt("levelId", 19);
    qb::SceneHome* home = enterHome(harness);
    // No start has been counted yet, so all types tie and index 0 is taken.
    EXPECT_EQ(SalesSchedule::getType(), 0);
    eng::Node* icon = home->visibleIcon(qb::HomeIcon::SaleOffer);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getPosition(), eng::Vec2(660, 1080));
    harness.step(0.6);
    auto* offer = dynamic_cast<qb::LayerSaleOffer*>(home->getChildByName(offerName(0)));
    ASSERT_NE(offer, nullptr) << "the chain opened it";
    EXPECT_FALSE(SalesSchedule::canAutoShow());

    // Messages sent while the scene was built are dropped, so the comparison below sees only what
    // the tap sends.
    harness.bridge().clear();
    harness.tap(offer->getBuyButton());
    EXPECT_EQ(harness.bridge().messages(), std::vector<int>{67});
    EXPECT_EQ(home->getChildByName(offerName(0)), offer) << "it waits for the purchase";
    harness.tap(qbtest::Harness::find(offer, "Layer/Panel_Frame/Panel_Content/Button_Close"));
    harness.step(0.5);
    EXPECT_EQ(home->getChildByName(offerName(0)), nullptr);
    EXPECT_FALSE(home->isChainRunning()) << "its closing ran the chain on, which found nothing more";

    // The automatic showing is already used up here, yet the icon still opens the offer. It is
    // removed by hand each time, so the next round proves a new opening.
    for (int i = 0; i < 2; ++i) {
        harness.tap(qbtest::Harness::find(icon, "SalesIcon/Button_Main"));
        EXPECT_NE(home->getChildByName(offerName(0)), nullptr);
        home->removeChildByName(offerName(0));
    }

    // A new home scene the same day shows the icon counting down and opens nothing by itself.
    harness.advanceClock(60);
    // Only 60 of the 1800 s have passed, so the same offer is still running.
    home = enterHome(harness);
    harness.step(0.6);
    EXPECT_NE(home->visibleIcon(qb::HomeIcon::SaleOffer), nullptr);
    EXPECT_EQ(home->getChildByName(offerName(0)), nullptr);
}

TEST(SaleOffers, ACreditedBundleClosesItsOffer) {
    qbtest::Harness harness;
    qb::setStoredInt("levelId", 40);
    // The counts are now 1, 0, 0, 0, 0, and the first of the lowest is type 1.
    qb::setStoredInt("sales_show_times0", 1);  // type 1 next
    qb::SceneHome* home = enterHome(harness);
    harness.step(0.6);
    ASSERT_NE(home->getChildByName(offerName(1)), nullptr);
    // No button is tapped: the open offer has to notice the bought flag by itself while time is
    // stepped.
    qb::LayerCoinsStore::setItemBought(16, true);
    harness.step(1.1);
    EXPECT_EQ(home->getChildByName(offerName(1)), nullptr);
    EXPECT_NE(home->getChildByName(qb::LayerPurchaseComplete::kName), nullptr);
}

TEST(SaleOffers, NoOfferBelowLevel19) {
    qbtest::Harness harness;
    qb::setStoredInt("levelId", 18);
    qb::SceneHome* home = enterHome(harness);
    harness.step(0.6);
    EXPECT_EQ(home->visibleIcon(qb::HomeIcon::SaleOffer), nullptr);
    EXPECT_EQ(SalesSchedule::getTimeLeft(), -1);
}

}  // namespace
