// Event tickets from pops and the won level's hand-off to the piggy bank or the level-won screen.
#include <vector>

#include "core/game_clock.h"
#include "eng/base/ref.h"
#include "eng/io/key_value_store.h"
#include "events/boards/layer_piggy_bank.h"
#include "events/wheels/layer_magic_pair.h"
#include "events/wheels/layer_wish_wheel.h"
#include "events/wheels/node_magic_pair_ticket.h"
#include "events/wheels/node_wish_wheel_ticket.h"
#include "formats/name_table.h"
#include "level/layer_game_ui.h"
#include "resolve_fixture.h"

namespace {

using boardtest::Level;
using boardtest::ResolveTest;
using qb::Bubble;
using qb::BubbleBoardLayer;

class EventTicketsTest : public ResolveTest {
  protected:
    ~EventTicketsTest() override {
        setEnd(qb::LayerMagicPair::kEndTimeKey, 0);
        setEnd(qb::LayerWishWheel::kEndTimeKey, 0);
    }
    static void setEnd(const char* key, double end) {
        eng::KeyValueStore::getInstance()->setDoubleForKey(key, end);
    }
    static void startEvent(const char* key) { setEnd(key, qb::getGameSeconds() + 3600.0); }

    // A board of plain bubbles with the level's HUD, as the level's root layer links them.
    BubbleBoardLayer* startWithHud() {
        Level level;
        for (int r = 0; r < 4; ++r) level.row(r, 1 + r % 4);
        BubbleBoardLayer* board = start(level);
        qb::LayerGameUI* hud = qb::LayerGameUI::create();
        if (hud) {
            harness.scene()->addChild(hud, 2);
            board->setHud(hud);
        }
        return board;
    }

    static std::vector<Bubble*> ticketBubbles(BubbleBoardLayer* board, int overlay) {
        std::vector<Bubble*> found;
        for (int r = 0; r < BubbleBoardLayer::kRows; ++r)
            for (int c = 0; c < BubbleBoardLayer::kColumns; ++c)
                if (Bubble* b = board->bubbleAt(r, c); b && b->getOverlayType() == overlay)
                    found.push_back(b);
        return found;
    }

    void pop(BubbleBoardLayer* board, Bubble* bubble) {
        board->popBubble(bubble, 0.1f, false, true);
        harness.step(0.3);
    }
};

TEST_F(EventTicketsTest, NoTicketsAreDealtWhileNoEventRuns) {
    BubbleBoardLayer* board = startWithHud();
    for (int overlay : {1000, 1001, 1002, 1003})
        EXPECT_TRUE(ticketBubbles(board, overlay).empty()) << overlay;
    EXPECT_FALSE(board->arePairTicketsLive());
}

TEST_F(EventTicketsTest, ARunningEventsTicketsArePlacedAndFlyToItsCounterWhenPopped) {
    startEvent(qb::LayerMagicPair::kEndTimeKey);
    startEvent(qb::LayerWishWheel::kEndTimeKey);
    BubbleBoardLayer* board = startWithHud();
    ASSERT_NE(board->getHud(), nullptr);
    EXPECT_TRUE(board->arePairTicketsLive());

    std::vector<Bubble*> pairs = ticketBubbles(board, qb::kOverlayTicketMagicPair);
    std::vector<Bubble*> wishes = ticketBubbles(board, qb::kOverlayTicketWishWheel);
    ASSERT_GE(pairs.size(), 3u);
    ASSERT_LE(pairs.size(), 7u);
    ASSERT_GE(wishes.size(), 3u);
    EXPECT_TRUE(ticketBubbles(board, qb::kOverlayTicketTreasureExpress).empty());

    eng::RefPtr<eng::Node> ticket(pairs[0]->getChildByTag(qb::kOverlayTicketMagicPair));
    ASSERT_NE(ticket.get(), nullptr);
    qb::NodeMagicPairTicket::count = 0;
    pop(board, pairs[0]);
    EXPECT_GE(qb::NodeMagicPairTicket::count, 1);
    EXPECT_LE(qb::NodeMagicPairTicket::count, 5);
    EXPECT_FALSE(ticket->isVisible());

    // With the board's magic pair flag lowered its tickets stay; wish wheel tickets always fly.
    board->setTicketFlags(false, false);
    const int pairCount = qb::NodeMagicPairTicket::count;
    pop(board, pairs[1]);
    EXPECT_EQ(qb::NodeMagicPairTicket::count, pairCount);
    qb::NodeWishWheelTicket::count = 0;
    pop(board, wishes[0]);
    EXPECT_GE(qb::NodeWishWheelTicket::count, 1);
    EXPECT_LE(qb::NodeWishWheelTicket::count, 5);
}

TEST_F(EventTicketsTest, ThePiggyBankTakesTheWinOnlyWhileRunningUnboughtAndNotFull) {
    struct Case {
        int timeLeft;
        bool bought;
        int coins;
        bool fill;
    };
    const Case cases[] = {{3600, false, 0, true}, {1, false, 64999, true}, {0, false, 0, false},
                          {-1, false, 0, false},  {3600, true, 0, false},  {3600, false, 65000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timeLeft << " " << c.bought << " " << c.coins);
        EXPECT_EQ(BubbleBoardLayer::piggyBankTakesCoins(c.timeLeft, c.bought, c.coins), c.fill);
    }
}

TEST_F(EventTicketsTest, WithoutItsFillingLayerTheWinGoesStraightToOneLevelWonScreen) {
    Level level;
    level.row(0, 1);
    BubbleBoardLayer* board = start(level, 30);  // the piggy bank runs from level 25
    qb::LayerPiggyBank::reset();
    ASSERT_GE(qb::LayerPiggyBank::getTimeLeft(), 1);
    const std::string winName = qb::getNameTableEntry(1586);
    auto winScreens = [&] {
        int n = 0;
        for (eng::Node* child : harness.scene()->getChildren()) n += child->getName() == winName;
        return n;
    };
    board->checkShowPiggyBank();
    EXPECT_EQ(winScreens(), 1);
    EXPECT_EQ(harness.scene()->getChildByName(qb::getNameTableEntry(2159)), nullptr);
    board->checkShowPiggyBank();
    board->showLevelWinLayer();
    EXPECT_EQ(winScreens(), 1);
    EXPECT_EQ(listener.count("winLayer"), 1);
}

}  // namespace
