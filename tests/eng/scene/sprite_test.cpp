/*
 * Checks sprite frame sheets, the sprites that use them and the colour rectangles of LayerColor.
 * The fixture writes two small sheets into a temporary folder and adds it to the search path, so
 * the cache finds them by bare file name. Drawing is tested without a window: the scene is visited
 * with a renderer that notes the calls it gets, and the tests compare those notes.
 */
#include "eng/scene/sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "eng/io/file_utils.h"
#include "eng/render/renderer.h"
#include "eng/scene/scene.h"
#include "eng/scene/sprite_frame.h"
#include "harness.h"

namespace {

using namespace eng;

// Overrides two draw calls and leaves the rest to NullRenderer. The transform and the float
// argument are dropped, so a recorded rect is the one passed in, before any placement.
class RecordingRenderer : public NullRenderer {
  public:
    void drawSprite(const Sprite& s, const AffineTransform&, float) override {
        sprites.push_back(s.getFrameName());
    }
    void drawSolidRect(const Rect& rect, const Color4B& c, const AffineTransform&, float) override {
        rects.push_back(rect);
        colors.push_back(c);
    }
    std::vector<std::string> sprites;
    std::vector<Rect> rects;
    std::vector<Color4B> colors;
};

class SpriteFrames : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = qbtest::makeTempDir("quimbo-sprite");
        // The stream is a temporary that closes at the end of the statement, so the sheet is
        // written out before a test loads it. panel.png has spaces inside its size and broken.png
        // has no braces, to cover both lenient and failing parsing.
        std::ofstream(dir + "/sheet.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key>
  <dict>
    <key>bubble_red.png</key>
    <dict><key>size</key><string>{64,64}</string><key>style</key><string>bubble</string>
          <key>colour</key><string>#ff0000</string></dict>
    <key>panel.png</key>
    <dict><key>size</key><string>{ 300 , 120.5 }</string></dict>
    <key>broken.png</key>
    <dict><key>size</key><string>64x64</string></dict>
  </dict>
</dict></plist>)";
        // Well-formed XML, but its frames entry is a string where a dictionary is needed.
        std::ofstream(dir + "/bad.plist")
            << "<plist><dict><key>frames</key><string>none</string></dict></plist>";
        FileUtils::getInstance()->addSearchPath(dir, true);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    qbtest::Harness h;
    std::string dir;
};

TEST_F(SpriteFrames, SheetListsFramesWithSizeStyleAndParams) {
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));
    EXPECT_TRUE(cache->isLoaded("sheet.plist"));
    SpriteFrame* red = cache->getSpriteFrameByName("bubble_red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getOriginalSize(), Size(64, 64));
    EXPECT_EQ(red->getStyle(), "bubble");
    // A key such as colour is handed on as text in the params, not turned into a colour.
    EXPECT_EQ(red->getParams().at("colour").asString(), "#ff0000");
    EXPECT_FALSE(red->isPlaceholder());
    ASSERT_NE(cache->getSpriteFrameByName("panel.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("panel.png")->getOriginalSize(), Size(300, 120.5f));
    // A malformed entry is skipped; the rest of the sheet stays.
    EXPECT_EQ(cache->getSpriteFrameByName("broken.png"), nullptr);

    EXPECT_FALSE(cache->addSpriteFramesWithFile("missing.plist"));
    EXPECT_FALSE(cache->addSpriteFramesWithFile("bad.plist"));
}

TEST_F(SpriteFrames, SpritesTakeTheFrameSizeAndUnknownNamesGetAPlaceholder) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
    Sprite* bubble = Sprite::createWithSpriteFrameName("bubble_red.png");
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getContentSize(), Size(64, 64));
    EXPECT_EQ(bubble->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);

    Sprite* unknown = Sprite::create("DEFAULT/no3.jpg");
    ASSERT_NE(unknown, nullptr);
    ASSERT_NE(unknown->getSpriteFrame(), nullptr);
    EXPECT_TRUE(unknown->getSpriteFrame()->isPlaceholder());
    EXPECT_EQ(unknown->getFrameName(), "DEFAULT/no3.jpg");
    EXPECT_EQ(Sprite::create("DEFAULT/no3.jpg")->getSpriteFrame(), unknown->getSpriteFrame())
        << "one placeholder per name";

    // Changing the frame changes the size; a placeholder keeps the size the sprite had.
    bubble->setSpriteFrame("panel.png");
    EXPECT_EQ(bubble->getContentSize(), Size(300, 120.5f));
    bubble->setSpriteFrame("no_such_frame");
    EXPECT_EQ(bubble->getContentSize(), Size(300, 120.5f));

    // Empty names give a bare sprite, not a null one.
    Sprite* bare = Sprite::create("");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getFrameName(), "");

    bubble->setFlippedX(true);
    bubble->setGrey(true);
    h.scene()->addChild(bubble);
    h.scene()->addChild(bare);
    RecordingRenderer r;
    h.scene()->visit(r, AffineTransform::IDENTITY, 0);
    // bubble is drawn under the name it asked for, although a placeholder stands behind it.
    EXPECT_EQ(r.sprites, std::vector<std::string>{"no_such_frame"}) << "a bare sprite draws nothing";
}

TEST_F(SpriteFrames, LayerColorDrawsItsRectWithDisplayedColour) {
    Node* panel = Node::create();
    panel->setCascadeOpacityEnabled(true);
    // 102 of 255 is 0.4. With cascading on, it scales the child's 150 to 150 * 102 / 255 = 60 for
    // drawing, while the child's own getOpacity() stays at 150.
    panel->setOpacity(102);
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 150), 100, 50);
    panel->addChild(dim);
    h.scene()->addChild(panel);
    EXPECT_EQ(dim->getOpacity(), 150);
    RecordingRenderer r;
    h.scene()->visit(r, AffineTransform::IDENTITY, 0);
    // Ends the test on an empty list, since the next lines index element 0.
    ASSERT_EQ(r.rects.size(), 1u);
    EXPECT_EQ(r.rects[0], Rect(0, 0, 100, 50));
    EXPECT_EQ(r.colors[0], Color4B(0, 0, 0, 150 * 102 / 255));
}

}  // namespace
