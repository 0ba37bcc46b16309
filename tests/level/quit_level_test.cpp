/*
 * Opens the popups and notices around leaving a level on a test scene, taps their buttons and
 * checks what follows: events posted, screens added, lives and the home scene's entry type. A
 * typical test puts a popup on the harness scene, steps time past its opening, taps a panel child
 * by entry number and reads the result. The plain quit popup and its confirmation have a fixture
 * each, the second built on the first. Progress counters are static members, so a test sets them
 * before it opens the popup that lists them.
 */
#include <gtest/gtest.h>

#include "core/layer_lives.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/text.h"
#include "level/layer_confirm_quit_level.h"
#include "level/layer_level_coins_info.h"
#include "level/layer_level_notice.h"
#include "level/layer_lose.h"
#include "level/layer_only5_moves.h"
#include "level/layer_out_of_moves.h"
#include "level/layer_quit_level.h"
#include "level_screens_fixture.h"

namespace {

using qb::LayerQuitLevel;

// Starts on level 1; a test that needs another level sets it again before it opens anything, as
// the row order test does with 30.
class QuitLevelTest : public leveltest::LevelScreenTest {
  protected:
    QuitLevelTest() { qb::LevelConfig::setCurrentLevel(1); }
    // The running level's board, whose shots tell a quit mid-level from one out of shots.
    qb::BubbleBoardLayer* addBoard() {
        qb::BubbleBoardLayer* board = qb::BubbleBoardLayer::create();
        EXPECT_NE(board, nullptr);
        harness_.scene()->addChild(board, 1);
        return board;
    }
    LayerQuitLevel* open() {
        LayerQuitLevel* popup = LayerQuitLevel::create();
        harness_.scene()->addChild(popup, 0, LayerQuitLevel::kName);
        // Lets the opening run before the popup is handed over, since callers tap its buttons at
        // once.
        harness_.step(0.5);
        return popup;
    }
};

TEST_F(QuitLevelTest, LeavingBeforeAShotGoesHomeFreeAfterOneItIsALoss) {
    for (bool played : {false, true}) {
        harness_.scene()->removeAllChildren();
        // Put back in each pass, so the played pass can show that a loss leaves the entry type
        // alone.
        qb::SceneHome::fromType = qb::kEnterFromLaunch;
        qb::BubbleBoardLayer::hasPlayed = played;
        // Each call starts a fresh count, which the returned pointer keeps up to date: the second
        // pass expects 0 for home although the first pass posted once.
        int* home = countPosts("go_to_level");
        int* lose = countPosts("show_lose");
        LayerQuitLevel* popup = open();
        harness_.tap(popup->getPanelChild(LayerQuitLevel::kEntryLeave));
        harness_.tap(popup->getPanelChild(LayerQuitLevel::kEntryLeave));  // ignored while it closes
        EXPECT_EQ(*home, played ? 0 : 1);
        EXPECT_EQ(*lose, played ? 1 : 0) << "one lost screen, so one life";
        EXPECT_EQ(qb::SceneHome::fromType, played ? qb::kEnterFromLaunch : qb::kEnterFromLevelLeft);
        EXPECT_EQ(qb::LayerLives::getLives(), qb::LayerLives::kMaxLives) << "the popup itself takes no life";
    }
}

TEST_F(QuitLevelTest, StayAndCloseOnlyClose) {
    for (int entry : {LayerQuitLevel::kEntryStay, qb::PopupLayer::kEntryClose}) {
        int* home = countPosts("go_to_level");
        int* lose = countPosts("show_lose");
        LayerQuitLevel* popup = open();
        harness_.tap(popup->getPanelChild(entry));
        EXPECT_TRUE(popup->isClosing());
        harness_.step(0.4);
        EXPECT_EQ(harness_.scene()->getChildByName(LayerQuitLevel::kName), nullptr);
        EXPECT_EQ(*home + *lose, 0);
    }
}

TEST_F(QuitLevelTest, NoticesRemoveThemselvesOnTime) {
    struct Case {
        eng::Node* (*create)();
        double lifetime;
    };
    const Case cases[] = {
        {[]() -> eng::Node* { return qb::LayerLevelNotice::create(); }, qb::LayerLevelNotice::kLifetime},
        {[]() -> eng::Node* { return qb::LayerOnly5Moves::create(); }, qb::LayerOnly5Moves::kLifetime}};
    for (const Case& c : cases) {
        // Holds a reference of the test's own, so the notice can still be asked for its parent
        // after it has left the scene.
        eng::RefPtr<eng::Node> notice(c.create());
        harness_.scene()->addChild(notice.get(), 20000);
        // The two steps close in on the lifetime: still there 0.1 s before its end, gone 0.1 s
        // after it.
        harness_.step(c.lifetime - 0.1);
        EXPECT_EQ(notice->getParent(), harness_.scene());
        harness_.step(0.2);
        EXPECT_EQ(notice->getParent(), nullptr);
    }
    // Counted over both notices together, so just one of them plays it, once.
    EXPECT_EQ(countSound("yk_ter_pocket"), 1);
}

TEST_F(QuitLevelTest, TheLevelCoinsInfoOnlyExplains) {
    for (int entry : {qb::PopupLayer::kEntryAction, qb::PopupLayer::kEntryClose}) {
        qb::LayerLevelCoinsInfo* info = qb::LayerLevelCoinsInfo::create();
        harness_.scene()->addChild(info);
        harness_.step(0.5);
        auto* message =
            dynamic_cast<eng::ui::Text*>(info->getPanelChild(qb::LayerLevelCoinsInfo::kEntryMessage));
        ASSERT_NE(message, nullptr);
        EXPECT_NE(message->getString().find('\n'), std::string::npos) << "two lines";
        harness_.tap(info->getPanelChild(entry));
        EXPECT_TRUE(info->isClosing());
    }
}

using qb::LayerConfirmQuitLevel;
using qb::LayerLose;

TEST_F(QuitLevelTest, QuestProgressOrAnyTicketCountsAsCollectedButStarsDoNot) {
    int* counters[] = {&qb::ItemQuestIcon::tempCount,         &qb::NodeMagicPairTicket::count,
                       &qb::NodeMiniCupTicket::count,         &qb::NodeWishWheelTicket::count,
                       &qb::NodeTreasureExpressTicket::count, &qb::NodeMergeTicket::count};
    // Stays at 3 throughout, so the false below shows that stars alone do not count.
    qb::ItemStarMeter::starsCount = 3;
    EXPECT_FALSE(LayerConfirmQuitLevel::hasCollectedInLevel());
    // One counter at a time: each goes back to 0 before the next is set, so a counter that was not
    // looked at could not hide behind another.
    for (int* counter : counters) {
        *counter = 1;
        EXPECT_TRUE(LayerConfirmQuitLevel::hasCollectedInLevel());
        *counter = 0;
    }
}

class ConfirmQuitTest : public QuitLevelTest {
  protected:
    // Hides the base fixture's open(); the plain quit popup is reached here as
    // QuitLevelTest::open().
    LayerConfirmQuitLevel* open() {
        LayerConfirmQuitLevel* popup = LayerConfirmQuitLevel::create();
        harness_.scene()->addChild(popup, 10, LayerConfirmQuitLevel::kName);
        harness_.step(2.3);  // its opening runs 135 frames
        return popup;
    }
    std::vector<eng::Node*> rows(LayerConfirmQuitLevel* popup) {
        std::vector<eng::Node*> found;
        for (eng::Node* node : popup->getPanelChild(LayerConfirmQuitLevel::kEntryRows)->getChildren()) {
            // rfind with position 0 can match at the start only, so this is a prefix test.
            // RowEffect shares the prefix but is left out of the count; the rest keep their child
            // order, which the tests index.
            if (node->getName().rfind("Row", 0) == 0 && node->getName() != "RowEffect") found.push_back(node);
        }
        return found;
    }
    // Counts direct children of the scene, because looking up by name yields one node and would
    // not show a duplicate.
    int countChildren(const std::string& name) {
        int n = 0;
        for (eng::Node* node : harness_.scene()->getChildren()) n += node->getName() == name;
        return n;
    }
};

TEST_F(ConfirmQuitTest, ListsWhatWouldBeLostInOrderAroundTheCentre) {
    qb::setStoredInt("quest_type", 1);
    qb::LevelConfig::setCurrentLevel(30);
    qb::ItemQuestIcon::tempCount = 3;
    qb::NodeWishWheelTicket::count = 2;
    LayerConfirmQuitLevel* popup = open();
    std::vector<eng::Node*> shown = rows(popup);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->getName(), "RowQuest");
    EXPECT_EQ(shown[1]->getName(), "RowWishWheel");
    // Rows stand 180 apart around x 288: two give 288 - 90 = 198 and 288 + 90 = 378, and a single
    // one stands at 288 itself.
    EXPECT_FLOAT_EQ(shown[0]->getPositionX(), 198);
    EXPECT_FLOAT_EQ(shown[1]->getPositionX(), 378);
    EXPECT_FLOAT_EQ(shown[0]->getPositionY(), 133);
    EXPECT_EQ(dynamic_cast<eng::ui::Text*>(qb::textChild(shown[0]))->getString(), "x3");
    EXPECT_EQ(dynamic_cast<eng::ui::Text*>(qb::textChild(shown[1]))->getString(), "x2");
    // Quest colour 2 in the skin of level 30: (30 / 7 + 5) mod 17 = 9.
    EXPECT_EQ(LayerConfirmQuitLevel::questPictureFrame(), "sin_proje_noisy2_9.png");
    auto* picture =
        dynamic_cast<eng::Sprite*>(qb::childByEntry(shown[0], LayerConfirmQuitLevel::kEntryRowPicture));
    EXPECT_EQ(picture->getSpriteFrame()->getName(), "sin_proje_noisy2_9.png");
}

