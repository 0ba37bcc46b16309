// The hint popup of the first levels: which hint, text and demonstration each level gets, where its
// buttons go, and how it closes.
#include <gtest/gtest.h>

#include <string>

#include "board/level_config.h"
#include "core/localisation.h"
#include "core/ui_conventions.h"
#include "eng/layout/action_timeline.h"
#include "eng/ui/text.h"
#include "formats/name_table.h"
#include "level/layer_bubble_guide.h"
#include "level_fixture.h"

namespace {

using qb::LayerBubbleGuide;

// Fixture that opens the popup for a chosen level on the harness scene and finds its parts by
// their entry in the name table.
class BubbleGuideTest : public qbtest::LevelTest {
  protected:
    // The level goes first, because the popup picks its hint from the current level. The scene
    // owns the popup, so emptying the scene ends it.
    LayerBubbleGuide* open(int level) {
        qb::LevelConfig::setCurrentLevel(level);
        LayerBubbleGuide* hint = LayerBubbleGuide::create();
        harness_.scene()->addChild(hint, 5, "LayerBubbleGuide");
        return hint;
    }
    static eng::Node* child(eng::Node* parent, int entry) { return qb::childByEntry(parent, entry); }
};

TEST_F(BubbleGuideTest, EachHintLevelShowsItsTextDecorationAndButtonPlaces) {
    struct Case {
        int level, index, text, lines;
        bool demo;
    };
    // The hint levels map to indices 0 to 4 in order, and the texts follow as 176 plus the index.
    // Levels 1 and 4 are the two with a demonstration, which also decides the decoration and the
    // button places below.
    const Case cases[] = {{1, 0, 176, 2, true},
                          {2, 1, 177, 2, false},
                          {4, 2, 178, 1, true},
                          {8, 3, 179, 2, false},
                          {11, 4, 180, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Removes the popup of the previous case, so that only one is on the scene.
        harness_.scene()->removeAllChildren();
        LayerBubbleGuide* hint = open(c.level);
        EXPECT_EQ(LayerBubbleGuide::getHintIndex(), c.index);
        eng::Node* content = hint->getContent();
        ASSERT_NE(content, nullptr);
        eng::Node* block = child(content, LayerBubbleGuide::kEntryHintBlock);
        ASSERT_NE(block, nullptr);
        // All five groups exist in the layout on each level, and exactly one may show: on level 4
        // that is guide_2.
        for (int i = 0; i < 5; ++i) {
            eng::Node* group = block->getChildByName("guide_" + std::to_string(i));
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->isVisible(), i == c.index) << "group " << i;
        }
        // The text is looked up inside the visible group, so that a text set in another group does
        // not pass.
        auto* text = dynamic_cast<eng::ui::Text*>(child(
            block->getChildByName("guide_" + std::to_string(c.index)), LayerBubbleGuide::kEntryHintText));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), qb::wrapTextToLines(qb::getStringById(c.text), c.lines));
        EXPECT_EQ(child(content, LayerBubbleGuide::kEntryDemoDecoration)->isVisible(), c.demo);
        EXPECT_EQ(child(content, LayerBubbleGuide::kEntryDecoration)->isVisible(), !c.demo);
        // With a demonstration the buttons make room for it, so their holder sits lower and to the
        // right. The tolerance covers float rounding in the layout's values.
        const eng::Vec2 holder = child(content, LayerBubbleGuide::kEntryButtonHolder)->getPosition();
        EXPECT_NEAR(holder.x, c.demo ? 159 : 0, 0.01);
        EXPECT_NEAR(holder.y, c.demo ? -480.03 : -219.03, 0.01);
        const eng::Vec2 second = hint->getSecondButton()->getPosition();
        EXPECT_NEAR(second.x, c.demo ? 281.09 : 277.66, 0.01);
        EXPECT_NEAR(second.y, c.demo ? 342.75 : 281.57, 0.01);
        EXPECT_FALSE(child(hint->getLayout(), LayerBubbleGuide::kEntryFingerHolder)->isVisible());
        EXPECT_FALSE(child(content, LayerBubbleGuide::kEntryMascot)->isVisible()) << "the mascot replaces it";
        auto* label =
            dynamic_cast<eng::ui::Text*>(child(hint->getMainButton(), LayerBubbleGuide::kEntryButtonLabel));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), qb::getStringById(LayerBubbleGuide::kTextButton));
    }
    // These levels have no hint, which the index reports as -1. The function is static, so no
    // popup is opened.
    for (int level : {3, 5, 12, 100}) EXPECT_EQ(LayerBubbleGuide::hintIndexOf(level), -1) << level;
}

