// What the dream dash screens and the piggy popup show a player: every word from the text table, the
// board's hints, decoration and banner, and the level-won panel waiting for the won screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "board/level_config.h"
#include "core/game_clock.h"
#include "core/localisation.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/scene/label.h"
#include "eng/scene/scene.h"
#include "events/boards/layer_dream_dash.h"
#include "events/boards/layer_dream_dash_help.h"
#include "events/boards/layer_dream_dash_levels.h"
#include "events/boards/layer_piggy_bank.h"
#include "events/boards/layer_sale_dream_dash.h"
#include "events/boards/node_event_timer.h"
#include "harness.h"

namespace {

using qb::LayerDreamDash;

// Puts the player in the middle of a running event, past its opening seconds, with a gift window
// open and 300 seconds of it left. Tests that need other values store them after this call.
void startEvent() {
    qb::LevelConfig::setCurrentLevel(60);
    LayerDreamDash::reset();
    // Both ends have to be stored after reset, which writes its own values for them.
    eng::KeyValueStore::getInstance()->setDoubleForKey("dream_endTime", qb::getGameSeconds() + 400000);
    eng::KeyValueStore::getInstance()->setDoubleForKey("giftTime_endTime", qb::getGameSeconds() + 300);
    qb::setStoredInt("intervalTime", qb::getGameSeconds());
    // No banner unless a test asks for one.
    qb::setStoredInt("intervalFlyTime", qb::getGameSeconds());
}

// Visits the node itself and then everything below it, including children of labels. Hidden labels
// are visited too, since visibility is not asked.
void eachLabel(eng::Node* node, const std::function<void(const eng::Label*)>& f) {
    if (const auto* label = dynamic_cast<const eng::Label*>(node)) f(label);
    for (eng::Node* child : node->getChildren()) eachLabel(child, f);
}

// The words a label shows that no text of the table accounts for (numbers, times and signs aside).
std::string wordsNotFromTable(std::string text) {
    std::vector<std::string> entries;
    for (int id = 0; id < qb::kTextIdCount; ++id) {
        // Texts of one character are left out because erasing a single letter everywhere would
        // hide parts of unknown words. An empty text must stay out as well: find would report it
        // at every turn while erase removed nothing, and the loop below would not end.
        if (qb::getStringById(id).size() > 1) entries.push_back(qb::getStringById(id));
    }
    // Longest first, so a text is not cut by a shorter one inside it.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.size() > b.size(); });
    for (const std::string& e : entries) {
        // Searches from the start after each cut, so a repeated text is removed every time it
        // occurs.
        for (size_t at = text.find(e); at != std::string::npos; at = text.find(e)) text.erase(at, e.size());
    }
    // The letters that only mark numbers: the days of a countdown ("3d"), the bonus pot's "+1,5k" and
    // "x6" amounts.
    auto digit = [&](size_t i) {
        // Returns false past the end, so the callers may ask for i + 1 on the last character. The
        // cast matters because isdigit is undefined for the negative values that bytes of accented
        // letters can have.
        return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
    };
    auto word = [&](size_t i) {
        return i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_');
    };
    std::string words;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!std::isalpha(static_cast<unsigned char>(c))) continue;
        // Only a letter that directly follows a digit and ends its word is a unit: the d of "3d"
        // is dropped, while "3days" still reports "days".
        const bool unit = (c == 'd' || c == 'k') && i > 0 && digit(i - 1) && !word(i + 1);
        // The x has to start its word and stand before a digit: "x6" is dropped, but the x of
        // "box6" is kept as part of a word.
        const bool times = (c == 'x' || c == 'X') && (i == 0 || !word(i - 1)) && digit(i + 1);
        if (!unit && !times) words += c;
    }
    return words;
}

void expectEveryTextFromTable(eng::Node* screen, const char* what) {
    // Counts labels with text, so a screen that came up blank fails instead of passing for want of
    // anything to check.
    int texts = 0;
    eachLabel(screen, [&](const eng::Label* label) {
        if (label->getString().empty()) return;
        ++texts;
        EXPECT_EQ(wordsNotFromTable(label->getString()), "") << what << ": \"" << label->getString() << "\"";
    });
    EXPECT_GT(texts, 2) << what;
}