TEST_F(ConfirmQuitTest, TheStarsOfTheLevelHaveARowToo) {
    // Stars are listed although they do not count as collected; here the merge ticket is what
    // counts.
    qb::ItemStarMeter::starsCount = 2;
    qb::NodeMergeTicket::count = 1;
    std::vector<eng::Node*> shown = rows(open());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->getName(), "RowStars");
    EXPECT_EQ(shown[1]->getName(), "RowMerge");
}

// Mini-cup tickets count as collected, so the confirmation they open lists them: it never opens
// empty.
TEST_F(ConfirmQuitTest, MiniCupTicketsHaveARowOfTheirOwn) {
    qb::NodeMiniCupTicket::count = 4;
    ASSERT_TRUE(LayerConfirmQuitLevel::hasCollectedInLevel());
    std::vector<eng::Node*> shown = rows(open());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getName(), "RowMiniCup");
    EXPECT_EQ(dynamic_cast<eng::ui::Text*>(qb::textChild(shown[0]))->getString(), "x4");
    EXPECT_FLOAT_EQ(shown[0]->getPositionX(), 288);
}

TEST_F(ConfirmQuitTest, ContinueGoesBackToOneOutOfMovesOffer) {
    const std::string offerName = qb::getNameTableEntry(qb::LayerOutOfMoves::kNameEntry);
    for (bool offerOpen : {false, true}) {
        harness_.scene()->removeAllChildren();
        if (offerOpen) harness_.scene()->addChild(qb::LayerOutOfMoves::create(), 10, offerName);
        LayerConfirmQuitLevel* popup = open();
        harness_.tap(popup->getPanelChild(LayerConfirmQuitLevel::kEntryContinue));
        EXPECT_TRUE(popup->isClosing());
        // One in both passes: an offer already open is not doubled, and a missing one is created.
        EXPECT_EQ(countChildren(offerName), 1) << (offerOpen ? "one was open" : "none was open");
        EXPECT_EQ(countChildren(LayerLose::kName), 0);
    }
}