// Levels 1 and 4 open with frames 0..35 and then loop their demonstration from its first frame; the
// other levels stop after the opening.
TEST_F(BubbleGuideTest, TheDemonstrationLoopsOnlyOnLevelsOneAndFour) {
    struct Case {
        int level, start, end;
    };
    // An end of 0 marks a level without a loop.
    for (const Case& c : {Case{1, 35, 200}, Case{4, 40, 227}, Case{8, 0, 0}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        harness_.scene()->removeAllChildren();
        eng::ActionTimeline* timeline = open(c.level)->getTimeline();
        ASSERT_NE(timeline, nullptr);
        if (c.end == 0) {
            // Four seconds are far more than the opening needs, so the timeline must have come to
            // rest on its last frame.
            harness_.step(4);
            EXPECT_FALSE(timeline->isPlaying());
            EXPECT_EQ(timeline->getCurrentFrame(), LayerBubbleGuide::kOpenEndFrame);
            continue;
        }
        // The timeline runs at 60 frames a second. On level 1 this stops at frame 30, before the
        // loop starts at 35; the 10 frames that follow carry it past that point. Level 4 is
        // checked at 35 and 45 in the same way.
        harness_.step((c.start - 5) / 60.0);
        EXPECT_FALSE(timeline->isLooping()) << "still opening";
        harness_.step(10 / 60.0);
        EXPECT_TRUE(timeline->isLooping());
        EXPECT_EQ(timeline->getStartFrame(), c.start);
        EXPECT_EQ(timeline->getEndFrame(), c.end);
        // Long after, it still loops within the demonstration.
        harness_.step(9);
        EXPECT_TRUE(timeline->isPlaying());
        EXPECT_GE(timeline->getCurrentFrame(), c.start);
        EXPECT_LE(timeline->getCurrentFrame(), c.end);
    }
}

TEST_F(BubbleGuideTest, EitherButtonClosesItOnce) {
    // Makes the closing sound available, so that its plays can be counted at the end.
    provideSounds({"yk_for_short"});
    for (bool mainButton : {true, false}) {
        harness_.scene()->removeAllChildren();
        LayerBubbleGuide* hint = open(1);
        // Closing takes the popup off the scene. This reference keeps it alive, so that its parent
        // can still be read afterwards.
        eng::RefPtr<LayerBubbleGuide> keep(hint);
        // Lets the opening finish before the tap.
        harness_.step(1);
        eng::Node* button = mainButton ? hint->getMainButton() : hint->getSecondButton();
        harness_.tap(button);
        EXPECT_TRUE(hint->isClosing());
        EXPECT_EQ(hint->getTimeline()->getStartFrame(), LayerBubbleGuide::kCloseStartFrame);
        EXPECT_EQ(hint->getTimeline()->getEndFrame(), LayerBubbleGuide::kCloseEndFrame);
        harness_.tap(button);  // ignored while it closes
        harness_.step(0.4);
        EXPECT_EQ(hint->getParent(), nullptr);
    }
    int closes = 0;
    for (const std::string& s : playedSounds()) closes += s == "yk_for_short";
    // One sound per round. The second tap of each round would bring the count to 4 if it were not
    // ignored.
    EXPECT_EQ(closes, 2);
}

}  // namespace
