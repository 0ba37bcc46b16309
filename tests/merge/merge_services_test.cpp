/*
 * Exercises the merge event's time window, ticket counter, ticket panel and first-opening guide.
 * State passes between them through the key-value store (merge_endtime, merge_ticket, merge_guide)
 * and the static NodeMergeTicket::count: the counter gathers tickets in the static, and creating
 * LayerMergeTicketWin adds them to the stored total. Stored values are therefore set before the
 * object that reads them is created, and the tests that fill the static count put it back to zero.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/level_config.h"
#include "core/game_clock.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/scene/scene.h"
#include "harness.h"
#include "merge/layer_merge_ticket_win.h"
#include "merge/node_merge_ticket.h"
#include "merge/scene_merge.h"

namespace {

eng::KeyValueStore& store() { return *eng::KeyValueStore::getInstance(); }

TEST(MergeWindow, OpensFromLevel23WithSixtyDaysOpenAndFifteenPaused) {
    qbtest::Harness harness;
    qb::LevelConfig::setCurrentLevel(22);
    EXPECT_EQ(qb::SceneMerge::getTimeLeft(), -1);
    EXPECT_FALSE(store().hasKey("merge_endtime"));

    qb::LevelConfig::setCurrentLevel(23);
    EXPECT_EQ(qb::SceneMerge::getTimeLeft(), 5184000) << "the first call opens a window";
    const int now = qb::getGameSeconds();
    EXPECT_EQ(static_cast<int>(store().getDoubleForKey("merge_endtime")), now + 5184000);
    harness.advanceClock(60);
    EXPECT_EQ(qb::SceneMerge::getTimeLeft(), 5184000 - 60);

    // endOffset is the stored end relative to now. An end 1295999 seconds ago still lies in the
    // pause, while at 1296000, fifteen days, a new window of 5184000 seconds opens. An end further
    // ahead than a whole window, as after a clock set back, is also replaced by a full one.
    struct Case {
        int endOffset, left;
    };
    for (const Case c : {Case{-1, -1}, Case{-1295999, -1}, Case{-1296000, 5184000}, Case{5184001, 5184000},
                         Case{100, 100}}) {
        const int t = qb::getGameSeconds();
        store().setDoubleForKey("merge_endtime", t + c.endOffset);
        EXPECT_EQ(qb::SceneMerge::getTimeLeft(), c.left) << "end at now + " << c.endOffset;
    }
}

TEST(MergeTickets, CounterAndLevelWonPanelBankTheLevelsTickets) {
    qbtest::Harness harness;
    qb::LevelConfig::setCurrentLevel(30);
    eng::Node* hud = eng::Node::create();
    eng::Node* hudNode = eng::Node::create();
    hud->addChild(hudNode);
    harness.scene()->addChild(hud);
    qb::NodeMergeTicket* counter = qb::NodeMergeTicket::create();
    counter->setRootNode(hudNode, hud);
    EXPECT_TRUE(hudNode->isVisible()) << "the window opens at level 30";
    counter->flyTickets(eng::Vec2(0, 0), 4);
    EXPECT_EQ(qb::NodeMergeTicket::count, 4);

    // The 13 stored and the 4 in the static count give 17. Creating the panel is enough to bank
    // them, so it is not added to a scene.
    qb::setStoredInt("merge_ticket", 13);
    qb::LayerMergeTicketWin::create();
    EXPECT_EQ(qb::LayerMergeTicketWin::tickets(), 17);
    qb::NodeMergeTicket::count = 0;
}

TEST(MergeScreen, FirstOpeningAfterTheHintMovesTheGuideOn) {
    qbtest::Harness harness;
    qb::setStoredInt("merge_guide", 1);
    qb::SceneMerge* screen = qb::SceneMerge::create();
    harness.scene()->addChild(screen, 0, "SceneMerge");
    EXPECT_EQ(qb::getStoredInt("merge_guide", 0), 2);
    EXPECT_NE(screen->getChildByName("LayerMergeHelp"), nullptr) << "the first opening explains the game";
    harness.frames(1);
    eng::Node* close = qbtest::Harness::find(screen, "ButtonClose");
    ASSERT_NE(close, nullptr);
    // This tap must have no effect while the help covers the screen. The same node is tapped again
    // once the help has gone, and then it closes the screen.
    harness.tap(close);
    EXPECT_NE(harness.scene()->getChildByName("SceneMerge"), nullptr) << "the help is in front";
    eng::Node* helpClose = qbtest::Harness::find(screen, "LayerMergeHelp/Panel/ButtonClose");
    ASSERT_NE(helpClose, nullptr);
    harness.tap(helpClose);
    harness.step(0.5);
    EXPECT_EQ(screen->getChildByName("LayerMergeHelp"), nullptr);
    harness.tap(close);
    EXPECT_EQ(harness.scene()->getChildByName("SceneMerge"), nullptr) << "closed by its button";
}

}  // namespace

namespace {

TEST(MergeTicketPanel, TheBarRunsOverTheTopWhenAChestsWorthIsPassed) {
    using Leg = qb::LayerMergeTicketWin::BarLeg;
    // Fifteen tickets fill the bar, so a total shows as its remainder by fifteen in percent: 13
    // gives 86.67 and 16 gives 6.67.
    const double p13 = 1300.0 / 15, p1 = 100.0 / 15, p4 = 400.0 / 15;
    struct Case {
        int t0, t1;
        std::vector<Leg> legs;
    };
    // Without a wrap there is one leg lasting 1.0. With a wrap both legs run at 100 percent per
    // second: 13 to 16 takes 0.133 to the top and 0.067 from zero. 14 to 15 ends on the top, so
    // its second leg has no length, and a gain of exactly fifteen gives no legs.
    for (const Case& c :
         {Case{1, 4, {{p1, p4, 1.0}}}, Case{13, 16, {{p13, 100, (100 - p13) / 100}, {0, p1, p1 / 100}}},
          Case{3, 18, {}}, Case{14, 15, {{1400.0 / 15, 100, (100 - 1400.0 / 15) / 100}, {0, 0, 0}}}}) {
        EXPECT_EQ(qb::LayerMergeTicketWin::barLegs(c.t0, c.t1), c.legs) << c.t0 << "->" << c.t1;
    }

    qbtest::Harness harness;
    qb::setStoredInt("merge_ticket", 13);
    qb::NodeMergeTicket::count = 3;
    qb::LayerMergeTicketWin* panel = qb::LayerMergeTicketWin::create();
    harness.scene()->addChild(panel);
    EXPECT_FLOAT_EQ(panel->barPercent(), static_cast<float>(p13));
    EXPECT_EQ(qb::LayerMergeTicketWin::tickets(), 16) << "banked when the panel is made";
    // The first leg starts after 0.78333 seconds and this stops 0.05 seconds before its end, when
    // the bar stands near 95.
    harness.step(0.78333 + (100 - p13) / 100 - 0.05);
    EXPECT_GT(panel->barPercent(), 90) << "on its way to full";
    harness.step(0.5);
    EXPECT_NEAR(panel->barPercent(), p1, 0.01);
    EXPECT_NEAR(panel->pointerPosition(), qb::LayerMergeTicketWin::pointerX(p1), 0.01);
    qb::NodeMergeTicket::count = 0;
}

}  // namespace
