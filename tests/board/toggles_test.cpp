// The per-turn toggles: covers open and close, spikes, ghosts and cages swap, question marks walk
// their colour cycle; on gear levels the ghosts, cages and question marks change once, after the gears.
#include <functional>

#include "board/board_layer_impl.h"
#include "board/specials/cover_part.h"
#include "board/specials/toggle_part.h"
#include "resolve_fixture.h"

namespace {

using boardtest::Level;
using boardtest::ResolveTest;
using qb::Bubble;
using qb::BubbleBoardLayer;
using qb::BubbleType;

qb::BoardLayerImpl* impl(BubbleBoardLayer* board) { return static_cast<qb::BoardLayerImpl*>(board); }

// Runs the steps of a turn's end by hand instead of firing shots, so a test decides how many turns
// pass and can also run one step alone.
class TogglesTest : public ResolveTest {
  protected:
    // The turn's end of the toggling parts, as the chain runs it, and the time for the swaps to end.
    void endTurn(BubbleBoardLayer* board) {
        // The onShot pass over all parts opens a new turn; without it a further onTurnEnd changes
        // nothing, which the first test checks. The one second stepped at the end outlasts the
        // longest wait expected in these tests, 0.8 s, so the states read afterwards are settled
        // ones.
        qb::BoardLayerImpl* b = impl(board);
        for (qb::BoardPart* part : b->partList()) part->onShot();
        b->covers().onTurnEnd(0);
        b->toggles().onTurnEnd(0);
        harness.step(1.0);
    }
};

// One of each toggling bubble in row 1 under a ceiling row of blue.
Level everyToggle() {
    // Both states of each pair are present, so one turn shows the swap in both directions. Spikes
    // and covers are given as the cell's kind, while ghosts and cages are overlays (the last
    // argument) on a bubble of colour 2 or 3.
    Level level;
    level.header(qb::kHeaderRescueTargets, 0)
        .row(0, 1)
        .cell(1, 0, 85)
        .cell(1, 1, 86)
        .cell(1, 2, 2, 0, 131)
        .cell(1, 3, 2, 0, 132)
        .cell(1, 4, 3, 0, 87)
        .cell(1, 5, 3, 0, 88)
        .cell(1, 6, 73)
        .cell(1, 7, 74);
    return level;
}

TEST_F(TogglesTest, EachTogglingBubbleFlipsOncePerTurnAndBackTheNext) {
    struct Case {
        const char* name;
        int column;
        // What the cell shows before and after one turn.
        std::function<int(const Bubble*)> state;
        int before, after;
    };
    auto kind = [](const Bubble* b) { return static_cast<int>(b->getType()); };
    auto overlay = [](const Bubble* b) { return static_cast<int>(b->getOverlayType()); };
    auto opacity = [](const Bubble* b) { return static_cast<int>(b->getOpacity()); };
    // A missing cover child and a hidden one both read as 0, so an open cover may be either.
    auto coverShown = [](const Bubble* b) {
        const eng::Node* cover = b->getChildByTag(qb::CoverPart::kCoverTag);
        return cover && cover->isVisible() ? 1 : 0;
    };
    // Each ghost has two entries because its overlay and its opacity have to change together: 131
    // goes with 255 and 132 with 140.
    const Case cases[] = {
        {"open spike", 0, kind, 85, 86},          {"closed spike", 1, kind, 86, 85},
        {"solid ghost", 2, overlay, 131, 132},    {"solid ghost fades", 2, opacity, 255, 140},
        {"passable ghost", 3, overlay, 132, 131}, {"passable ghost shows", 3, opacity, 140, 255},
        {"closed cage", 4, overlay, 87, 88},      {"open cage", 5, overlay, 88, 87},
        {"closed cover", 6, coverShown, 1, 0},    {"open cover", 7, coverShown, 0, 1},
    };
    BubbleBoardLayer* board = start(everyToggle());
    harness.step(1.0);
    // Looks the cell up anew on every call, so no bubble pointer is held across a swap.
    auto at = [&](int column) { return board->bubbleAt(1, column); };
    for (const Case& c : cases) EXPECT_EQ(c.state(at(c.column)), c.before) << c.name;

    endTurn(board);
    for (const Case& c : cases) EXPECT_EQ(c.state(at(c.column)), c.after) << c.name;
    // The part's own answer for a ghost cell has to agree with the bubble: column 2 started the
    // turn as 131.
    EXPECT_EQ(impl(board)->toggles().ghostOverlayAt(1, 2), 132);

    // The same turn's end again changes nothing.
    impl(board)->covers().onTurnEnd(0);
    // No onShot came before these calls, so they belong to the turn already ended. A second swap
    // here would put the cells back to their first state.
    impl(board)->toggles().onTurnEnd(0);
    harness.step(1.0);
    for (const Case& c : cases) EXPECT_EQ(c.state(at(c.column)), c.after) << c.name << " (same turn)";

    endTurn(board);
    for (const Case& c : cases) EXPECT_EQ(c.state(at(c.column)), c.before) << c.name << " (next turn)";
}

TEST_F(TogglesTest, TheTurnWaitsForTheSlowestToggle) {
    struct Case {
        const char* name;
        Level level;
        float wait;
    };
    Level spikes, cages, ghosts, plain;
    spikes.header(qb::kHeaderRescueTargets, 0).row(0, 1).cell(1, 0, 85);
    cages.header(qb::kHeaderRescueTargets, 0).row(0, 1).cell(1, 0, 85).cell(1, 1, 2, 0, 87);
    ghosts.header(qb::kHeaderRescueTargets, 0).row(0, 1).cell(1, 1, 2, 0, 131);
    plain.header(qb::kHeaderRescueTargets, 0).row(0, 1);
    // The wait follows the slowest swap on the board: 0.6 s for spikes alone, 0.8 s once a cage is
    // there too. Ghosts ask for no wait at all, the same as a board with nothing to toggle.
    const Case cases[] = {{"spikes", spikes, 0.6f},
                          {"spikes and cages", cages, 0.8f},
                          {"ghosts", ghosts, 0},
                          {"nothing", plain, 0}};
    for (const Case& c : cases) {
        BubbleBoardLayer* board = start(c.level);
        EXPECT_FLOAT_EQ(impl(board)->toggles().onTurnEnd(0), c.wait) << c.name;
        board->removeFromParent();
    }
}

TEST_F(TogglesTest, QuestionMarksWalkTheirCycleWithinTheLevelsColours) {
    Level level;
    level.header(qb::kHeaderRescueTargets, 0)
        .row(0, 1)
        .cell(1, 0, 2)
        .cell(1, 1, 3)
        .cell(1, 5, 27)
        .cell(1, 6, 27);
    BubbleBoardLayer* board = start(level);
    qb::TogglePart& toggles = impl(board)->toggles();
    // The cycle's length is the number of colours on the level: 1 from the ceiling row, 2 and 3
    // from the single cells. The modulo checks below rest on this being 3.
    const int colours = board->getBoardTypeCount();
    ASSERT_EQ(colours, 3);
    // Seven turns pass the end of the cycle twice: the index runs 1, 2, 0, 1, 2, 0, 1.
    for (int turn = 1; turn <= 7; ++turn) {
        endTurn(board);
        EXPECT_EQ(toggles.questionColourIndex, turn % colours);
        for (int column : {5, 6}) {
            const Bubble* mark = board->bubbleAt(1, column);
            // The marks share one index, but each looks up its colour list by its own id, so the
            // expected colour is worked out per mark.
            const auto& cycle = board->getQuestionMarkColours(mark->getQuestionMarkId());
            EXPECT_EQ(mark->getType(), cycle[static_cast<std::size_t>(turn % colours)]) << "turn " << turn;
            EXPECT_TRUE(qb::isPlainColour(mark->getType()));
        }
    }
}

TEST_F(TogglesTest, OnGearLevelsQuestionMarksGhostsAndCagesChangeOnceAfterTheGears) {
    Level level;
    level.header(qb::kHeaderRescueTargets, 0)
        .row(0, 1)
        .cell(1, 0, 2)
        .cell(1, 1, 3)
        .cell(1, 3, 135)
        .cell(1, 6, 27)
        .cell(1, 7, 85)
        .cell(1, 8, 2, 0, 131)
        .cell(1, 9, 3, 0, 87);
    BubbleBoardLayer* board = start(level);
    // Without gears the toggle step would not hold anything back, and the checks below would mean
    // nothing.
    ASSERT_TRUE(impl(board)->hasGears());
    qb::TogglePart& toggles = impl(board)->toggles();
    // The toggle step alone leaves them to the gears.
    for (qb::BoardPart* part : impl(board)->partList()) part->onShot();
    // Spikes are not held back for the gears: this step alone already turns 85 into 86, while the
    // ghost stays 131 and the colour index stays 0.
    toggles.toggleTwoStateBubbles();
    harness.step(1.0);
    EXPECT_EQ(toggles.questionColourIndex, 0);
    EXPECT_EQ(board->bubbleAt(1, 7)->getType(), 86);
    EXPECT_EQ(board->bubbleAt(1, 8)->getOverlayType(), 131);
    // A whole turn's end advances the cycle by one and swaps each once.
    endTurn(board);
    // An index of 2 would mean that the marks moved both in the toggle step and after the gears.
    // In the same way a double swap would leave the ghost at 131 and the cage at 87. The spike is
    // back at 85 because this is its second swap.
    EXPECT_EQ(toggles.questionColourIndex, 1);
    EXPECT_EQ(board->bubbleAt(1, 7)->getType(), 85);
    EXPECT_EQ(board->bubbleAt(1, 8)->getOverlayType(), 132);
    EXPECT_EQ(board->bubbleAt(1, 9)->getOverlayType(), 88);
}

}  // namespace
