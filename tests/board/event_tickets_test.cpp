// Event tickets on the board: dealt on the bubbles while their event runs, reported to the screen
// when their bubble pops.
#include <vector>

#include "board/specials/ticket_part.h"
#include "core/game_clock.h"
#include "eng/base/ref.h"
#include "eng/io/key_value_store.h"
#include "events/event_ticket_sources.h"
#include "events/wheels/layer_magic_pair.h"
#include "events/wheels/layer_wish_wheel.h"
#include "resolve_fixture.h"

namespace {

using boardtest::Level;
using boardtest::ResolveTest;
using qb::Bubble;
using qb::BubbleBoardLayer;

// Events are switched on and off through the end times kept in the key-value store. Each test that
// needs a running event sets its end time first and starts the board afterwards, since the tickets
// are looked for on the bubbles right after the start.
class EventTicketsTest : public ResolveTest {
  protected:
    EventTicketsTest() { qb::registerEventTicketSources(); }
    // The store is a singleton that outlives the test, so a time left in it would keep the event
    // running in a later test that expects no tickets.
    ~EventTicketsTest() override {
        setEnd(qb::LayerMagicPair::kEndTimeKey, 0);
        setEnd(qb::LayerWishWheel::kEndTimeKey, 0);
    }
    static void setEnd(const char* key, double end) {
        eng::KeyValueStore::getInstance()->setDoubleForKey(key, end);
    }
    // The end lies an hour ahead on the game's own clock, far beyond the fractions of a second a
    // test steps through.
    static void startEvent(const char* key) { setEnd(key, qb::getGameSeconds() + 3600.0); }

    BubbleBoardLayer* startPlain() {
        Level level;
        for (int r = 0; r < 4; ++r) level.row(r, 1 + r % 4);
        return start(level);
    }

    // Lists the bubbles row by row from the ceiling. The list is a snapshot: a popped bubble stays
    // in it, so a test uses each entry for one pop only.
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
    BubbleBoardLayer* board = startPlain();
    for (int overlay : {1000, 1001, 1002, 1003})
        EXPECT_TRUE(ticketBubbles(board, overlay).empty()) << overlay;
    EXPECT_FALSE(board->part<qb::TicketPart>()->isLive(qb::kOverlayTicketMagicPair));
}

TEST_F(EventTicketsTest, ARunningEventsTicketsArePlacedAndReportedWhenPopped) {
    startEvent(qb::LayerMagicPair::kEndTimeKey);
    startEvent(qb::LayerWishWheel::kEndTimeKey);
    BubbleBoardLayer* board = startPlain();
    qb::TicketPart* tickets = board->part<qb::TicketPart>();
    EXPECT_TRUE(tickets->isLive(qb::kOverlayTicketMagicPair));

    std::vector<Bubble*> pairs = ticketBubbles(board, qb::kOverlayTicketMagicPair);
    std::vector<Bubble*> wishes = ticketBubbles(board, qb::kOverlayTicketWishWheel);
    // At least three are required here because the steps below index the first two pairs and the
    // first wish.
    ASSERT_GE(pairs.size(), 3u);
    ASSERT_LE(pairs.size(), 7u);
    ASSERT_GE(wishes.size(), 3u);
    // This event was not started, so the two running ones must not bring its tickets along.
    EXPECT_TRUE(ticketBubbles(board, qb::kOverlayTicketTreasureExpress).empty());

    // The ticket is a child of the bubble, tagged with its overlay code. Holding a reference keeps
    // the node alive for the visibility check after its bubble has been popped.
    eng::RefPtr<eng::Node> ticket(pairs[0]->getChildByTag(qb::kOverlayTicketMagicPair));
    ASSERT_NE(ticket.get(), nullptr);
    pop(board, pairs[0]);
    EXPECT_EQ(listener.tickets, (std::vector<qb::BubbleType>{qb::kOverlayTicketMagicPair}));
    EXPECT_FALSE(ticket->isVisible());

    // Once an event's tickets stop counting, its popped tickets are not reported; the others still are.
    tickets->setLive(qb::kOverlayTicketMagicPair, false);
    pop(board, pairs[1]);
    EXPECT_EQ(listener.count("ticket"), 1);
    pop(board, wishes[0]);
    EXPECT_EQ(listener.tickets.back(), qb::kOverlayTicketWishWheel);
    EXPECT_EQ(listener.count("ticket"), 2);
}

}  // namespace