TEST_F(ConfirmQuitTest, GivingUpShowsOneLostScreenAndTakesOneLife) {
    LayerConfirmQuitLevel* popup = open();
    harness_.tap(popup->getPanelChild(LayerConfirmQuitLevel::kEntryLeave));
    // The second tap must do nothing, or there would be a second lost screen and a second life
    // gone.
    harness_.tap(popup->getPanelChild(LayerConfirmQuitLevel::kEntryLeave));
    EXPECT_EQ(countChildren(LayerLose::kName), 1);
    EXPECT_EQ(harness_.scene()->getChildByName(LayerLose::kName)->getLocalZOrder(),
              LayerConfirmQuitLevel::kLoseZOrder);
    // Unlike the plain popup, which posts show_lose and leaves the lives alone, giving up here
    // costs the life.
    EXPECT_EQ(qb::LayerLives::getLives(), qb::LayerLives::kMaxLives - 1);
}

// Staying on either quit popup (its stay or continue button, or its X): mid-level (shots left) it
// resumes the level; out of shots it brings the offer back, since the level cannot go on without
// it. Neither gives the level up.
TEST_F(ConfirmQuitTest, StayingResumesMidLevelAndReturnsToTheOfferOutOfShots) {
    struct Case {
        bool confirmation;
        int shots;
        int entry;
        // Whether an out-of-moves offer must be on the scene afterwards; in the table it is true
        // exactly when shots is 0.
        bool offer;
    };
    const Case cases[] = {{true, 12, LayerConfirmQuitLevel::kEntryContinue, false},
                          {true, 12, qb::PopupLayer::kEntryClose, false},
                          {true, 0, LayerConfirmQuitLevel::kEntryContinue, true},
                          {true, 0, qb::PopupLayer::kEntryClose, true},
                          {false, 9, LayerQuitLevel::kEntryStay, false},
                          {false, 9, qb::PopupLayer::kEntryClose, false},
                          {false, 0, LayerQuitLevel::kEntryStay, true},
                          {false, 0, qb::PopupLayer::kEntryClose, true}};
    const std::string offerName = qb::getNameTableEntry(qb::LayerOutOfMoves::kNameEntry);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.confirmation ? "confirmation, " : "quit popup, ") +
                     std::to_string(c.shots) + " shots, entry " + std::to_string(c.entry));
        harness_.scene()->removeAllChildren();
        // Set before the popup opens. The shot count is all that differs between, for instance,
        // the first and third case, so it alone decides whether the offer returns.
        addBoard()->setRemainingBubbleCount(c.shots);
        // The two popup classes are different pointer types, so one branch is cast to their common
        // base for the conditional to compile.
        qb::PopupLayer* popup = c.confirmation ? static_cast<qb::PopupLayer*>(open()) : QuitLevelTest::open();
        harness_.tap(popup->getPanelChild(c.entry));
        harness_.step(0.5);
        EXPECT_EQ(countChildren(LayerConfirmQuitLevel::kName) + countChildren(LayerQuitLevel::kName), 0);
        EXPECT_EQ(countChildren(offerName), c.offer ? 1 : 0);
        EXPECT_EQ(countChildren(LayerLose::kName), 0);
    }
    // Checked once after all eight cases, since a life taken in one of them would still show here.
    EXPECT_EQ(qb::LayerLives::getLives(), qb::LayerLives::kMaxLives);
}

}  // namespace