TEST(DreamDashScreens, EveryWordComesFromTheTextTable) {
    qbtest::Harness harness;
    startEvent();
    qb::setStoredInt("dice_count", 0);
    // Loaded before any screen is made, because the list of known texts is built from this table.
    ASSERT_TRUE(qb::loadLanguageTable());
    ASSERT_FALSE(qb::getStringById(550).empty()) << "the event's texts are in the table";
    // Holds functions rather than finished screens, so each one is created only when its turn
    // comes and the one before has been removed.
    const std::vector<std::pair<const char*, std::function<eng::Node*()>>> screens = {
        {"board", [] { return LayerDreamDash::create(); }},
        {"map", [] { return qb::LayerDreamDashLevels::create(); }},
        {"shop", [] { return qb::LayerSaleDreamDash::create(); }},
        {"help", [] { return qb::LayerDreamDashHelp::create(); }},
        {"piggy", [] { return qb::LayerPiggyBank::create(); }},
    };
    for (const auto& [what, make] : screens) {
        eng::Node* screen = make();
        ASSERT_NE(screen, nullptr) << what;
        harness.scene()->addChild(screen);
        // Lets the screen run for a while first, so texts set during its opening are checked too.
        harness.step(1.5);
        expectEveryTextFromTable(screen, what);
        screen->removeFromParent();
    }
}

TEST(DreamDashScreens, PiggyPopupCountsDownOnTheEventTimer) {
    qbtest::Harness harness;
    qb::LevelConfig::setCurrentLevel(30);
    qb::LayerPiggyBank::reset();
    auto* popup = qb::LayerPiggyBank::create();
    harness.scene()->addChild(popup);
    harness.frames(1);
    std::vector<const qb::NodeEventTimer*> timers;
    // A std::function rather than a plain lambda, because it has to call itself by name.
    std::function<void(eng::Node*)> find = [&](eng::Node* n) {
        if (const auto* t = dynamic_cast<const qb::NodeEventTimer*>(n)) timers.push_back(t);
        for (eng::Node* c : n->getChildren()) find(c);
    };
    find(popup);
    // Stops the test here if there is not exactly one timer, since the lines below use the first
    // entry.
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0]->timeText()->getString(), qb::formatDuration(qb::LayerPiggyBank::getTimeLeft()));
    harness.step(2.0);
    // The expected text is worked out again from the time left now, so the label has to keep up
    // with the countdown and not just start correctly.
    EXPECT_EQ(timers[0]->timeText()->getString(), qb::formatDuration(qb::LayerPiggyBank::getTimeLeft()));
}

// The hint needs a die to throw and fewer than three earlier throws: 2 still shows it, 3 does not.
// The hand comes with the hint only while the guide has not been seen.
TEST(DreamDashScreens, ThrowHintShowsForTheFirstThrowsOnly) {
    struct Case {
        int throwsBefore;
        bool guideSeen;
        int dice;
        bool hint;
        bool hand;
    };
    for (const Case& c : {Case{0, false, 3, true, true}, Case{2, true, 3, true, false},
                          Case{3, true, 3, false, false}, Case{0, false, 0, false, false}}) {
        // Each row starts over with its own harness, so the throw made in one row does not count
        // in the next.
        qbtest::Harness harness;
        startEvent();
        qb::setStoredInt("showDiceGuideTimes", c.throwsBefore);
        qb::setStoredBool("showDreamDashGuide", c.guideSeen);
        qb::setStoredInt("dice_count", c.dice);
        // The reference keeps the board alive for the checks, whatever the scene does with its
        // own.
        eng::RefPtr<LayerDreamDash> board(LayerDreamDash::create());
        harness.scene()->addChild(board.get());
        harness.frames(1);
        EXPECT_FALSE(board->getThrowHint()->isVisible()) << "it waits a moment";
        harness.step(1.2);
        EXPECT_EQ(board->getThrowHint()->isVisible(), c.hint) << c.throwsBefore << " throws, " << c.dice;
        EXPECT_EQ(board->getPointingHand()->isVisible(), c.hand) << c.throwsBefore << " throws";
        // The row without dice has nothing to throw, so it ends with the checks above.
        if (c.dice > 0) {
            board->press(LayerDreamDash::kTagThrow);
            harness.frames(1);
            EXPECT_FALSE(board->getThrowHint()->isVisible()) << "a throw hides it";
            EXPECT_FALSE(board->getPointingHand()->isVisible());
        }
    }
}

