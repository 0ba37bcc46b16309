/*
 * Follows the ticket event from its stored record to its screens: spins, new trips, the prize
 * pack, the win panel, the icon, the level counter and the ticket picture. Tests plant a record
 * and an end time, act through buttons or purchase calls, and compare what is stored with what is
 * shown. Stored values change at once and animations catch up later, so checks stand on both sides
 * of harness.step. The two tests with a killed run reopen the store it left behind.
 * NodeTreasureExpressTicket::count is static, so tests that set it put it back to 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/layout/layout_loader.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/label.h"
#include "eng/scene/particle_system.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "events/ticket_pictures.h"
#include "events/wheels/layer_sale_treasure_express.h"
#include "events/wheels/layer_sale_treasure_express_complete.h"
#include "events/wheels/layer_sale_treasure_express_help.h"
#include "events/wheels/layer_treasure_express_win_progress.h"
#include "events/wheels/node_treasure_express_ticket.h"
#include "events/wheels/treasure_express_art.h"
#include "events/wheels/treasure_express_icon.h"
#include "events/wheels/treasure_express_rules.h"
#include "formats/name_table.h"
#include "harness.h"
#include "home/layer_coins_store.h"
#include "home/scene_base.h"
#include "killed_child.h"
#include "post_counter.h"

using qb::LayerSaleTreasureExpress;

namespace {

eng::KeyValueStore& store() { return *eng::KeyValueStore::getInstance(); }
// The record is a '*' list: tickets, free trips, highlight position, number of prizes won, the
// four won slots, and the tier last. "20*1*8*0*0*0*0*0*1" means 20 tickets, one free trip,
// position 8, nothing won and tier 1. A slot number counts only when the prize count covers it.
void setRecord(const std::string& text) { store().setStringForKey("treasure_express_config", text); }
std::string record() { return store().getStringForKey("treasure_express_config", ""); }
void startEvent() { store().setDoubleForKey("treasure_express_endtime", qb::getGameSeconds() + 3600); }

LayerSaleTreasureExpress* openExpress(qbtest::Harness& harness) {
    LayerSaleTreasureExpress* layer = LayerSaleTreasureExpress::create();
    harness.scene()->addChild(layer, 0, qb::getNameTableEntry(LayerSaleTreasureExpress::kNameEntry));
    harness.step(0.1);
    return layer;
}

// Gives up after 200 steps, 20 simulated seconds, so an animation that never ends fails the checks
// that follow instead of hanging the run.
void runUntilIdle(qbtest::Harness& harness, LayerSaleTreasureExpress* layer) {
    for (int i = 0; i < 200 && layer->isBusy(); ++i) harness.step(0.1);
}

// A box without an "Amount" child and one with an empty label both give "".
std::string boxAmount(LayerSaleTreasureExpress* layer, int i) {
    auto* label = dynamic_cast<eng::Label*>(layer->box(i)->getChildByName("Amount"));
    return label ? label->getString() : "";
}

}  // namespace

TEST(TreasureExpressLayer, ASpinTakesItsTicketsAtTheTapAndTheAnimationOnlyShowsThePrize) {
    qbtest::Harness harness;
    startEvent();
    setRecord("20*1*8*0*0*0*0*0*1");
    // The seed makes draws of the drand48 family repeat, and the test still reads the won slot
    // back instead of expecting a fixed one.
    srand48(7);
    LayerSaleTreasureExpress* layer = openExpress(harness);
    EXPECT_EQ(layer->shownPosition(), 8);
    layer->onButton(LayerSaleTreasureExpress::kTagSpin);
    EXPECT_TRUE(layer->isBusy());
    EXPECT_EQ(LayerSaleTreasureExpress::getTickets(), 10);
    EXPECT_EQ(LayerSaleTreasureExpress::getWonCount(), 1) << "the prize is stored with the tickets";
    const int slot = LayerSaleTreasureExpress::getWonSlot(0);
    harness.step(0.5);
    EXPECT_EQ(layer->box(0)->getChildByName("Prize"), nullptr) << "the box fills when the prize arrives";
    // The 10 tickets left would pay for another spin, so only the busy state can stop this one.
    layer->onButton(LayerSaleTreasureExpress::kTagSpin);
    layer->onButton(LayerSaleTreasureExpress::kTagClose);
    EXPECT_EQ(LayerSaleTreasureExpress::getTickets(), 10) << "no second spin while one runs";
    EXPECT_NE(layer->getParent(), nullptr) << "no closing while it runs";
    runUntilIdle(harness, layer);
    EXPECT_EQ(layer->shownPosition(), slot) << "the highlight stops on the stored prize";
    EXPECT_NE(layer->box(0)->getChildByName("Prize"), nullptr);
    EXPECT_EQ(boxAmount(layer, 0),
              qb::treasure_express::boxText(slot, LayerSaleTreasureExpress::getRewardCount(slot)));
}

TEST(TreasureExpressLayer, TheBubbleExplainsAMissingSpinAndTakesNothing) {
    qbtest::Harness harness;
    startEvent();
    setRecord("9*1*8*0*0*0*0*0*1");
    LayerSaleTreasureExpress* layer = openExpress(harness);
    layer->onButton(LayerSaleTreasureExpress::kTagSpin);
    EXPECT_FALSE(layer->isBusy());
    EXPECT_EQ(record(), "9*1*8*0*0*0*0*0*1");
    harness.step(0.5);
    layer->onButton(LayerSaleTreasureExpress::kTagHelp);
    EXPECT_NE(harness.scene()->getChildByName(qb::LayerSaleTreasureExpressHelp::kName), nullptr);
}

// With no free trip in the record a new trip costs 2000 coins, as 2500 leaves 500. The balance has
// to exceed the price: exactly 2000 posts for the store and keeps the four prizes.
TEST(TreasureExpressLayer, ANewTripWithoutCoinsOpensTheStore) {
    qbtest::Harness harness;
    startEvent();
    setRecord("0*0*8*4*1*2*3*4*1");
    qb::setStoredInt("goldCount", 2000);
    LayerSaleTreasureExpress* layer = openExpress(harness);
    qbtest::PostCounter coinStore(qb::ItemCoins::kShowCoinsStore);
    layer->onButton(LayerSaleTreasureExpress::kTagNewTrip);
    EXPECT_EQ(coinStore.posts, 1);
    EXPECT_EQ(LayerSaleTreasureExpress::getWonCount(), 4);
    qb::setStoredInt("goldCount", 2500);
    layer->onButton(LayerSaleTreasureExpress::kTagNewTrip);
    EXPECT_EQ(LayerSaleTreasureExpress::getWonCount(), 0);
    EXPECT_EQ(qb::ItemCoins::count(), 500);
    EXPECT_EQ(boxAmount(layer, 0), "") << "the boxes empty";
}

TEST(TreasureExpressLayer, ThePackIsCreditedByThePurchaseAndItsOkSendsTheTrainOff) {
    qbtest::Harness harness;
    startEvent();
    qb::setStoredInt("goldCount", 0);
    setRecord("0*1*8*4*2*8*2*5*2");  // even tier: 20000 + 10000 + 20000 coins and 5 undos
    LayerSaleTreasureExpress* layer = openExpress(harness);
    layer->onButton(LayerSaleTreasureExpress::kTagPack);
    // The button only sends the request over the bridge. Coins and undos come later, when the
    // purchase is marked as bought and creditPurchases runs.
    EXPECT_EQ(harness.bridge().messages(), std::vector<int>{82});
    const int undos = qb::Inventory::getCount(2);
    qb::LayerCoinsStore::setItemBought(32, true);
    // The returned list names the items paid in this call. Paying also clears the bought mark,
    // which is why the same call at the end of the test returns nothing.
    EXPECT_EQ(qb::SceneBase::creditPurchases(harness.scene()), std::vector<int>{32});
    EXPECT_EQ(qb::ItemCoins::count(), 50000);
    EXPECT_EQ(qb::Inventory::getCount(2), undos + 5);
    auto* popup = dynamic_cast<qb::LayerSaleTreasureExpressComplete*>(
        harness.scene()->getChildByName(qb::LayerSaleTreasureExpressComplete::kName));
    ASSERT_NE(popup, nullptr);
    // The second tap must change nothing: one ride starts, and the coins stay at 50000 afterwards.
    popup->onOk();
    popup->onOk();
    harness.step(1.0);
    EXPECT_TRUE(layer->isBusy()) << "the train rides";
    // The train rests at x = 318. It is left of that during the ride and has to stand exactly
    // there again once the layer is idle.
    EXPECT_LT(layer->train()->getPositionX(), 318);
    runUntilIdle(harness, layer);
    EXPECT_FLOAT_EQ(layer->train()->getPositionX(), 318);
    EXPECT_EQ(LayerSaleTreasureExpress::getWonCount(), 0);
    EXPECT_EQ(LayerSaleTreasureExpress::getFreeTrips(), 1) << "the free trip is kept";
    EXPECT_EQ(qb::ItemCoins::count(), 50000) << "paid once";
    EXPECT_TRUE(qb::SceneBase::creditPurchases(harness.scene()).empty());
}

TEST(TreasureExpressLayer, AKillDuringTheSpinKeepsTheTicketsAndThePrizeTogether) {
    const std::string dir = qbtest::runAndKill([](qbtest::Harness& harness) {
        startEvent();
        setRecord("10*1*8*0*0*0*0*0*1");
        LayerSaleTreasureExpress* layer = openExpress(harness);
        layer->onButton(LayerSaleTreasureExpress::kTagSpin);
        harness.step(0.8);  // the highlight is running
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness harness;
    qbtest::reopenStore(dir);
    EXPECT_EQ(LayerSaleTreasureExpress::getTickets(), 0);
    EXPECT_EQ(LayerSaleTreasureExpress::getWonCount(), 1);
    // The killed run never finished moving the highlight, yet the stored position already equals
    // the won slot. The 10 tickets are gone and the prize is there, so a restart can neither
    // refund the spin nor lose its prize.
    const int slot = LayerSaleTreasureExpress::getWonSlot(0);
    EXPECT_EQ(LayerSaleTreasureExpress::getPosition(), slot);
    std::filesystem::remove_all(dir);
}

TEST(TreasureExpressLayer, AKillUnderThePackPopupPaysThePackOnce) {
    const std::string dir = qbtest::runAndKill([](qbtest::Harness& harness) {
        qb::setStoredInt("goldCount", 0);
        // All four prizes are slot 2 in tier 1, worth 50000 coins each, which makes the 200000
        // expected after the restart. The pack is paid before its popup is closed, so the kill
        // must not lead to a second payment.
        setRecord("0*1*8*4*2*2*2*2*1");
        LayerSaleTreasureExpress::requestPack();
        qb::LayerCoinsStore::setItemBought(33, true);
        qb::SceneBase::creditPurchases(harness.scene());
        harness.step(0.2);  // the popup is showing the prizes
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness harness;
    qbtest::reopenStore(dir);
    EXPECT_EQ(qb::ItemCoins::count(), 200000);
    EXPECT_TRUE(qb::SceneBase::creditPurchases(harness.scene()).empty());
    EXPECT_EQ(qb::ItemCoins::count(), 200000);
    std::filesystem::remove_all(dir);
}

TEST(TreasureExpressWinPanel, WrapsExactlyWhenASpinWasGained) {
    using Path = qb::LayerTreasureExpressWinProgress::Path;
    // The total gives the text and the badge: 18 + 4 = 22 shows "2/10" and badge "2". Path::Wrap
    // is right when the number of full tens grows, not when the remainder shrinks; 11 + 5 stays
    // within the second ten and only rises.
    const struct {
        int held, collected;
        Path path;
        const char* text;
        const char* badge;
        float bar;
    } cases[] = {
        {4, 0, Path::Still, "4/10", "", 40},  // nothing collected: no wrap
        {2, 3, Path::Rise, "5/10", "", 50},
        {3, 10, Path::Wrap, "3/10", "1", 30},  // a spin gained, the bar restarts and ends at 30 %
        {2, 13, Path::Wrap, "5/10", "1", 50},  // more spins, a larger remainder: still a wrap
        {18, 4, Path::Wrap, "2/10", "2", 20},
        {11, 5, Path::Rise, "6/10", "1", 60},
    };
    for (const auto& c : cases) {
        qbtest::Harness harness;
        setRecord(std::to_string(c.held) + "*1*8*0*0*0*0*0*1");
        // Has to be set before the panel is created, because the panel credits this count to the
        // stored tickets as soon as it is in the scene.
        qb::NodeTreasureExpressTicket::count = c.collected;
        auto* panel = qb::LayerTreasureExpressWinProgress::create();
        harness.scene()->addChild(panel);
        EXPECT_EQ(LayerSaleTreasureExpress::getTickets(), c.held + c.collected) << "credited at once";
        EXPECT_EQ(panel->path(), c.path) << c.held << "+" << c.collected;
        EXPECT_FLOAT_EQ(panel->barPercent(), static_cast<float>(c.held % 10) * 10);
        if (c.path == Path::Wrap) {
            // Half way to the end of the bar, before it starts again.
            const float m = static_cast<float>(c.held % 10) * 10;
            const float u = static_cast<float>((c.held + c.collected) % 10) * 10;
            // A wrap covers 100 - m to the end and then u from zero, so this waits for half of the
            // first stretch. For 3 + 10 both m and u are 30, and the wait after the start is 0.5 *
            // 70 / 100 = 0.35 seconds. The bar starts and ends at 30 there, so only a check on the
            // way can show that it moved.
            harness.step(qb::LayerTreasureExpressWinProgress::kStartAfter + 0.5 * (100 - m) / (100 - m + u));
            EXPECT_GT(panel->barPercent(), m) << "it runs to the end first";
        }
        harness.step(3);
        EXPECT_EQ(panel->progressText(), c.text);
        EXPECT_EQ(panel->badgeShown(), *c.badge != 0);
        if (*c.badge) {
            EXPECT_EQ(panel->badgeText(), c.badge);
        }
        EXPECT_FLOAT_EQ(panel->barPercent(), c.bar);
        qb::NodeTreasureExpressTicket::count = 0;
    }
}

TEST(TreasureExpressIcon, ShowsTheSpinsFromTenTicketsAndOpensTheExpress) {
    qbtest::Harness harness;
    eng::Node* place = eng::Node::create();
    harness.scene()->addChild(place);
    auto* icon = qb::TreasureExpressIcon::create();
    icon->attachTo(place, harness.scene());
    EXPECT_FALSE(place->isVisible()) << "hidden while the event does not run";
    startEvent();
    const std::pair<int, const char*> cases[] = {{9, ""}, {10, "1"}, {19, "1"}, {20, "2"}};
    for (const auto& [tickets, badge] : cases) {
        setRecord(std::to_string(tickets) + "*1*8*0*0*0*0*0*1");
        harness.step(1.05);
        EXPECT_TRUE(place->isVisible());
        EXPECT_EQ(icon->badgeShown(), *badge != 0) << tickets;
        if (*badge) {
            EXPECT_EQ(icon->badgeText(), badge) << tickets;
        }
    }
    // Touched twice on purpose: the count below must find a single layer under the event's name.
    icon->onTouch();
    icon->onTouch();
    const std::string name = qb::getNameTableEntry(LayerSaleTreasureExpress::kNameEntry);
    int layers = 0;
    for (eng::Node* child : harness.scene()->getChildren()) layers += child->getName() == name;
    EXPECT_EQ(layers, 1);
}

TEST(TreasureExpressCounter, TicketsAreCountedAtOnceAndShownWhenTheyReachTheCounter) {
    qbtest::Harness harness;
    startEvent();
    eng::Node* hud = eng::Node::create();
    harness.scene()->addChild(hud);
    const auto [hudNode, label] = tickettest::counterHudNode(1680, hud);

    // A count left over from an earlier level, which the new counter has to discard.
    qb::NodeTreasureExpressTicket::count = 7;
    auto* counter = qb::NodeTreasureExpressTicket::create();
    counter->attachTo(hudNode, hud);
    EXPECT_TRUE(hudNode->isVisible());
    EXPECT_EQ(qb::NodeTreasureExpressTicket::count, 0) << "a new level counts from 0";
    const size_t before = hud->getChildren().size();
    counter->flyTickets(eng::Vec2(100, 100), 4);
    EXPECT_EQ(qb::NodeTreasureExpressTicket::count, 4);
    EXPECT_EQ(label->getString(), "x0");
    // The ticket is expected to be the last child added, after its trail, so the order in which
    // flyTickets adds them matters here.
    eng::Node* ticket = hud->getChildren().back();
    eng::ParticleSystem* trail = nullptr;
    for (eng::Node* child : hud->getChildren())
        if (auto* p = dynamic_cast<eng::ParticleSystem*>(child)) trail = p;
    ASSERT_NE(trail, nullptr);
    harness.step(0.25);
    EXPECT_GT(trail->getParticleCount(), 0) << "the trail's file is there and sparkles behind the ticket";
    harness.step(0.23);
    // The ticket's position is read 0.48 seconds into the flight, before the next step takes it
    // out of the tree; the pointer must not be used after that.
    EXPECT_LT(ticket->getPosition().distance(eng::Vec2(600, 1000)), 80) << "it flies to the counter";
    harness.step(0.6);
    EXPECT_EQ(label->getString(), "x4");
    EXPECT_EQ(hud->getChildren().size(), before) << "the ticket and its trail are gone";
    qb::NodeTreasureExpressTicket::count = 0;
}

// The ticket a bubble carries, the HUD's counter, the quit row, the flight and the event's screens
// show one picture.
TEST(TreasureExpressTicket, IsOnePictureOnTheBubblesTheHudTheQuitRowAndInFlight) {
    qbtest::Harness harness;
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tlf_by_underflow.plist");
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tlf_ice_cli.plist");
    using tickettest::frameOf;
    const std::string frame = qb::treasure_express_art::kTicketFrame;
    // Checked before the comparisons, which go by frame name and would not by themselves prove
    // that a loaded sheet holds the picture.
    ASSERT_NE(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame), nullptr)
        << "a sheet lists the ticket";

    eng::Node* onBubble = eng::LayoutLoader::createNode(qb::getNameTableEntry(2143));
    ASSERT_NE(onBubble, nullptr);
    EXPECT_EQ(frameOf(onBubble->getChildByName("Ticket")), frame);

    EXPECT_EQ(tickettest::hudCounterFrame(1356), frame);
    EXPECT_EQ(tickettest::quitRowFrame(901), frame);

    eng::Node* flying = qb::treasure_express_art::ticket();
    EXPECT_EQ(frameOf(flying->getChildByName(qb::treasure_express_art::kTicketName)), frame);
}
