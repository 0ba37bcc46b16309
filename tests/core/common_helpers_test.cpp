/*
 * Checks the shared helpers for splitting text, centring a row of items, drawing distinct random
 * numbers, and starting actions or timelines after a delay. The first three are plain calls whose
 * results are compared with tables or ranges. The delayed ones need time to pass, so their tests
 * build a harness, hang a node on its scene and step frames to just before and just after the
 * moment expected.
 */
#include "core/common_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/scene/node.h"
#include "eng/scene/scene.h"
#include "harness.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(SplitString, PiecesAndEmptyPieces) {
    struct Case {
        const char* text;
        const char* separators;
        bool skipEmpty;
        Pieces pieces;
    };
    // The separators are a set of single characters, not one string: ",*" cuts at either. So ", "
    // cuts "a, b" twice and leaves an empty piece between, which skipEmpty drops. Empty text gives
    // one empty piece, or none at all with skipEmpty.
    const Case cases[] = {
        {"3*0*12", "*", false, {"3", "0", "12"}},
        {"1**2", "*", false, {"1", "", "2"}},
        {"1**2", "*", true, {"1", "2"}},
        {"", "*", false, {""}},
        {"", "*", true, {}},
        {"5", "*", false, {"5"}},
        {"1,2*3", ",*", false, {"1", "2", "3"}},
        {"*a*", "*", false, {"", "a", ""}},
        {"a, b", ", ", true, {"a", "b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qb::splitString(c.text, c.separators, c.skipEmpty), c.pieces)
            << '"' << c.text << "\" by \"" << c.separators << '"';
    }
}

TEST(RowItemPosition, CentredRows) {
    const eng::Vec2 centre(360, 500);
    struct Case {
        int count, spacing;
        std::vector<float> xs;
    };
    // Two items stand the full spacing apart, three and four only half of it. With spacing 200,
    // three are 100 apart, and four start at 360 - 150 = 210.
    const Case cases[] = {
        {1, 200, {360}},           {2, 200, {260, 460}},
        {3, 200, {260, 360, 460}}, {4, 200, {210, 310, 410, 510}},
        {3, 101, {310, 360, 410}},  // half the spacing, rounded toward zero
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.count; ++i) {
            const eng::Vec2 p = qb::getRowItemPosition(centre, i, c.count, c.spacing);
            EXPECT_FLOAT_EQ(p.x, c.xs[static_cast<size_t>(i)]) << "count " << c.count << " index " << i;
            EXPECT_FLOAT_EQ(p.y, 500);
        }
    }
}

TEST(PickDistinctRandoms, DistinctValuesBelowTheModulus) {
    int out[9] = {};
    // Modulus 10 offers just the values 1 to 9, since 0 is not drawn. Asking for all nine makes
    // the sorted result the same whatever the random order.
    ASSERT_EQ(qb::pickDistinctRandoms(out, 9, 10), 9);
    std::vector<int> values(out, out + 9);
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    int few[3] = {};
    ASSERT_EQ(qb::pickDistinctRandoms(few, 3, 50), 3);
    for (int v : few) EXPECT_TRUE(v >= 1 && v <= 49) << v;
    EXPECT_TRUE(few[0] != few[1] && few[1] != few[2] && few[0] != few[2]);
}

TEST(PickDistinctRandoms, AskingForMoreThanExistFinishes) {
    // No pick can be -7, so a slot still holding it was not written.
    int out[6] = {-7, -7, -7, -7, -7, -7};
    EXPECT_EQ(qb::pickDistinctRandoms(out, 6, 4), 3);
    std::vector<int> picked(out, out + 3);
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(out[3], -7) << "slots past what exists are left alone";
    // With modulus 1 no value from 1 up lies below the modulus, so nothing is picked. Modulus 0
    // gives the same count.
    EXPECT_EQ(qb::pickDistinctRandoms(out, 2, 1), 0);
    EXPECT_EQ(qb::pickDistinctRandoms(out, 2, 0), 0);
}

TEST(RunDelayed, SurvivesStoppingTheNodesActionsButNotItsRemoval) {
    qbtest::Harness harness;
    eng::Node* node = eng::Node::create();
    harness.scene()->addChild(node);
    int calls = 0;
    qb::runDelayed(node, eng::CallFunc::create([&] { ++calls; }), 0.5f);
    // The delay runs on a helper child, not on the node itself, so stopping the node's own actions
    // does not cancel it.
    node->stopAllActions();
    harness.step(0.4);
    EXPECT_EQ(calls, 0);
    harness.step(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getChildrenCount(), 0u) << "the helper node removes itself";
    harness.step(1.0);
    EXPECT_EQ(calls, 1);

    qb::runDelayed(node, eng::CallFunc::create([&] { ++calls; }), 0.5f);
    // The helper goes with its parent, so the pending call is dropped and the count stays at 1.
    node->removeFromParent();
    harness.step(1.0);
    EXPECT_EQ(calls, 1);
}

TEST(PlayTimelineAfterDelay, LoopsTheRangeOnceTheOffsetFramesHavePassed) {
    qbtest::Harness harness;
    eng::Node* node = eng::Node::create();
    harness.scene()->addChild(node);
    eng::ActionTimeline* timeline = eng::ActionTimeline::create();
    timeline->setDuration(120);
    qb::playTimelineAfterDelay(node, timeline, 40, 70, 10);  // (40 - 10) / 60 = 0.5 s
    // The samples at 0.45 s and 0.55 s lie on both sides of the 0.5 s start.
    harness.step(0.45);
    EXPECT_FALSE(timeline->isPlaying());
    harness.step(0.1);
    ASSERT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getTarget(), node);
    EXPECT_EQ(timeline->getStartFrame(), 40);
    EXPECT_EQ(timeline->getEndFrame(), 70);
    EXPECT_TRUE(timeline->isLooping());

    // An offset past the start plays at once; nothing happens without a node or a timeline.
    eng::ActionTimeline* early = eng::ActionTimeline::create();
    early->setDuration(120);
    qb::playTimelineAfterDelay(node, early, 5, 20, 30);
    harness.frames(1);
    EXPECT_TRUE(early->isPlaying());
    // Returning from these two calls is the whole check.
    qb::playTimelineAfterDelay(nullptr, early, 0, 10, 0);
    qb::playTimelineAfterDelay(node, nullptr, 0, 10, 0);
}

}  // namespace