TEST(DreamDashScreens, FirstThrowOfAllTimeEndsWithItsHint) {
    qbtest::Harness harness;
    startEvent();
    // Marks the throw below as the player's first. These flags have to be stored after startEvent
    // and before the board is created.
    qb::setStoredBool("firstDashTool", false);
    qb::setStoredBool("initDeamData", false);
    eng::RefPtr<LayerDreamDash> board(LayerDreamDash::create());
    harness.scene()->addChild(board.get());
    harness.frames(1);
    board->press(LayerDreamDash::kTagThrow);
    harness.step(5.0);
    // Reset put the token on square 0, and the test expects exactly 6, so this throw cannot be
    // left to chance.
    EXPECT_EQ(board->tokenSquare(), 6);
    EXPECT_TRUE(board->getFirstThrowHint()->isVisible()) << "after the coin pile of square 6 arrived";
    // Twelve seconds after the throw in all, with no press in between to close the hint.
    harness.step(7.0);
    EXPECT_FALSE(board->getFirstThrowHint()->isVisible()) << "it goes by itself";
}

TEST(DreamDashScreens, DecorationGrowsWithTheTiersPaid) {
    // Covers every count the model can report, as it reads at most 2 paid tiers; the names run one
    // ahead, from tree_1 for none paid to tree_3 for two.
    for (int paid = 0; paid <= 2; ++paid) {
        qbtest::Harness harness;
        startEvent();
        // Stored before the board is created, so this checks the decoration chosen on opening
        // rather than a change during play.
        qb::setStoredInt("show_reward_times", paid);
        eng::RefPtr<LayerDreamDash> board(LayerDreamDash::create());
        harness.scene()->addChild(board.get());
        harness.frames(1);
        ASSERT_NE(board->getDecoration(), nullptr);
        EXPECT_EQ(board->getDecoration()->getName(), "tree_" + std::to_string(paid + 1));
    }
}

TEST(DreamDashScreens, AirplaneBannerFliesAtMostEveryHalfHourWithoutARecentPurchase) {
    struct Case {
        int sinceBuy;
        int sinceFly;
        bool flies;
    };
    // Both limits count as reached on the exact second: 86400 since the purchase and 1800 since
    // the last flight. The other two rows miss one limit by a second while the other is well met,
    // so each limit is shown to block on its own.
    for (const Case& c : {Case{86400, 1800, true}, Case{86399, 5000, false}, Case{90000, 1799, false}}) {
        qbtest::Harness harness;
        startEvent();
        const int now = qb::getGameSeconds();
        qb::setStoredInt("intervalFirstBuyTime", now - c.sinceBuy);
        // Replaces the current time that startEvent stored to keep the banner away.
        qb::setStoredInt("intervalFlyTime", now - c.sinceFly);
        eng::RefPtr<LayerDreamDash> board(LayerDreamDash::create());
        harness.scene()->addChild(board.get());
        harness.frames(1);
        EXPECT_EQ(board->getBanner() != nullptr, c.flies) << c.sinceBuy << " / " << c.sinceFly;
        // A flight stores its start time, which begins the next half hour; a refused one must
        // leave the old time, or the wait would start again at each opening.
        EXPECT_EQ(qb::getStoredInt("intervalFlyTime", 0), c.flies ? now : now - c.sinceFly);
        if (c.flies) {
            // Long enough for the banner to cross; after that the board must give back null rather
            // than a pointer to a removed node.
            harness.step(6.0);
            EXPECT_EQ(board->getBanner(), nullptr) << "gone once it has flown by";
        }
    }
}

}  // namespace
