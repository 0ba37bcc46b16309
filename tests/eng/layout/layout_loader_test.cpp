/*
 * Loads layouts from fixture files and from JSON text and checks the node trees and timelines that
 * come out. Trees are walked by child name or by a slash path, and timelines of the same file are
 * run on the loaded root to see both halves fit together. The rest feeds in cut-off, oversized,
 * too deeply nested or wrongly typed input, where the loader must still return a usable node or
 * timeline. Stderr is captured where the message matters.
 */
#include "eng/layout/layout_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eng/io/file_utils.h"
#include "eng/layout/action_timeline.h"
#include "eng/scene/scene.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/button.h"
#include "eng/ui/image_view.h"
#include "eng/ui/layout.h"
#include "eng/ui/loading_bar.h"
#include "eng/ui/scroll_view.h"
#include "eng/ui/text.h"
#include "harness.h"

namespace {

using eng::LayoutLoader;
using eng::Node;
using eng::Size;
using eng::Vec2;

// The fixture directory has to be on the search path before a layout is loaded by a relative name
// such as "layouts/popup_sample.csb", so SetUp adds it ahead of each test body.
class LayoutLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override { eng::FileUtils::getInstance()->addSearchPath(QUIMBO_TEST_FIXTURES, true); }
    qbtest::Harness harness_;
};

// Walks the tree depth first. One node without cascading would cut everything below it off from a
// fade of its ancestors, so the name is printed to show where the chain breaks.
void expectCascadeEverywhere(Node* node) {
    EXPECT_TRUE(node->isCascadeOpacityEnabled()) << node->getName();
    EXPECT_TRUE(node->isCascadeColorEnabled()) << node->getName();
    for (Node* child : node->getChildren()) expectCascadeEverywhere(child);
}

