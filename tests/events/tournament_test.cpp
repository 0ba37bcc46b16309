/*
 * Checks the tournament against values planted in the key-value store: scores, ranks, names,
 * prizes and the start of the next race, then the timer, the pinned row and the start popup. A
 * test writes the end time, the finals or the player's stars first, calls LayerTournament, and
 * then reads the static vectorStars and names. Those statics and the store are shared, so loading
 * has to follow writing. Time runs in game seconds; tests pick the end time or advance the harness
 * clock.
 */
#include <gtest/gtest.h>

#include "core/current_level.h"
#include "core/game_clock.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/label.h"
#include "eng/scene/scene.h"
#include "events/boards/layer_tournament.h"
#include "events/boards/layer_tournament_start.h"
#include "events/boards/node_event_timer.h"
#include "events/event_registry.h"
#include "events/timed_events.h"
#include "harness.h"
#include "home/layer_inbox.h"

namespace {

using qb::LayerTournament;

eng::KeyValueStore& store() { return *eng::KeyValueStore::getInstance(); }

// The stored end is an absolute game time, so a negative argument gives a race that is already
// over.
void raceEndsIn(int seconds) {
    store().setDoubleForKey("tournament_endtime", qb::getGameSeconds() + seconds);
}

// Finals 180, 100, 90, ... 3 of a known race.
void storeFinals() {
    std::string text;
    const int finals[30] = {180, 100, 90, 60, 50, 45, 30, 27, 25, 20, 15, 15, 12, 12, 12,
                            10,  9,   7,  6,  5,  5,  4,  4,  3,  3,  3,  3,  3,  3,  3};
    // Puts '*' between the scores and none before the first: "180*100*90*...*3". The leader comes
    // first, since index 0 is read as the best opponent.
    for (int i = 0; i < 30; ++i) text += (i ? "*" : "") + std::to_string(finals[i]);
    store().setStringForKey("tournament_end_stars", text);
}

// A score is the final one scaled by the part of a 172800-second race that has passed. With 43200
// seconds left three quarters are over, so 180 gives 135 and 20 gives 15. After the end, or with
// the argument true, the finals come back unscaled.
TEST(TournamentModel, OpponentScoresGrowWithTheRace) {
    qbtest::Harness harness;
    storeFinals();
    struct Case {
        int left;
        bool atEnd;
        int leader, tenth;
    };
    for (const Case c : {Case{86400, false, 90, 10}, Case{172800, false, 0, 0}, Case{43200, false, 135, 15},
                         Case{-1, false, 180, 20}, Case{86400, true, 180, 20}}) {
        if (c.left < 0) {
            store().setDoubleForKey("tournament_endtime", qb::getGameSeconds() - 10);
        } else {
            raceEndsIn(c.left);
        }
        LayerTournament::loadOpponentStars(c.atEnd);
        ASSERT_EQ(LayerTournament::vectorStars.size(), 30u);
        EXPECT_EQ(LayerTournament::vectorStars[0], c.leader) << c.left;
        EXPECT_EQ(LayerTournament::vectorStars[9], c.tenth) << c.left;
    }
    // New finals are 0.90..1.09 of the base scores, in descending order.
    for (int run = 0; run < 20; ++run) {
        LayerTournament::makeOpponentStars();
        EXPECT_TRUE(
            std::is_sorted(LayerTournament::vectorStars.rbegin(), LayerTournament::vectorStars.rend()));
        EXPECT_GE(LayerTournament::vectorStars[0], 156);
        EXPECT_LE(LayerTournament::vectorStars[0], 189);
    }
}

// The index is the number of opponents with strictly more stars. With 3 stars, 23 finals are
// higher and the seven opponents who also have 3 fall behind, which gives 23. With 2 stars all 30
// are higher, so the index is 30, one past the last opponent.
TEST(TournamentModel, RankTiesGoToThePlayer) {
    qbtest::Harness harness;
    storeFinals();
    raceEndsIn(-5);  // over: the finals as they are
    LayerTournament::loadOpponentStars(true);
    struct Case {
        int stars, index;
    };
    for (const Case c : {Case{0, 30}, Case{180, 0}, Case{500, 0}, Case{179, 1}, Case{100, 1}, Case{20, 9},
                         Case{19, 10}, Case{3, 23}, Case{2, 30}}) {
        qb::setStoredInt("tournament_user_star", c.stars);
        EXPECT_EQ(LayerTournament::getPlayerRank(), c.index) << c.stars;
    }
    // Rows around the player: opponents above, the player, then the next opponents.
    qb::setStoredInt("tournament_user_star", 95);
    // With 95 stars the player takes row 2 and the opponents from there on move down by one. Row 3
    // therefore shows opponent 2, with 90 stars and names[2], while row 1 still shows opponent 1.
    LayerTournament::loadOpponentNames();
    EXPECT_EQ(LayerTournament::getPlayerRank(), 2);
    EXPECT_EQ(LayerTournament::getRowStars(1), 100);
    EXPECT_EQ(LayerTournament::getRowStars(2), 95);
    EXPECT_EQ(LayerTournament::getRowStars(3), 90);
    EXPECT_EQ(LayerTournament::getRowStars(29), 3);
    EXPECT_EQ(LayerTournament::getName(3), LayerTournament::names[2]);
    EXPECT_EQ(LayerTournament::getName(1), LayerTournament::names[1]);
}

TEST(TournamentModel, ShortStoredListsAreMadeAnew) {
    qbtest::Harness harness;
    raceEndsIn(1000);
    for (const char* bad : {"", "5*4*3", "a*b"}) {
        store().setStringForKey("tournament_end_stars", bad);
        store().setStringForKey("tournament_names", "abc*def");
        // The vector is static, so without this the 30 scores of the previous round could satisfy
        // the size check below.
        LayerTournament::vectorStars.clear();
        LayerTournament::loadOpponentStars(false);
        LayerTournament::loadOpponentNames();
        ASSERT_EQ(LayerTournament::vectorStars.size(), 30u) << bad;
        ASSERT_EQ(LayerTournament::names.size(), 30u) << bad;
        qb::setStoredInt("tournament_user_star", 1);
        for (int row = 0; row < 30; ++row) {
            EXPECT_GE(LayerTournament::getRowStars(row), 0);
            if (row != LayerTournament::getPlayerRank()) {
                EXPECT_FALSE(LayerTournament::getName(row).empty());
            }
        }
    }
    EXPECT_EQ(LayerTournament::makeName().size(), 9u);
}

TEST(TournamentModel, StoredNamesWithForeignCharactersAreMadeAnew) {
    qbtest::Harness harness;
    raceEndsIn(1000);
    LayerTournament::makeOpponentNames();
    const std::string good = store().getStringForKey("tournament_names", "");
    LayerTournament::loadOpponentNames();
    EXPECT_EQ(store().getStringForKey("tournament_names", ""), good) << "a sound list is kept";
    std::string tooLong = good, foreign = good;
    tooLong.insert(0, "abcdefghij");
    // Index 3 lies inside the first 9-character name, so the count and the lengths stay right and
    // only the character itself can give the list away.
    foreign[3] = '\n';
    for (const std::string& bad : {tooLong, foreign}) {
        store().setStringForKey("tournament_names", bad);
        LayerTournament::loadOpponentNames();
        ASSERT_EQ(LayerTournament::names.size(), 30u);
        for (const std::string& name : LayerTournament::names) EXPECT_EQ(name.size(), 9u) << name;
        EXPECT_NE(store().getStringForKey("tournament_names", ""), bad);
    }
}

TEST(TournamentModel, PrizesByPlaceAndRace) {
    qbtest::Harness harness;
    struct Case {
        int race, index, prize;
    };
    // Race 2 pays three times race 1 at both places compared here: 90000 against 30000, and 6000
    // against 2000. Index 9 still pays and index 10 does not.
    for (const Case c : {Case{1, 0, 30000}, Case{2, 0, 90000}, Case{2, 9, 6000}, Case{1, 9, 2000},
                         Case{1, 10, 0}, Case{2, 29, 0}, Case{3, 3, 8000}}) {
        qb::setStoredInt("tournament_idx", c.race);
        EXPECT_EQ(LayerTournament::getPrize(c.index), c.prize) << c.race << " " << c.index;
    }
}

// The mail is written before the stars are spent, so a kill in between repeats the sending instead
// of losing the prize. The second call has to notice that race 2 already has its mail, and must
// still bring the stars to 0.
TEST(TournamentModel, AnAppKilledAfterThePrizeMailSendsItOnce) {
    qbtest::Harness harness;
    storeFinals();
    qb::setStoredInt("tournament_idx", 2);
    store().setDoubleForKey("tournament_endtime", qb::getGameSeconds() - 1000);
    qb::LayerInbox::loadMails();
    const size_t mails = qb::LayerInbox::mails.size();
    // The mail was written and the app died before the stars were spent: the next start sends again.
    qb::setStoredInt("tournament_user_star", 95);
    LayerTournament::sendPrize();
    qb::setStoredInt("tournament_user_star", 95);
    LayerTournament::sendPrize();
    qb::LayerInbox::loadMails();
    EXPECT_EQ(qb::LayerInbox::mails.size(), mails + 1) << "one mail for the race";
    EXPECT_EQ(LayerTournament::getUserStars(), 0);
}

TEST(TournamentModel, ThePrizeIsMailedWhenTheNextRaceStarts) {
    qbtest::Harness harness;
    qb::setCurrentLevel(40);
    storeFinals();
    qb::setStoredInt("tournament_idx", 2);
    qb::setStoredInt("tournament_user_star", 95);
    store().setDoubleForKey("tournament_endtime", qb::getGameSeconds() - 1000);
    // Halfway scores in memory would rank the player first; the prize goes by the finals.
    LayerTournament::vectorStars.assign(30, 1);
    qb::LayerInbox::loadMails();
    const size_t mails = qb::LayerInbox::mails.size();
    EXPECT_FALSE(LayerTournament::checkStart()) << "less than 48 h after the end";
    // Together with the 1000 seconds already past, this makes 173800 since the end, just over the
    // required 172800.
    harness.advanceClock(172800);
    EXPECT_TRUE(LayerTournament::checkStart());
    qb::LayerInbox::loadMails();
    ASSERT_EQ(qb::LayerInbox::mails.size(), mails + 1);
    EXPECT_EQ(qb::LayerInbox::mails.back().rank, 3);
    EXPECT_EQ(qb::LayerInbox::mails.back().coins, 30000);
    EXPECT_EQ(LayerTournament::getUserStars(), 0);
    LayerTournament::reset();
    qb::LayerInbox::loadMails();
    EXPECT_EQ(qb::LayerInbox::mails.size(), mails + 1) << "sent once";
    EXPECT_EQ(LayerTournament::getRaceIndex(), 3);
    // The end is the second midnight from the start, so a race lasts more than one day and at most
    // two. Started at 06:00, it has 172800 - 21600 = 151200 seconds left.
    const int left = LayerTournament::getTimeLeft();
    EXPECT_GT(left, 86400);
    EXPECT_LE(left, 172800);
    EXPECT_EQ((qb::getGameSeconds() + left) % 86400, 0) << "a race ends at midnight";
    EXPECT_TRUE(LayerTournament::canAutoShow());
    qb::setCurrentLevel(30);
    EXPECT_FALSE(LayerTournament::canAutoShow());
    EXPECT_FALSE(LayerTournament::checkStart());
}

TEST(TournamentScreens, PinnedRowAndTimer) {
    qbtest::Harness harness;
    // The list's window shows rows 0..4 at the top; lower rows pin the player's row.
    const float top = -(LayerTournament::kListHeight - 390);
    struct Case {
        int index;
        float y;
        bool pinned;
    };
    for (const Case c : {Case{0, top, false}, Case{4, top, false}, Case{5, top, true}, Case{20, top, true},
                         Case{20, top + 75 * 18, false}, Case{0, top + 75 * 18, true}}) {
        EXPECT_EQ(LayerTournament::pinnedRowShows(c.index, c.y), c.pinned) << c.index << " " << c.y;
    }
    qb::NodeEventTimer* timer = qb::NodeEventTimer::create();
    eng::Node* place = eng::Node::create();
    harness.scene()->addChild(place);
    timer->attachTo(place, harness.scene());
    struct TimeCase {
        int seconds;
        const char* text;
    };
    for (const TimeCase c : {TimeCase{0, "00:00:00"}, TimeCase{59, "00:00:59"}, TimeCase{3661, "01:01:01"},
                             TimeCase{90061, "1d 01:01:01"}, TimeCase{172800, "2d 00:00:00"}}) {
        timer->showTimeLeft(c.seconds);
        EXPECT_EQ(timer->timeText()->getString(), c.text);
    }
    eng::Node* hand = place->getChildren().front()->getChildByName("HandLong");
    ASSERT_NE(hand, nullptr);
    const float before = hand->getRotation();
    harness.step(1.0);
    EXPECT_NEAR(hand->getRotation() - before, 18, 0.5) << "the hands keep turning";
}

TEST(TournamentScreens, StartPopupShowsOnceAndContinuesTheChain) {
    qbtest::Harness harness;
    qb::setCurrentLevel(40);
    raceEndsIn(100000);
    qb::setStoredInt("tournament_showed", 0);
    EXPECT_TRUE(LayerTournament::canAutoShow());
    int posts = 0;
    // The observer's lambda refers to the local posts, so it has to be removed under this same
    // owner before the test returns.
    eng::RefPtr<eng::Node> owner(eng::Node::create());
    eng::NotificationCenter::getInstance()->addObserver(owner.get(), "check_show_layer",
                                                        [&posts] { ++posts; });
    // The reference keeps the popup alive after it leaves the scene, so the second touch and
    // getParent() still have an object.
    eng::RefPtr<qb::LayerTournamentStart> popup(qb::LayerTournamentStart::create());
    harness.scene()->addChild(popup.get());
    EXPECT_FALSE(LayerTournament::canAutoShow());
    popup->onTouch(qb::LayerTournamentStart::kTagClose);
    popup->onTouch(qb::LayerTournamentStart::kTagGo);
    harness.step(1.0);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(posts, 1);
    eng::NotificationCenter::getInstance()->removeAllObservers(owner.get());

    // The ranking: the list, or the not-ranked text for index 29 and beyond.
    storeFinals();
    qb::setStoredInt("tournament_user_star", 0);
    LayerTournament* screen = LayerTournament::create();
    harness.scene()->addChild(screen);
    harness.step(0.5);
    EXPECT_TRUE(screen->getChildByName("NodeEventTimer"));
    const qb::EventDescriptor* e = qb::EventRegistry::find(qb::event_names::kTournament);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->canAutoShow && e->openOnEntry && e->bindHomeIcon && e->checkStart && e->reset);
}

}  // namespace
