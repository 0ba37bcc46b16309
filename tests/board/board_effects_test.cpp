// Board effects: definitions are read once per board, and many pops share one pop sound.
#include "eng/scene/particle_system.h"
#include "resolve_fixture.h"

namespace {

using boardtest::Level;
using boardtest::ResolveTest;
using qb::BubbleBoardLayer;

class BoardEffectsTest : public ResolveTest {};

TEST_F(BoardEffectsTest, ALookupReadsAllItsFilesOnceAndThenOnlyCopies) {
    Level level;
    level.row(0, 1);
    BubbleBoardLayer* board = start(level);
    const int before = board->getDefinitionFilesRead();
    const eng::ValueMap first = board->getShotTrailPlist(2);
    EXPECT_EQ(board->getDefinitionFilesRead(), before + 5);
    EXPECT_FALSE(first.empty());
    for (int i = 0; i < 5; ++i) board->getShotTrailPlist(i);
    EXPECT_EQ(board->getDefinitionFilesRead(), before + 5);
    // Every colour has a definition that emits.
    for (int colour = 1; colour <= 8; ++colour) {
        SCOPED_TRACE(colour);
        EXPECT_FALSE(board->getColourPopPlist(colour).empty());
    }
    EXPECT_EQ(board->getDefinitionFilesRead(), before + 13);
}

TEST_F(BoardEffectsTest, ManyPopsInOneFramePlayThePopSoundOnce) {
    Level level;
    level.row(0, 1).row(1, 2);
    BubbleBoardLayer* board = start(level);
    const int sounds = board->getPopSoundsPlayed();
    const size_t children = board->getChildrenCount();
    for (int c = 0; c < 8; ++c) board->showPopParticles(board->bubbleAt(1, c), true);
    EXPECT_EQ(board->getPopSoundsPlayed(), sounds + 1);
    // Each pop still shows its own effect.
    EXPECT_EQ(board->getChildrenCount(), children + 8);
    harness.step(0.06);
    board->showPopParticles(board->bubbleAt(0, 0), true);
    EXPECT_EQ(board->getPopSoundsPlayed(), sounds + 2);
}

}  // namespace