TEST_F(LayoutLoaderTest, LoadsTheTreeThroughItsCsbName) {
    // Callers ask with a .csb name and the loader reads the .layout file beside it; the folder and
    // base name stay as they are.
    EXPECT_EQ(LayoutLoader::layoutFileName("layouts/popup_sample.csb"), "layouts/popup_sample.layout");
    Node* root = LayoutLoader::createNode("layouts/popup_sample.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "Layer");
    EXPECT_EQ(root->getContentSize(), Size(720, 1280));

    auto* backdrop = root->getChildByName<eng::ui::Layout*>("1");
    // ASSERT ends the test here on null, so the dereferences below never see a missing node. The
    // same pattern guards the lookups further down.
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->isTouchEnabled());

    Node* frame = root->getChildByName("3");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getPosition(), Vec2(360, 640));
    auto* panel = frame->getChildByName<eng::Sprite*>("4");
    ASSERT_NE(panel, nullptr);
    // No sheet lists the fixture's frame: the placeholder takes the size the layout declares.
    EXPECT_EQ(panel->getContentSize(), Size(600, 700));

    auto* close = panel->getChildByName<eng::ui::Button*>("11");
    auto* action = panel->getChildByName<eng::ui::Button*>("13");
    ASSERT_NE(close, nullptr);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(close->getTag(), 0);
    EXPECT_EQ(action->getTag(), 1);
    EXPECT_EQ(action->getContentSize(), Size(300, 110));
    EXPECT_EQ(action->getLocalZOrder(), 2);
    EXPECT_TRUE(action->isTouchEnabled());

    auto* label = action->getChildByName<eng::ui::Text*>("Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "OK");
    EXPECT_EQ(label->getFontName(), "since/DEFAULTall_west.ttf");
    EXPECT_EQ(label->getFontSize(), 40);
    // The size pair stays plain text on the node; the loader does not turn it into the content
    // size.
    EXPECT_EQ(label->getCustomProperty(), "260*80");
    // Measured, not declared: the text has a size of its own.
    EXPECT_GT(label->getContentSize().width, 0);
    EXPECT_GT(label->getContentSize().height, 0);

    // The untyped lookup returns a Node, so the dynamic_cast also proves the type: a child named
    // "Text" of another class would give null and stop at the next line.
    auto* title = dynamic_cast<eng::ui::Text*>(panel->getChildByName("14")->getChildByName("Text"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getCustomProperty(), "400*60");
    EXPECT_EQ(title->getTextColor(), eng::Color4B(255, 240, 200, 255));
    auto* message = panel->getChildByName<eng::ui::Text*>("879");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getCustomProperty(), "520*200");
    EXPECT_EQ(message->getTextHorizontalAlignment(), eng::TextHAlignment::CENTER);

    auto* list = panel->getChildByName<eng::ui::ScrollView*>("7");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getContentSize(), Size(500, 300));
    // The inner container is taller than the view, 900 against 300, which leaves 600 points to
    // scroll.
    EXPECT_EQ(list->getInnerContainerSize(), Size(500, 900));
    EXPECT_FALSE(list->isScrollBarEnabled());
    // The list's children live in its inner container and are found through the list.
    auto* row = list->getChildByName<eng::ui::Button*>("row1");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getParent(), list->getInnerContainer());
    EXPECT_FALSE(row->isSwallowTouches());
    // The path has no step for the inner container, although that is the row's real parent. A path
    // search therefore has to go through the list's own child lookup.
    EXPECT_EQ(qbtest::Harness::find(root, "3/4/7/row1"), row);

    auto* bar = panel->getChildByName<eng::ui::LoadingBar*>("bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 40);
    EXPECT_EQ(bar->getContentSize(), Size(400, 30));

    auto* flag = panel->getChildByName<eng::ui::ImageView*>("flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_FALSE(flag->isVisible());
    EXPECT_EQ(flag->getOpacity(), 128);
    EXPECT_EQ(flag->getColor(), eng::Color3B(200, 100, 50));
    // The two axes differ, so each is read on its own. 1.5, 0.5 and 30 are exact in binary
    // floating point, which makes plain equality fit here.
    EXPECT_EQ(flag->getScaleX(), 1.5f);
    EXPECT_EQ(flag->getScaleY(), 0.5f);
    EXPECT_EQ(flag->getRotation(), 30.0f);
    EXPECT_EQ(flag->getTextureName(), "fixture_flag.png");

    expectCascadeEverywhere(root);
}

TEST_F(LayoutLoaderTest, FadingALoadedPanelFadesWhatIsOnIt) {
    Node* root = LayoutLoader::createNode("layouts/popup_sample.csb");
    Node* frame = root->getChildByName("3");
    // The text keeps its own opacity of 255, and its displayed value is 100 * 255 / 255 = 100. The
    // value has to pass through the panel and the button on the way down. It arrives at once: no
    // frame is stepped and the tree is not even in the scene.
    frame->setOpacity(100);
    Node* text = qbtest::Harness::find(root, "3/4/13/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getDisplayedOpacity(), 100);
}

TEST_F(LayoutLoaderTest, TimelineOfTheSameFileRunsOnItsRoot) {
    Node* root = LayoutLoader::createNode("layouts/popup_sample.csb");
    harness_.scene()->addChild(root);
    // The timeline is a second, separate load of the same file. It knows nothing of `root` until
    // runAction binds it.
    eng::ActionTimeline* timeline = LayoutLoader::createTimeline("layouts/popup_sample.csb");
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getDuration(), 100);
    root->runAction(timeline);
    // Frames 0 to 20 hold the opening: the frame node grows from 0.6 to 1 and fades in. Its start
    // values show before the first step.
    timeline->gotoFrameAndPlay(0, 20, false);

    Node* frame = root->getChildByName("3");
    EXPECT_FLOAT_EQ(frame->getScale(), 0.6f);
    EXPECT_EQ(frame->getOpacity(), 0);
    harness_.frames(20);
    EXPECT_FLOAT_EQ(frame->getScale(), 1.0f);
    EXPECT_EQ(frame->getOpacity(), 255);
    EXPECT_EQ(root->getChildByName("1")->getOpacity(), 255);
    EXPECT_FALSE(timeline->isPlaying());

    // The layout's own keys sit beside the preset's.
    timeline->gotoFrameAndPause(30);
    EXPECT_FLOAT_EQ(qbtest::Harness::find(root, "3/4/13")->getScale(), 1.1f);

    // Frames 80 to 100 hold the closing, which ends at the values the opening began with. The
    // backdrop "1" fades out along with the frame node.
    timeline->gotoFrameAndPlay(80, 100, false);
    harness_.frames(20);
    EXPECT_FLOAT_EQ(frame->getScale(), 0.6f);
    EXPECT_EQ(frame->getOpacity(), 0);
    EXPECT_EQ(root->getChildByName("1")->getOpacity(), 0);
}

// A screen places icon layouts as its nodes: the placed root takes the screen's fields and extra
// children, and the icon's own timeline runs on it; a file that places itself ends in an empty node.
TEST_F(LayoutLoaderTest, PlacedLayoutsStandAsNodesOfTheScreen) {
    Node* root = LayoutLoader::createNode("layouts/placing_screen.csb");
    harness_.scene()->addChild(root);
    Node* slot = root->getChildByName("Slot");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->getPosition(), Vec2(100, 200));
    EXPECT_FALSE(slot->isVisible());
    // The button comes from the placed file while "Extra" is added by the screen, and both must be
    // children of the same node.
    ASSERT_NE(slot->getChildByName<eng::ui::Button*>("Button"), nullptr);
    EXPECT_NE(slot->getChildByName("Extra"), nullptr);
    Node* unnamed = root->getChildByName("Icon");
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->getPosition(), Vec2(5, 5));
    Node* missing = root->getChildByName("Missing");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getPosition(), Vec2(1, 2));

    // The icon's track paths start at the icon's own root. The slot has taken that root's place,
    // so the timeline runs on the slot and not on the screen.
    eng::ActionTimeline* timeline = LayoutLoader::createTimeline("layouts/placed_icon.csb");
    slot->runAction(timeline);
    timeline->gotoFrameAndPause(10);
    EXPECT_FLOAT_EQ(slot->getChildByName("Button")->getScale(), 2.0f);

    // Without a limit on nested placing this call would recurse without end.
    Node* loop = LayoutLoader::createNode("layouts/placed_self.csb");
    int depth = 0;
    // Follows the first child down and counts the steps, not the nodes: a chain of three nodes
    // gives a depth of 2. The bound of 9 shows that placing stops after a few levels.
    for (Node* n = loop; n && !n->getChildren().empty(); n = n->getChildren().front()) ++depth;
    EXPECT_LE(depth, 9);
}

