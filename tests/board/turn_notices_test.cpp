// What the turn's end shows besides the cells: the one-target-left notice, the milestone combo's
// board-wide effect, the light of a won level, the shot targets' tokens and the fly-in of extra shots.
#include <string>

#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "eng/scene/sprite.h"
#include "eng/skeleton/skeleton_animation.h"
#include "formats/name_table.h"
#include "resolve_fixture.h"

namespace {

using boardtest::Level;
using boardtest::ResolveTest;
using qb::BubbleBoardLayer;

// The cast is unchecked, so it holds only for a board whose real type is BoardLayerImpl.
qb::BoardLayerImpl* impl(BubbleBoardLayer* board) { return static_cast<qb::BoardLayerImpl*>(board); }

// The board's direct children showing this sprite frame.
int spritesOf(BubbleBoardLayer* board, const std::string& frame) {
    int n = 0;
    for (eng::Node* child : board->getChildren()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(child);
        // For a child that is not a sprite the cast gives null, and && stops before getFrameName()
        // is called on it. The bool then adds 0 or 1.
        n += sprite && sprite->getFrameName() == frame;
    }
    return n;
}

class TurnNoticesTest : public ResolveTest {};

TEST_F(TurnNoticesTest, TheOneTargetLeftNoticeShowsOnceWhenOneTargetIsLeftAndGoesAfterItsTimeline) {
    Level level;
    // The two cells ending in 52 match the header's count of 2. The one at (1, 4) shares its value
    // 2 with (1, 5) and (1, 6), so the landing at (1, 6) takes it along and leaves the target at
    // (1, 1).
    level.header(qb::kHeaderRescueTargets, 2)
        .row(0, 1)
        .cell(1, 1, 3, 0, 52)
        .cell(1, 4, 2, 0, 52)
        .cell(1, 5, 2)
        .cell(1, 6, 2);
    BubbleBoardLayer* board = start(level);
    board->setRemainingBubbleCount(10);
    const std::string name = qb::getNameTableEntry(2155);
    // A turn that ends with both targets in place comes first, so a notice shown at just any
    // turn's end would fail here.
    board->endTurn(0);
    harness.step(0.3);
    EXPECT_EQ(board->getChildByName(name), nullptr) << "two targets left";

    land(board, 1, 6);
    harness.step(0.5);
    eng::Node* notice = board->getChildByName(name);
    ASSERT_NE(notice, nullptr);
    eng::Node* holder = notice->getChildByName(qb::getNameTableEntry(356));
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder->getChildByName("Text"), nullptr);
    // It stays for its timeline's 92 frames.
    harness.step(1.0);
    // At 60 frames a second, 92 frames last 1.53 s. The notice was up by the end of the 0.5 s
    // step, so after 1.0 + 0.6 s more it is at least 1.6 s old and must be gone.
    EXPECT_NE(board->getChildByName(name), nullptr);
    harness.step(0.6);
    EXPECT_EQ(board->getChildByName(name), nullptr);

    // Another turn with the one target still there shows nothing more.
    land(board, 1, 1);
    harness.step(0.5);
    EXPECT_EQ(board->getChildByName(name), nullptr);
}

TEST_F(TurnNoticesTest, TheMilestoneOverlayPlaysOverTheBoardAndGoes) {
    Level level;
    level.header(qb::kHeaderRescueTargets, 0).row(0, 1).cell(1, 4, 2);
    BubbleBoardLayer* board = start(level);
    const std::string name = qb::getNameTableEntry(2134);
    // The overlay is started directly, so no combo has to be built up. It must be a child as soon
    // as the call returns, since no frame is stepped before the check.
    board->playBoardOverlayAnimation();
    ASSERT_NE(board->getChildByName(name), nullptr);
    harness.step(1.6);
    EXPECT_EQ(board->getChildByName(name), nullptr);
}

