// Board effects: definitions are read once per board, and many pops share one pop sound.
#include "board/specials/board_effects.h"

#include "eng/scene/particle_system.h"
#include "resolve_fixture.h"

namespace {

using boardtest::Level;
using boardtest::ResolveTest;
using qb::BubbleBoardLayer;

// Compares counters of one board's effects part before and after a few calls: definition files
// read, pop sounds played and child nodes added. The tests work with differences, so whatever
// building the board already read or played does not disturb them. The fixture adds nothing to
// ResolveTest, whose start(level) and harness supply the running board.
class BoardEffectsTest : public ResolveTest {};

TEST_F(BoardEffectsTest, ALookupReadsAllItsFilesOnceAndThenOnlyCopies) {
    Level level;
    level.row(0, 1);
    BubbleBoardLayer* board = start(level);
    const int before = board->part<qb::BoardEffects>()->getDefinitionFilesRead();
    const eng::ValueMap first = board->part<qb::BoardEffects>()->getShotTrailPlist(2);
    // One trail is asked for, yet five files are read: the first lookup loads the whole trail set,
    // so the five lookups below add nothing.
    EXPECT_EQ(board->part<qb::BoardEffects>()->getDefinitionFilesRead(), before + 5);
    EXPECT_FALSE(first.empty());
    for (int i = 0; i < 5; ++i) board->part<qb::BoardEffects>()->getShotTrailPlist(i);
    EXPECT_EQ(board->part<qb::BoardEffects>()->getDefinitionFilesRead(), before + 5);
    // Every colour has a definition that emits.
    for (int colour = 1; colour <= 8; ++colour) {
        SCOPED_TRACE(colour);
        EXPECT_FALSE(board->part<qb::BoardEffects>()->getColourPopPlist(colour).empty());
    }
    // 5 trail files plus 8 for the colour pops make 13.
    EXPECT_EQ(board->part<qb::BoardEffects>()->getDefinitionFilesRead(), before + 13);
}

TEST_F(BoardEffectsTest, ManyPopsInOneFramePlayThePopSoundOnce) {
    Level level;
    level.row(0, 1).row(1, 2);
    BubbleBoardLayer* board = start(level);
    const int sounds = board->part<qb::BoardEffects>()->getPopSoundsPlayed();
    const size_t children = board->getChildrenCount();
    for (int c = 0; c < 8; ++c)
        board->part<qb::BoardEffects>()->showPopParticles(board->bubbleAt(1, c), true);
    EXPECT_EQ(board->part<qb::BoardEffects>()->getPopSoundsPlayed(), sounds + 1);
    // Each pop still shows its own effect.
    EXPECT_EQ(board->getChildrenCount(), children + 8);
    // Lets enough time pass for the sound to play again; in the same frame the next pop would be
    // silent like the last seven above.
    harness.step(0.06);
    board->part<qb::BoardEffects>()->showPopParticles(board->bubbleAt(0, 0), true);
    EXPECT_EQ(board->part<qb::BoardEffects>()->getPopSoundsPlayed(), sounds + 2);
}

}  // namespace
