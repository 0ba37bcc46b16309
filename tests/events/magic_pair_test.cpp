/*
 * Checks a pair-matching event from its stored numbers up to its screens, with one test for a
 * sibling event that stores its own ticket run. Window, tickets, level and finished flag live in
 * the key-value store, so tests that touch them build a harness first and write the keys
 * themselves. The board rules are tested without a scene: scripted draws deal the cards, then
 * taps, the pair check and the end of the mismatch or removal must follow in that order. The
 * screen tests drive the same rules through taps and stepped time, going from map to board and
 * back. One test kills the run midway to see what had already been stored.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "core/game_clock.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/scene/scene.h"
#include "events/wheels/item_magic_pair_card.h"
#include "events/wheels/layer_magic_pair.h"
#include "events/wheels/layer_magic_pair_board.h"
#include "events/wheels/layer_magic_pair_win_progress.h"
#include "events/wheels/layer_mini_cup.h"
#include "events/wheels/magic_pair_board_rules.h"
#include "events/wheels/node_magic_pair_ticket.h"
#include "harness.h"
#include "killed_child.h"

namespace {

using qb::LayerMagicPair;
using qb::LayerMiniCup;
using Rules = qb::MagicPairBoardRules;

eng::KeyValueStore& store() { return *eng::KeyValueStore::getInstance(); }

// Hands out the scripted values in order, then `rest` for as long as it is called. The queue sits
// behind a shared pointer because copying a std::function copies its captures: with a plain deque
// each copy would replay the script from the start.
std::function<long()> draws(std::deque<long> values, long rest = 0) {
    auto q = std::make_shared<std::deque<long>>(std::move(values));
    return [q, rest] {
        if (q->empty()) return rest;
        const long v = q->front();
        q->pop_front();
        return v;
    };
}

// Two rules open the map unasked: the window has only just begun, or the tickets pay for the level
// and the last showing is long enough ago. Each threshold is tested on both sides.
TEST(MagicPairModel, WindowAndAutomaticOpening) {
    qbtest::Harness harness;
    struct Case {
        double endFromNow;
        int tickets, shownAgo;
        bool running, autoShow;
    };
    // A window is 172800 seconds (48 hours); one second more counts as not running. With no
    // tickets the map opens at 172786 left but not at 172785, which is 15 seconds in. After that
    // it takes 30 tickets, the price of level 1, and more than 900 seconds since the last showing.
    // With 0 seconds left even 300 tickets open nothing.
    for (const Case c :
         {Case{172801, 0, 0, false, false}, Case{172800, 0, 0, true, true}, Case{172786, 0, 0, true, true},
          Case{172785, 0, 0, true, false}, Case{172785, 30, 0, true, true}, Case{1000, 29, 0, true, false},
          Case{1000, 30, 900, true, false}, Case{1000, 30, 901, true, true}, Case{0, 300, 0, false, false}}) {
        store().setDoubleForKey("magicpair_run_endtime", qb::getGameSeconds() + c.endFromNow);
        qb::setStoredInt("magicpair_run_ticket", c.tickets);
        // A shownAgo of 0 stores a show time of 0, which stands for no earlier showing, not for
        // one made this very second; otherwise the 900 second gap would block those rows.
        qb::setStoredInt("magicpair_run_showtime", c.shownAgo ? qb::getGameSeconds() - c.shownAgo : 0);
        EXPECT_EQ(LayerMagicPair::getTimeLeft() >= 0, c.running) << c.endFromNow;
        EXPECT_EQ(LayerMagicPair::canAutoShow(), c.autoShow)
            << c.endFromNow << " " << c.tickets << " " << c.shownAgo;
    }
    LayerMagicPair::markShown();
    EXPECT_EQ(qb::getStoredInt("magicpair_run_showtime", 0), qb::getGameSeconds());
}

// planFor spends tickets level by level, going from level 8 back to level 1, and reports how many
// levels are paid, what remains and the price it stopped at.
TEST(MagicPairModel, TicketPlanOverTheCycles) {
    struct Case {
        int level, tickets;
        float playable, left, next;
    };
    // A full cycle of eight levels costs 282. So 300 tickets from level 8 pay eight levels, leave
    // 18 and stop at level 8 again, price 38. Levels outside the map are pulled in first: 0 plans
    // like 1, and 12 like 8, where 38 tickets pay one level and the next price is level 1's 30.
    for (const Case c :
         {Case{1, 30, 1, 0, 32}, Case{8, 0, 0, 0, 38}, Case{8, 300, 8, 18, 38}, Case{1, 29, 0, 29, 30},
          Case{1, 282, 8, 0, 30}, Case{3, 33, 0, 33, 34}, Case{0, 30, 1, 0, 32}, Case{12, 38, 1, 0, 30}}) {
        const qb::MagicPairTicketPlan p = LayerMagicPair::planFor(c.level, c.tickets);
        EXPECT_EQ(p.playable, c.playable) << c.level << " " << c.tickets;
        EXPECT_EQ(p.left, c.left) << c.level << " " << c.tickets;
        EXPECT_EQ(p.next, c.next) << c.level << " " << c.tickets;
    }
}

TEST(MagicPairModel, StoredLevelReadsWithinTheMapAndPricesFollowIt) {
    qbtest::Harness harness;
    EXPECT_EQ(LayerMagicPair::getLevel(), 1);
    EXPECT_EQ(LayerMagicPair::getTickets(), 30) << "a first run starts with 30 tickets";
    struct Case {
        int stored, level, price;
    };
    // The stored number is limited to 1 through 8 when read, so a damaged or outdated value still
    // gives a valid level and price: -4 reads as level 1 at 30, 99 as level 8 at 38.
    for (const Case c : {Case{-4, 1, 30}, Case{0, 1, 30}, Case{1, 1, 30}, Case{2, 2, 32}, Case{4, 4, 36},
                         Case{5, 5, 36}, Case{8, 8, 38}, Case{9, 8, 38}, Case{99, 8, 38}}) {
        qb::setStoredInt("magicpair_level", c.stored);
        EXPECT_EQ(LayerMagicPair::getLevel(), c.level) << c.stored;
        EXPECT_EQ(LayerMagicPair::getLevelCost(), c.price) << c.stored;
    }
    // The price lookup limits its argument as well, so asking for the level after the last one is
    // allowed.
    EXPECT_EQ(LayerMagicPair::priceOf(9), 38);
    qb::setStoredInt("magicpair_level", 7);
    LayerMagicPair::advanceLevel();
    EXPECT_EQ(LayerMagicPair::getLevel(), 8);
    LayerMagicPair::advanceLevel();
    EXPECT_EQ(LayerMagicPair::getLevel(), 8) << "after level 8 only the restart goes back to 1";

    // A negative stored count reads as 0, and adding starts from that 0. The level is 8 here,
    // price 38: counting on from -7 would give 31 and the level would stay unaffordable.
    qb::setStoredInt("magicpair_run_ticket", -7);
    EXPECT_EQ(LayerMagicPair::getTickets(), 0);
    EXPECT_FALSE(LayerMagicPair::hasEnoughTickets());
    LayerMagicPair::addTickets(38);
    EXPECT_TRUE(LayerMagicPair::hasEnoughTickets());
    // Taking more than is held stops at 0: 38 minus 50 does not go negative.
    LayerMagicPair::addTickets(-50);
    EXPECT_EQ(LayerMagicPair::getTickets(), 0);

    LayerMagicPair::setLevelFinished(true);
    EXPECT_TRUE(LayerMagicPair::isLevelFinished());
    // The count is 0 at this point, so the 12 found after the reset can only be these tickets.
    LayerMagicPair::addTickets(12);
    LayerMagicPair::reset();
    EXPECT_EQ(LayerMagicPair::getLevel(), 1);
    EXPECT_FALSE(LayerMagicPair::isLevelFinished());
    EXPECT_EQ(LayerMagicPair::getTickets(), 12) << "tickets stay across windows";
}

// The sibling event's reset differs from the one above: it sets tickets to 30 whatever was held,
// clears the restart count and opens a fresh 172800 second window. A restart within the run only
// returns to level 1 and counts itself.
TEST(MiniCupModel, ResetRestartAndShowGap) {
    qbtest::Harness harness;
    qb::setStoredInt("monkey_run_ticket", 3);
    qb::setStoredInt("monkey_level", 8);
    qb::setStoredInt("monkey_restart_times", 4);
    LayerMiniCup::setLevelFinished(true);
    LayerMiniCup::reset();
    EXPECT_EQ(LayerMiniCup::getTickets(), 30) << "a reset gives back 30 tickets";
    EXPECT_EQ(LayerMiniCup::getLevel(), 1);
    EXPECT_EQ(qb::getStoredInt("monkey_restart_times", -1), 0);
    EXPECT_FALSE(LayerMiniCup::isLevelFinished());
    EXPECT_EQ(LayerMiniCup::getTimeLeft(), 172800);

    qb::setStoredInt("monkey_level", 8);
    // The reset left 30, so 10 more make the 40 that must survive the restart.
    LayerMiniCup::addTickets(10);
    LayerMiniCup::restartRun();
    EXPECT_EQ(LayerMiniCup::getLevel(), 1);
    EXPECT_EQ(LayerMiniCup::getTickets(), 40);
    EXPECT_EQ(qb::getStoredInt("monkey_restart_times", 0), 1);

    struct Case {
        int left, tickets, shownAgo;
        bool autoShow;
    };
    // Same shape as the other event's rules, but the gap between showings is 480 seconds: 480 is
    // still too soon, 481 is enough.
    for (const Case c : {Case{172790, 0, 0, true}, Case{172785, 0, 0, false}, Case{1000, 30, 480, false},
                         Case{1000, 30, 481, true}, Case{1000, 29, 0, false}, Case{172801, 30, 0, false}}) {
        store().setDoubleForKey("monkey_run_endtime", qb::getGameSeconds() + c.left);
        qb::setStoredInt("monkey_run_ticket", c.tickets);
        qb::setStoredInt("monkey_run_showtime", c.shownAgo ? qb::getGameSeconds() - c.shownAgo : 0);
        EXPECT_EQ(LayerMiniCup::canAutoShow(), c.autoShow) << c.left << " " << c.tickets << " " << c.shownAgo;
    }
}

// Dealing starts from a pool holding each kind twice, in order. A draw, taken modulo the cards
// still in the pool, picks the one to deal and removes it, which is why no kind can turn up an odd
// number of times.
TEST(MagicPairBoard, DealingDrawsWholePairsFromThePool) {
    EXPECT_EQ(Rules::dealKinds(4, draws({0, 0, 0, 0})), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(Rules::dealKinds(4, draws({3, 2, 1, 0})), (std::vector<int>{1, 1, 0, 0}));
    // The pool is 0 0 1 1 2 2. Draws 5 and 4 take both 2s; 7 modulo 4 is 3 and takes a 1 from 0 0
    // 1 1; 1 takes a 0 from 0 0 1; 1 takes the 1 from 0 1; the last 0 remains.
    EXPECT_EQ(Rules::dealKinds(6, draws({5, 4, 7, 1, 1, 0})), (std::vector<int>{2, 2, 1, 0, 1, 0}));

    std::srand(7);
    // Whatever the draws, n cards use exactly the kinds 0 to n/2 - 1, twice each. The largest
    // board, 30 cards, needs all 15 kinds.
    for (int n : {2, 12, 30}) {
        const std::vector<int> kinds = Rules::dealKinds(n, [] { return static_cast<long>(std::rand()); });
        std::vector<int> seen(15, 0);
        for (int k : kinds) ++seen[static_cast<size_t>(k)];
        for (int k = 0; k < 15; ++k)
            EXPECT_EQ(seen[static_cast<size_t>(k)], k < n / 2 ? 2 : 0) << n << " " << k;
    }
    // The supplied draws are the sole source of chance: equal draws must give equal deals.
    EXPECT_EQ(Rules::dealKinds(8, [] { return 12345L; }), Rules::dealKinds(8, [] { return 12345L; }));
}

TEST(MagicPairBoard, LayoutsWithoutWholePairsFailWithAMessage) {
    // A valid count is even and from 2 to 30. The check answers with an error text, empty for a
    // good count, while dealing throws the problem as an exception instead of returning a short
    // deal.
    for (int n : {0, -2, 3, 31, 32}) {
        EXPECT_FALSE(Rules::checkCardCount(n).empty()) << n;
        try {
            Rules::dealKinds(n, draws({}));
            ADD_FAILURE() << n << " cards were dealt";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("card layout"), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(Rules::checkCardCount(30).empty());
}

TEST(MagicPairBoard, MovesByLevel) {
    // The index is the level. Outside 1 to 8 the answer falls back to 5 moves, so level 9 is not
    // treated as level 8 with its 12.
    const int expected[] = {5, 5, 7, 8, 8, 10, 10, 12, 12, 5};
    for (int level = 0; level <= 9; ++level) EXPECT_EQ(Rules::movesOf(level), expected[level]) << level;
}

// Follows the state a tap may meet: no card up, one up, a pair waiting for its check, a pair being
// turned back or removed. Taps count only in the first two.
TEST(MagicPairBoard, TapsTurnAPairAndTheCheckMatchesOrTurnsBack) {
    Rules r({0, 1, 0, 1}, 5);
    EXPECT_EQ(r.tap(0), Rules::Tap::First);
    EXPECT_EQ(r.tap(0), Rules::Tap::Ignored) << "the face-up first card again";
    EXPECT_EQ(r.tap(1), Rules::Tap::Second);
    EXPECT_TRUE(r.busy());
    EXPECT_EQ(r.tap(2), Rules::Tap::Ignored);
    // The argument says whether the check costs a move. On a mismatch the cards turn face down at
    // once, but the board stays busy until endMismatch, which leaves the screen time to show the
    // turn.
    EXPECT_EQ(r.checkPair(true), Rules::Check::Mismatch);
    EXPECT_EQ(r.moves(), 4);
    EXPECT_FALSE(r.cards()[0].faceUp);
    EXPECT_FALSE(r.cards()[1].faceUp);
    r.endMismatch();
    EXPECT_FALSE(r.busy());
    EXPECT_EQ(r.first(), Rules::kNoCard);

    r.tap(0);
    r.tap(2);
    EXPECT_EQ(r.checkPair(true), Rules::Check::Match);
    EXPECT_EQ(r.moves(), 3);
    EXPECT_EQ(r.cardsLeft(), 2);
    EXPECT_TRUE(r.busy()) << "until the matched cards have flown off";
    EXPECT_EQ(r.tap(1), Rules::Tap::Ignored);
    // A repeated check finds no pair and takes no move, so a late or doubled callback cannot
    // charge the player twice.
    EXPECT_EQ(r.checkPair(true), Rules::Check::None) << "no pair is up any more";
    EXPECT_EQ(r.moves(), 3);
}

TEST(MagicPairBoard, TheEndOfAMatchRunsOncePerPair) {
    Rules r({0, 0}, 5);
    r.tap(1);
    r.tap(0);
    ASSERT_EQ(r.checkPair(true), Rules::Check::Match);
    EXPECT_TRUE(r.won());
    int steps = 0;
    // The screen reports each card as it leaves, in no fixed order. Only one report per pair may
    // return true, since that result triggers the follow-up step; the doubled reports here must
    // add nothing.
    for (int card : {0, 1, 0, 1}) steps += r.matchedCardRemoved(card) ? 1 : 0;
    EXPECT_EQ(steps, 1) << "one win, one removal of the board";
    EXPECT_FALSE(r.busy());
}

TEST(MagicPairBoard, TheLastMove) {
    {
        // A mismatch spends the last move. The board then stays busy even after the cards have
        // turned back, and only added moves release it.
        Rules r({0, 1, 1, 0}, 1);
        r.tap(0);
        r.tap(1);
        r.checkPair(true);
        r.endMismatch();
        EXPECT_EQ(r.moves(), 0);
        EXPECT_TRUE(r.outOfMoves());
        EXPECT_TRUE(r.busy()) << "out of moves keeps the board blocked";
        EXPECT_EQ(r.tap(2), Rules::Tap::Ignored);
        EXPECT_FALSE(r.canUseBooster());
        r.addMoves(3);
        EXPECT_EQ(r.moves(), 3);
        EXPECT_FALSE(r.busy());
        EXPECT_EQ(r.tap(1), Rules::Tap::First);
    }
    {
        Rules r({0, 1, 1, 0}, 1);
        r.tap(1);
        r.tap(2);
        r.checkPair(true);
        r.matchedCardRemoved(1);
        // Running out is judged once the pair is gone, because until then the board is busy with
        // the removal anyway.
        EXPECT_TRUE(r.matchedCardRemoved(2));
        EXPECT_TRUE(r.outOfMoves()) << "a match with the last move and cards left";
        EXPECT_TRUE(r.busy());
    }
    {
        Rules r({0, 0}, 1);
        r.tap(0);
        r.tap(1);
        r.checkPair(true);
        // Either card may be the one that completes the removal, and || stops at the first true,
        // so the test does not depend on which.
        EXPECT_TRUE(r.matchedCardRemoved(0) || r.matchedCardRemoved(1));
        EXPECT_TRUE(r.won());
        // Having won outranks having no moves: both hold here, and an out-of-moves offer on an
        // empty board would be wrong.
        EXPECT_FALSE(r.outOfMoves()) << "the last pair with the last move wins";
    }
}

TEST(MagicPairBoard, TheBoosterMatchesAPairWithoutAMove) {
    Rules r({0, 1, 2, 1, 0, 2}, 5);
    EXPECT_TRUE(r.canUseBooster());
    r.tap(0);
    EXPECT_TRUE(r.canUseBooster()) << "with one card up";
    EXPECT_TRUE(r.startBooster()) << "the card up turns back first";
    EXPECT_FALSE(r.cards()[0].faceUp);
    EXPECT_TRUE(r.busy());
    // Card 0 is skipped (draw 50), card 1 taken (kind 1); then only cards of kind 1 are looked at:
    // card 3 is skipped on the first sweep (99) and taken on the second (0).
    r.pickBoosterPair(draws({50, 10, 99, 0}));
    EXPECT_EQ(r.first(), 1);
    EXPECT_EQ(r.second(), 3);
    // Passing false runs the ordinary pair check without its cost, so a boosted pair is removed by
    // the same path as a tapped one and moves stay at 5.
    EXPECT_EQ(r.checkPair(false), Rules::Check::Match);
    EXPECT_EQ(r.moves(), 5);
    EXPECT_TRUE(r.matchedCardRemoved(3) || r.matchedCardRemoved(1));
    EXPECT_FALSE(r.busy());
}

TEST(MagicPairBoard, TheBoosterWaitsForAPendingPairCheck) {
    Rules r({0, 1, 0, 1}, 5);
    r.tap(0);
    r.tap(1);
    EXPECT_FALSE(r.canUseBooster()) << "a pair is up and waits for its check";
    EXPECT_EQ(r.checkPair(true), Rules::Check::Mismatch);
    r.endMismatch();
    EXPECT_TRUE(r.canUseBooster());

    Rules last({0, 0}, 5);
    last.tap(0);
    last.tap(1);
    last.checkPair(true);
    last.matchedCardRemoved(0);
    last.matchedCardRemoved(1);
    EXPECT_FALSE(last.canUseBooster()) << "fewer than two cards left";
}

// The board of the running scene's layer, dealt from `draw`.
qb::LayerMagicPairBoard* openBoard(qbtest::Harness& h, std::function<long()> draw) {
    qb::LayerMagicPairBoard* board = qb::LayerMagicPairBoard::create(std::move(draw));
    h.scene()->addChild(board, 1, qb::LayerMagicPairBoard::kName);
    // Lets a second pass before tests tap, so the cards have been set up.
    h.step(1.0);
    return board;
}

// The index of another card of the same picture as card i.
int partnerOf(const qb::LayerMagicPairBoard* board, int i) {
    // Pictures are dealt in pairs, so a card of a full deal has exactly one partner and -1 is not
    // met by the callers here.
    const auto& cards = board->rules().cards();
    for (int j = 0; j < static_cast<int>(cards.size()); ++j)
        if (j != i && cards[static_cast<size_t>(j)].kind == cards[static_cast<size_t>(i)].kind) return j;
    return -1;
}

TEST(MagicPairBoardScreen, ClearingTheBoardWinsOnceAndBringsTheMapBack) {
    qbtest::Harness h;
    store().setDoubleForKey("magicpair_run_endtime", qb::getGameSeconds() + 3600);
    qb::LayerMagicPairBoard* board = openBoard(h, draws({}, 0));
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->cardItems().size(), 6u);
    EXPECT_EQ(board->rules().moves(), 5);
    // A mismatch first: cards 0 and 1 hold different pictures in a deal of draws 0 (0 0 1 1 2 2).
    h.tap(board->cardItems()[0]);
    // In the deal 0 0 1 1 2 2, items 0 and 2 show kinds 0 and 1, so this pair fails and takes
    // moves from 5 to 4.
    h.tap(board->cardItems()[2]);
    h.step(0.7);
    EXPECT_EQ(board->rules().moves(), 4);
    h.step(1.0);
    EXPECT_FALSE(board->cardItems()[0]->isFaceUp());
    EXPECT_FALSE(board->rules().busy());
    // Items 0, 2 and 4 are the first cards of the three kinds. Three matches fit in the four moves
    // left, and each wait outlasts the check and the removal that would ignore a tap.
    for (int i : {0, 2, 4}) {
        h.tap(board->cardItems()[static_cast<size_t>(i)]);
        h.tap(board->cardItems()[static_cast<size_t>(partnerOf(board, i))]);
        h.step(2.3);
    }
    EXPECT_TRUE(qb::LayerMagicPair::isLevelFinished());
    h.step(3.5);
    EXPECT_EQ(h.scene()->getChildByName(qb::LayerMagicPairBoard::kName), nullptr);
    // Counts the children by name, because a lookup by name would not reveal a second map.
    int maps = 0;
    for (eng::Node* child : h.scene()->getChildren())
        maps += child->getName() == qb::LayerMagicPair::kName ? 1 : 0;
    EXPECT_EQ(maps, 1) << "one map comes back";
    // The map plays the level's completion: level 2 next, and no chest after level 1.
    h.step(1.5);
    // The returned map consumes the finished flag: it moves the level on and clears the flag, so
    // opening the map again cannot advance a second time.
    EXPECT_EQ(qb::LayerMagicPair::getLevel(), 2);
    EXPECT_FALSE(qb::LayerMagicPair::isLevelFinished());
}

TEST(MagicPairBoardScreen, OutOfMovesBlocksTheBoardUntilMovesAreBought) {
    qbtest::Harness h;
    qb::LayerMagicPairBoard* board = openBoard(h, draws({}, 0));
    // The same mismatched pair is played five times, once per move; 1.6 seconds cover the check
    // and the turning back.
    for (int n = 0; n < 5; ++n) {
        h.tap(board->cardItems()[0]);
        h.tap(board->cardItems()[2]);
        h.step(1.6);
    }
    EXPECT_EQ(board->rules().moves(), 0);
    EXPECT_TRUE(board->rules().busy());
    h.tap(board->cardItems()[1]);
    EXPECT_FALSE(board->cardItems()[1]->isFaceUp());
    // Brings the balance to exactly 5000, the price of three more moves, so the purchase must end
    // at 0 coins.
    qb::ItemCoins::addCoins(5000 - qb::ItemCoins::count());
    board->onButton(2);
    EXPECT_EQ(qb::ItemCoins::count(), 0);
    EXPECT_EQ(board->rules().moves(), 3);
    EXPECT_FALSE(board->rules().busy());
}

TEST(MagicPairBoardScreen, TheBoosterIsIgnoredWhileAPairWaitsAndThenMatchesFree) {
    qbtest::Harness h;
    qb::LayerMagicPairBoard* board = openBoard(h, draws({}, 0));
    h.tap(board->cardItems()[0]);
    h.tap(board->cardItems()[2]);
    board->onButton(3);
    // The fallback of -1 shows that the key was never written, which a count read through its own
    // default could not tell apart.
    EXPECT_EQ(qb::getStoredInt("magic_booster_count", -1), -1) << "no booster used during a pending check";
    h.step(1.6);
    EXPECT_EQ(board->rules().moves(), 4);
    board->onButton(3);
    EXPECT_EQ(qb::LayerMagicPairBoard::getBoosterCount(), 1);
    h.step(2.5);
    EXPECT_EQ(board->rules().cardsLeft(), 4);
    EXPECT_EQ(board->rules().moves(), 4) << "the booster's pair costs no move";
}

TEST(MagicPairMapScreen, PlayPaysTheLevelAndOpensItsBoard) {
    qbtest::Harness h;
    store().setDoubleForKey("magicpair_run_endtime", qb::getGameSeconds() + 3600);
    qb::setStoredInt("magicpair_run_ticket", 40);
    qb::LayerMagicPair* map = qb::LayerMagicPair::create();
    h.scene()->addChild(map, 1, qb::LayerMagicPair::kName);
    h.step(0.5);
    map->onButton(1);
    // Pressed again before time moves on. Level 1 costs 30 of the 40 tickets, and a second charge
    // would not leave 10.
    map->onButton(1);
    EXPECT_EQ(qb::LayerMagicPair::getTickets(), 10) << "paid once";
    h.step(3.5);
    EXPECT_EQ(h.scene()->getChildByName(qb::LayerMagicPair::kName), nullptr);
    EXPECT_NE(h.scene()->getChildByName(qb::LayerMagicPairBoard::kName), nullptr);
}

TEST(MagicPairMapScreen, TheChestIsCreditedWhenTheLevelCompletes) {
    // Runs the body and ends it abruptly at 1.2 seconds, then returns the directory of its store.
    // Whatever the checks below find must have been written by that moment, not at the end of an
    // animation.
    const std::string dir = qbtest::runAndKill([](qbtest::Harness& h) {
        store().setDoubleForKey("magicpair_run_endtime", qb::getGameSeconds() + 3600);
        qb::setStoredInt("magicpair_level", 4);
        qb::LayerMagicPair::setLevelFinished(true);
        // Empties the balance so that the 5000 found later can come from the chest alone.
        qb::ItemCoins::addCoins(-qb::ItemCoins::count());
        h.scene()->addChild(qb::LayerMagicPair::create(), 1, qb::LayerMagicPair::kName);
        h.step(1.2);
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness h;
    qbtest::reopenStore(dir);
    EXPECT_EQ(qb::ItemCoins::count(), 5000) << "the chest after level 4, before its popup has shown it";
    EXPECT_EQ(qb::LayerMagicPair::getLevel(), 5);
    EXPECT_FALSE(qb::LayerMagicPair::isLevelFinished());
    std::filesystem::remove_all(dir);
}

TEST(MagicPairModel, ChestsAfterEvenLevels) {
    // Each entry is an item id and an amount, with id 14 for the coins; the 5000 after level 4 is
    // what the test above finds credited. Odd level 1 has no chest.
    EXPECT_TRUE(LayerMagicPair::chestRewards(1, draws({})).empty());
    EXPECT_EQ(LayerMagicPair::chestRewards(2, draws({7})),
              (std::vector<std::pair<int, int>>{{14, 3000}, {1, 1}}));
    EXPECT_EQ(LayerMagicPair::chestRewards(4, draws({})),
              (std::vector<std::pair<int, int>>{{14, 5000}, {5, 2}}));
    EXPECT_EQ(LayerMagicPair::chestRewards(6, draws({})),
              (std::vector<std::pair<int, int>>{{14, 7500}, {1, 1}}));
    EXPECT_EQ(LayerMagicPair::chestRewards(8, draws({6})),
              (std::vector<std::pair<int, int>>{{14, 10000}, {4, 1}, {4, 1}}));
}

TEST(MagicPairWinPanel, CreditsTheLevelsTicketsAndShowsTheWayToTheNextPrice) {
    qbtest::Harness h;
    store().setDoubleForKey("magicpair_run_endtime", qb::getGameSeconds() + 3600);
    struct Case {
        int held, collected;
        float from, to;
        bool wraps;
    };
    // 20 of 30 and 15 more pay level 1 and leave 5 of 32; 20 and 10 pay it exactly: the bar runs to
    // the end and stops at 0.
    for (const Case c : {Case{20, 0, 20 / 30.0f * 100, 20 / 30.0f * 100, false},
                         Case{20, 15, 20 / 30.0f * 100, 5 / 32.0f * 100, true},
                         Case{0, 10, 0, 10 / 30.0f * 100, false}, Case{20, 10, 20 / 30.0f * 100, 0, true}}) {
        qb::setStoredInt("magicpair_level", 1);
        qb::setStoredInt("magicpair_run_ticket", c.held);
        // The panel takes the collected count from this static when it is created, so it has to be
        // set before create.
        qb::NodeMagicPairTicket::count = c.collected;
        qb::LayerMagicPairWinProgress* panel = qb::LayerMagicPairWinProgress::create();
        h.scene()->addChild(panel);
        EXPECT_EQ(LayerMagicPair::getTickets(), c.held + c.collected) << "credited when the panel is built";
        EXPECT_NEAR(panel->barPercent(), c.from, 0.01);
        // Waits out a 0.55 second lead-in, then the run to the end at one second per full bar.
        // From 66.7 percent that is 0.33 seconds, so a wrapping bar has just restarted and reads
        // below its start.
        h.step(0.55 + (c.wraps ? (100 - c.from) / 100 : 0.5));
        // An exact payment ends at 0 and has no second run to catch midway.
        if (c.wraps && c.to > 0) {
            EXPECT_LT(panel->barPercent(), c.from) << "the bar ran to the end and started again";
        }
        h.step(1.2);
        EXPECT_NEAR(panel->barPercent(), c.to, 0.01) << c.held << " + " << c.collected;
        panel->removeFromParent();
    }
}

}  // namespace