// Broken input gives an empty node or timeline and a message, never a crash or a half-built tree
// that pretends to be whole.
TEST_F(LayoutLoaderTest, BrokenFilesGiveEmptyResults) {
    struct Case {
        const char* what;
        const char* json;
    };
    // The three texts fail at different stages: the first breaks off before its closing braces,
    // the second parses but is an array, and the third is a valid object without a node tree.
    const Case cases[] = {
        {"not JSON", "{\"root\": {\"type\": \"Node\""},
        {"not an object", "[1, 2, 3]"},
        {"no root", "{\"timeline\": {}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = LayoutLoader::createNodeFromString(c.json, c.what);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getChildrenCount(), 0u);
        // The same text goes through the timeline loader too, which must give an empty timeline of
        // duration 0 rather than null, so callers can run it unchecked.
        eng::ActionTimeline* timeline = LayoutLoader::createTimelineFromString(c.json, c.what);
        ASSERT_NE(timeline, nullptr);
        EXPECT_EQ(timeline->getDuration(), 0);
    }
    Node* missing = LayoutLoader::createNode("layouts/no_such_layout.csb");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getChildrenCount(), 0u);
    EXPECT_NE(LayoutLoader::createTimeline("layouts/no_such_layout.csb"), nullptr);
}

// A layout whose node tree nests `depth` nodes deep, each node the only child of the one above.
std::string nestedLayout(int depth) {
    std::string text = "{\"root\": ";
    // Both loops run depth - 1 times, so brackets stay balanced. Depth 2 gives one "n" holding the
    // leaf, and depth 1 gives the leaf alone as root.
    for (int i = 1; i < depth; ++i) text += "{\"name\": \"n\", \"children\": [";
    text += "{\"name\": \"leaf\"}";
    for (int i = 1; i < depth; ++i) text += "]}";
    return text + "}";
}

// Counts the nodes of a single chain, starting at 1 for the node passed in, which must not be
// null. It uses a loop because recursion over thousands of levels would eat up the stack. It stops
// at a node with no child or with more than one.
int depthOf(Node* node) {
    int depth = 1;
    while (node->getChildrenCount() == 1) {
        node = node->getChildren().front();
        ++depth;
    }
    return depth;
}