TEST_F(TurnNoticesTest, TheWinLightPlaysOnceTheLevelIsWon) {
    Level level;
    // The whole level is one run of three cells of value 2, so the landing at (0, 6) clears it.
    // With no rescue targets asked for, that wins.
    level.header(qb::kHeaderRescueTargets, 0).cell(0, 4, 2).cell(0, 5, 2).cell(0, 6, 2);
    BubbleBoardLayer* board = start(level);
    board->setRemainingBubbleCount(5);
    eng::SkeletonAnimation* light = impl(board)->getWinLight();
    ASSERT_NE(light, nullptr);
    EXPECT_FALSE(light->isVisible());
    land(board, 0, 6);
    harness.step(0.5);
    ASSERT_TRUE(board->isLevelWon());
    EXPECT_TRUE(light->isVisible());
    // Being visible is not enough: track 0 must also hold an animation, or the light would show
    // without moving.
    EXPECT_NE(light->getCurrent(0), nullptr);
}

TEST_F(TurnNoticesTest, ExtraShotsFlyInOneByOneAndEachCountsOnArrival) {
    Level level;
    level.header(qb::kHeaderRescueTargets, 0).row(0, 1).cell(1, 4, 2);
    BubbleBoardLayer* board = start(level);
    board->setRemainingBubbleCount(0);
    // Taken before the fly-in adds its sprites, so that one left behind shows as a difference at
    // the end.
    const int before = static_cast<int>(board->getChildren().size());
    board->addExtraBubbles(3);
    // Shot i lands on the counter 1.2 + 0.2 i s from now.
    harness.step(1.15);
    EXPECT_EQ(board->getRemainingBubbleCount(), 0);
    // The three arrivals fall at 1.2, 1.4 and 1.6 s, and the samples at 1.15, 1.25, 1.45 and 1.65
    // s, so exactly one shot arrives between two neighbouring samples.
    harness.step(0.1);
    EXPECT_EQ(board->getRemainingBubbleCount(), 1);
    harness.step(0.2);
    EXPECT_EQ(board->getRemainingBubbleCount(), 2);
    harness.step(0.2);
    EXPECT_EQ(board->getRemainingBubbleCount(), 3);
    harness.step(1.0);
    // The sprites of the fly-in are gone.
    EXPECT_EQ(static_cast<int>(board->getChildren().size()), before);
}

TEST_F(TurnNoticesTest, ShotTargetsFlyTheirTokenAndChangeTheShotsOnArrival) {
    struct Case {
        int overlay;
        const char* token;
        int change;
    };
    // Overlay 16 gives two shots and overlay 15 takes two away.
    const Case cases[] = {{16, "Vor_disea_russia.png", 2}, {15, "Sha_destr_tailor.png", -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overlay);
        Level level;
        level.header(qb::kHeaderRescueTargets, 0)
            .row(0, 1)
            .cell(1, 4, 2, 0, c.overlay)
            .cell(1, 5, 2)
            .cell(1, 6, 2)
            .cell(1, 0, 3);
        BubbleBoardLayer* board = start(level);
        board->setRemainingBubbleCount(6);
        land(board, 1, 6);
        // Read after the landing, so that whatever the landing itself does to the count is already
        // in the base.
        const int shots = board->getRemainingBubbleCount();
        EXPECT_EQ(spritesOf(board, c.token), 1);
        EXPECT_EQ(board->bubbleAt(1, 4), nullptr);
        // It shows, waits, travels to the counter and shrinks; the count changes at its end.
        const eng::Vec2 from = board->cellToPosition(1, 4);
        // The fixed parts add up to 1.06 s and the travel takes 1 ms per unit of distance: 800
        // units would make 1.86 s. The samples lie 0.1 s before and 0.1 s after the end.
        const double flight = 0.2 + 0.5 + 2 * 0.03 + from.distance(board->getShooterPosition()) * 0.001 + 0.3;
        harness.step(flight - 0.1);
        EXPECT_EQ(board->getRemainingBubbleCount(), shots);
        harness.step(0.2);
        EXPECT_EQ(board->getRemainingBubbleCount(), shots + c.change);
        EXPECT_EQ(spritesOf(board, c.token), 0);
        // Both cases share one harness, so the first board leaves the scene before the next is
        // started.
        board->removeFromParent();
    }
}

}  // namespace
