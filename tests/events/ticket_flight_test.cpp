/*
 * Checks that an event's ticket is one picture wherever it appears, and that tickets flying off a
 * popped bubble reach the HUD counter. The flight test runs three counter types through one loop
 * by way of a table of function pointers, stepping time from launch to landing. The picture test
 * takes the frame in the board layout as reference and compares the other places with it. Both
 * load the sprite sheets before they build layouts.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/level_config.h"
#include "core/game_clock.h"
#include "eng/io/key_value_store.h"
#include "eng/layout/layout_loader.h"
#include "eng/scene/particle_system.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/text.h"
#include "events/ticket_pictures.h"
#include "events/wheels/layer_wish_wheel.h"
#include "events/wheels/node_magic_pair_ticket.h"
#include "events/wheels/node_wish_wheel_ticket.h"
#include "formats/name_table.h"
#include "harness.h"
#include "merge/node_merge_ticket.h"

namespace {

using tickettest::frameOf;

// The frame of the ticket a bubble carries: the "Ticket" of the event's board layout.
std::string boardTicketFrame(int boardLayoutEntry) {
    // A layout that can't be built gives a readable text instead of a crash, so the comparison
    // fails with a message that names the cause.
    eng::Node* onBubble = eng::LayoutLoader::createNode(qb::getNameTableEntry(boardLayoutEntry));
    return onBubble ? frameOf(onBubble->getChildByName("Ticket")) : std::string("(no layout)");
}

// Depth-first search that includes the root and returns the first match, or null. The root itself
// must not be null.
eng::Node* findNamed(eng::Node* root, const std::string& name) {
    if (root->getName() == name) return root;
    for (eng::Node* child : root->getChildren())
        if (eng::Node* hit = findNamed(child, name)) return hit;
    return nullptr;
}

void loadSheets() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tlf_by_underflow.plist");
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tlf_ice_cli.plist");
}

// Hides the counter's type behind plain function pointers, so the three events can share one array
// and one loop.
struct Flight {
    const char* event;
    const char* endKey;
    int boardLayoutEntry;  // the ticket on the bubbles
    int labelEntry;        // the HUD child holding the counter's "Text"
    eng::Node* (*attach)(eng::Node* hudNode, eng::Node* hud);
    void (*fly)(eng::Node* counter, eng::Vec2 from, int n);
    // Points at the counter class's static count. It outlives the counter and the harness, so each
    // round has to set it back to 0 for the next one.
    int* count;
};

// The lambdas capture nothing, which lets them convert to function pointers; Counter reaches them
// as a template argument. The static_cast in the fly lambda holds only for a node made by the
// attach lambda of the same Flight.
template <typename Counter>
Flight flightOf(const char* event, const char* endKey, int boardLayoutEntry, int labelEntry) {
    return Flight{event,
                  endKey,
                  boardLayoutEntry,
                  labelEntry,
                  [](eng::Node* hudNode, eng::Node* hud) -> eng::Node* {
                      Counter* counter = Counter::create();
                      counter->attachTo(hudNode, hud);
                      return counter;
                  },
                  [](eng::Node* counter, eng::Vec2 from, int n) {
                      static_cast<Counter*>(counter)->flyTickets(from, n);
                  },
                  &Counter::count};
}

// A popped bubble's tickets fly to the HUD counter as the ticket the bubble carried, with the trail
// behind them; the counter counts them at once and shows them when they land.
TEST(EventTicketFlight, TheBubblesTicketFliesWithItsTrailAndLandsOnTheCounter) {
    const Flight flights[] = {
        flightOf<qb::NodeWishWheelTicket>("wish wheel", qb::LayerWishWheel::kEndTimeKey, 2142, 1680),
        flightOf<qb::NodeMagicPairTicket>("magic pair", "magicpair_run_endtime", 2140, 965),
        flightOf<qb::NodeMergeTicket>("merge", "merge_endtime", 2141, 1680),
    };
    for (const Flight& f : flights) {
        SCOPED_TRACE(f.event);
        qbtest::Harness harness;
        loadSheets();
        qb::LevelConfig::setCurrentLevel(30);  // the merge window opens at level 30
        // The end time has to be stored before the counter is attached, since attaching decides
        // whether the HUD node shows.
        eng::KeyValueStore::getInstance()->setDoubleForKey(f.endKey, qb::getGameSeconds() + 3600);
        eng::Node* hud = eng::Node::create();
        harness.scene()->addChild(hud);
        const auto [hudNode, label] = tickettest::counterHudNode(f.labelEntry, hud);

        eng::Node* counter = f.attach(hudNode, hud);
        ASSERT_TRUE(hudNode->isVisible()) << "the event runs";
        // Taken after attaching, so it counts the HUD node and whatever the counter added. The
        // same number after landing proves that the flight left nothing behind.
        const size_t before = hud->getChildren().size();
        f.fly(counter, eng::Vec2(100, 100), 4);
        EXPECT_EQ(*f.count, 4) << "counted at once";
        EXPECT_EQ(label->getString(), "x0");

        eng::ParticleSystem* trail = nullptr;
        eng::Node* ticket = nullptr;
        // The trail is known by its type and the ticket by being neither the HUD node nor the
        // counter. The type test has to come first, or the trail would pass as the ticket.
        for (eng::Node* child : hud->getChildren()) {
            if (auto* p = dynamic_cast<eng::ParticleSystem*>(child))
                trail = p;
            else if (child != hudNode && child != counter)
                ticket = child;
        }
        ASSERT_NE(trail, nullptr) << "no trail";
        ASSERT_NE(ticket, nullptr) << "no ticket picture";
        ASSERT_NE(ticket->getChildByName("Ticket"), nullptr);
        EXPECT_EQ(frameOf(ticket->getChildByName("Ticket")), boardTicketFrame(f.boardLayoutEntry))
            << "the flight shows another picture than the bubble's ticket";

        // The flight covers about 1030 units, from (100, 100) to the counter at (600, 1000). It is
        // checked at 0.25 s, at 0.48 s when it must be within 80 units of the counter, and at 1.08
        // s when it has landed. By then the ticket and trail have left the HUD, so their raw
        // pointers are not used again.
        harness.step(0.25);
        EXPECT_GT(trail->getParticleCount(), 0) << "the trail sparkles behind the ticket";
        EXPECT_GT(ticket->getPosition().distance(eng::Vec2(100, 100)), 10) << "the ticket is on its way";
        harness.step(0.23);
        EXPECT_LT(ticket->getPosition().distance(eng::Vec2(600, 1000)), 80) << "it flies to the counter";
        harness.step(0.6);
        EXPECT_EQ(label->getString(), "x4");
        EXPECT_EQ(hud->getChildren().size(), before) << "the ticket and its trail are gone";
        *f.count = 0;
    }
}

// The wish ticket on the bubbles, on the HUD's counter, in the quit row, in flight and beside the
// wheel's spin button is one picture.
TEST(WishWheelTicket, IsOnePictureOnTheBubblesTheHudTheQuitRowAndInFlight) {
    qbtest::Harness harness;
    loadSheets();
    const std::string frame = boardTicketFrame(2142);
    // Guards the comparisons below: if the layouts held no sprite, each side would read "(no
    // sprite)" and they would agree. A real frame in the cache rules that out.
    ASSERT_NE(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame), nullptr)
        << "a sheet lists the ticket " << frame;

    EXPECT_EQ(tickettest::hudCounterFrame(1355), frame);
    EXPECT_EQ(tickettest::quitRowFrame(899), frame);

    eng::Node* flying =
        eng::LayoutLoader::createNode(qb::getNameTableEntry(qb::NodeWishWheelTicket::kFlyingTicketEntry));
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(frameOf(flying->getChildByName("Ticket")), frame);

    eng::KeyValueStore::getInstance()->setDoubleForKey(qb::LayerWishWheel::kEndTimeKey,
                                                       qb::getGameSeconds() + 3600);
    qb::LayerWishWheel* wheel = qb::LayerWishWheel::create();
    ASSERT_NE(wheel, nullptr);
    harness.scene()->addChild(wheel);
    // Searched through the whole tree, as getChildByName is not relied on to look below direct
    // children.
    eng::Node* held = findNamed(wheel, "TicketsHeld");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(frameOf(held->getChildByName("Ticket")), frame);
}

}  // namespace