// Text the JSON reader rejects in any way (a number out of range, nesting too deep to build)
// loads as a missing layout, with a message that names the file.
TEST_F(LayoutLoaderTest, UnreadableTextLoadsAsMissingWithAMessageNamingTheFile) {
    ::testing::internal::CaptureStderr();
    Node* node = LayoutLoader::createNode("layouts/layout_number_overflow.csb");
    eng::ActionTimeline* timeline = LayoutLoader::createTimeline("layouts/layout_number_overflow.csb");
    std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getChildrenCount(), 0u);
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getDuration(), 0);
    // The request used the .csb name, but the message gives the .layout name, the file that
    // someone would have to open.
    EXPECT_NE(err.find("layouts/layout_number_overflow.layout: malformed"), std::string::npos) << err;

    ::testing::internal::CaptureStderr();
    // The text is valid JSON and fails on depth alone. The result is an empty node, not a tree cut
    // off at the limit.
    node = LayoutLoader::createNodeFromString(nestedLayout(50000), "deep.layout");
    err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(node->getChildrenCount(), 0u);
    EXPECT_NE(err.find("deep.layout: nodes nest deeper than"), std::string::npos) << err;
    EXPECT_EQ(LayoutLoader::createTimelineFromString(nestedLayout(50000), "deep.layout")->getDuration(), 0);
}

TEST_F(LayoutLoaderTest, DeepButSaneNestingStillLoadsAndRuns) {
    // These depths must load whole, so the loader's limit lies at 6000 or above and below the
    // 50000 refused earlier. A frame is run as well, since stepping the scene has to cope with the
    // depth too.
    for (int depth : {5000, 6000}) {
        Node* node = LayoutLoader::createNodeFromString(nestedLayout(depth), "deep.layout");
        EXPECT_EQ(depthOf(node), depth);
        harness_.scene()->addChild(node);
        harness_.frames(1);
        // Taken out before the next round, so the scene holds one deep tree at a time.
        node->removeFromParent();
    }
}

// Sizes and numbers far beyond any screen are clamped where they are read.
TEST_F(LayoutLoaderTest, HugeNumbersAreClamped) {
    Node* node = LayoutLoader::createNodeFromString(R"({"root": {
        "name": "r", "size": [1e300, 20], "position": [1e300, -1e300], "tag": 99999999999,
        "children": [{"type": "Text", "name": "t", "fontSize": 1e300}]}})",
                                                    "huge");
    // The clamp works on each number by itself: the width is cut to at most 8192 while the height
    // next to it stays 20. 1e300 is beyond the range of a float, so the limit has to be applied
    // while the value is still a double.
    EXPECT_LE(node->getContentSize().width, 8192.0f);
    EXPECT_EQ(node->getContentSize().height, 20.0f);
    EXPECT_TRUE(std::isfinite(node->getPosition().x));
    EXPECT_TRUE(std::isfinite(node->getPosition().y));
    // 99999999999 does not fit an int and ends at the largest one instead of wrapping to some
    // unrelated tag.
    EXPECT_EQ(node->getTag(), 2147483647);
    auto* text = node->getChildByName<eng::ui::Text*>("t");
    ASSERT_NE(text, nullptr);
    EXPECT_LE(text->getFontSize(), 1024.0f);
}

TEST_F(LayoutLoaderTest, FieldsOfTheWrongKindKeepTheirDefaults) {
    Node* node = LayoutLoader::createNodeFromString(R"({"root": {
        "name": "r", "tag": "seven", "position": [1], "opacity": 300, "visible": "yes",
        "children": [{"type": "Gizmo", "name": "odd", "size": [10, 20]}, 5, {"name": "ok", "tag": 3}]}})",
                                                    "wrong kinds");
    EXPECT_EQ(node->getName(), "r");
    // A string is no tag and a one-element array is no position, so both fields stay as in a fresh
    // node. An opacity of 300 is a number, though, and ends at the upper limit of 255.
    EXPECT_EQ(node->getTag(), Node::INVALID_TAG);
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_TRUE(node->isVisible());
    // An unknown type still gives a node with its name and size; a non-object entry is skipped.
    ASSERT_EQ(node->getChildrenCount(), 2u);
    EXPECT_EQ(node->getChildByName("odd")->getContentSize(), Size(10, 20));
    EXPECT_EQ(node->getChildByName("ok")->getTag(), 3);
}

}  // namespace
