/*
 * Checks label layout first by numbers alone and then against drawn pixels. The first three cases
 * need no renderer: they create a label, change its text or size and read the new measurements
 * straight back. The last one draws into an offscreen renderer, and litBox scans the frame for the
 * area the glyphs cover, which is compared with the label's content size and alignment box.
 * Expected values are mostly bounds or tolerances, because glyph widths depend on the font in use.
 */
#include "eng/scene/label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "eng/render/sdl_renderer.h"
#include "eng/runtime/director.h"
#include "eng/scene/scene.h"
#include "harness.h"

namespace {

using eng::Label;
using eng::Size;
using eng::TextHAlignment;
using eng::TextVAlignment;

constexpr const char* kWest = "since/DEFAULTall_west.ttf";

TEST(LabelTest, MeasuresWithoutAWindowAndIsCurrentRightAfterSetString) {
    qbtest::Harness harness;
    Label* label = Label::createWithTTF("Hi", kWest, 30);
    ASSERT_NE(label, nullptr);
    const Size small = label->getContentSize();
    EXPECT_GT(small.width, 10);
    EXPECT_NEAR(small.height, label->getLineHeight(), 0.01);
    EXPECT_GT(label->getLineHeight(), 30);

    label->setString("Hi there, longer");
    // Sixteen characters against two leave a wide margin, so a factor of three holds without
    // knowing the glyph widths.
    EXPECT_GT(label->getContentSize().width, small.width * 3);
    label->setString("one\ntwo\nthree");
    EXPECT_EQ(label->getLines().size(), 3u);
    EXPECT_NEAR(label->getContentSize().height, 3 * label->getLineHeight(), 0.01);
    label->setString("");
    // Empty text measures zero in both directions; it does not keep the height of one blank line.
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    // A bigger face measures bigger.
    label->setString("Hi");
    label->setFontSize(60);
    // Twice the size should give about twice the width; 1.7 leaves room for glyph widths that do
    // not scale exactly.
    EXPECT_GT(label->getContentSize().width, small.width * 1.7f);
}

TEST(LabelTest, BreaksLinesToTheWidth) {
    qbtest::Harness harness;
    struct Case {
        const char* what;
        const char* text;
        const char* font;
        // A lower bound, since the exact number of lines depends on the font's glyph widths.
        size_t minLines;
    };
    const Case cases[] = {
        {"words", "Collect three stars on every level to open the next chest", kWest, 3},
        {"text without spaces", "每一关收集三颗星星就可以打开下一个宝箱", "since/DEFAULT4.ttf", 2},
        {"one word longer than the line", "Supercalifragilisticexpialidocious", kWest, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Width 200 is the limit for breaking, and height 0 leaves the label free to grow with its
        // lines.
        Label* label = Label::createWithTTF(c.text, c.font, 28, Size(200, 0));
        EXPECT_GE(label->getLines().size(), c.minLines);
        std::string joined;
        for (const Label::Line& line : label->getLines()) {
            // Holds for the single long word too, so a word that does not fit has to be split
            // inside.
            EXPECT_LE(line.width, 200.0f) << line.text;
            EXPECT_FALSE(line.text.empty());
            joined += line.text;
        }
        // Nothing but the spaces at the breaks is lost.
        std::string original = c.text;
        // Spaces are removed from both sides before comparing, because a break may swallow the
        // space it falls on.
        original.erase(std::remove(original.begin(), original.end(), ' '), original.end());
        joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
        EXPECT_EQ(joined, original);
        // With a width set, the content is exactly that wide, even if the longest line is shorter.
        EXPECT_FLOAT_EQ(label->getContentSize().width, 200);
        EXPECT_NEAR(label->getContentSize().height, label->getLines().size() * label->getLineHeight(), 0.01);
    }
}

TEST(LabelTest, BitmapFontsAndCharMapsTakeTheirSizeFromTheirFaceAndCells) {
    qbtest::Harness harness;
    Label* bm = Label::createWithBMFont("jacket/hand_her.fnt", "500");
    ASSERT_NE(bm, nullptr);
    EXPECT_EQ(bm->getKind(), Label::Kind::BMFONT);
    EXPECT_EQ(bm->getFacePixelSize(), 30);  // fonts.map gives the bitmap font its size
    EXPECT_GT(bm->getContentSize().width, 20);

    Label* digits = Label::createWithCharMap("sig_path.png", 19, 28, '0');
    ASSERT_NE(digits, nullptr);
    digits->setString("125");
    // Three characters in cells of 19 x 28: 3 * 19 = 57 wide and one cell high.
    EXPECT_EQ(digits->getContentSize(), Size(57, 28));
    EXPECT_EQ(Label::createWithCharMap("sig_path.png", 0, 28, '0'), nullptr);
}

// Bounding box of the lit pixels of an offscreen frame, in design points (y up).
struct Box {
    // Starts inside out, so the first lit pixel sets all four edges. A frame with nothing lit
    // keeps maxX at -1, far below minX, and fails the width check.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};

Box litBox(const eng::SdlRenderer& r) {
    Box b;
    for (int y = 0; y < r.getOutputHeight(); ++y) {
        for (int x = 0; x < r.getOutputWidth(); ++x) {
            // Looks at red alone, which is enough for light text on black, and skips the fainter
            // half of the smoothed glyph edges.
            if (r.readPixel(x, y).r < 128) continue;
            // Pixel rows count from the top but design points from the bottom: in a 300-row frame,
            // row 299 becomes 0.
            const int dy = r.getOutputHeight() - 1 - y;
            b.minX = std::min(b.minX, x);
            b.maxX = std::max(b.maxX, x);
            b.minY = std::min(b.minY, dy);
            b.maxY = std::max(b.maxY, dy);
        }
    }
    return b;
}

TEST(LabelTest, DrawnTextFillsTheMeasuredBoxAndHonoursAlignment) {
    qbtest::Harness::Options o;
    // Matches the offscreen size below, so one design point is one pixel and litBox can be
    // compared with label positions directly.
    o.designWidth = 400;
    o.designHeight = 300;
    qbtest::Harness harness(o);
    auto renderer = eng::SdlRenderer::createOffscreen(400, 300);
    eng::Director::getInstance()->setRenderer(renderer.get());

    // As measured: the ink spans the content width and sits inside the content box.
    Label* label = Label::createWithTTF("Measured Width", kWest, 32);
    // Makes (50, 100) the box's lower left corner, so each expected edge is that corner plus a
    // size.
    label->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(50, 100);
    harness.scene()->addChild(label);
    eng::Director::getInstance()->drawScene();
    const Size size = label->getContentSize();
    Box b = litBox(*renderer);
    EXPECT_GE(b.minX, 50 - 1);
    EXPECT_LE(b.maxX, 50 + size.width + 1);
    // Ink may be a little narrower than the measured width, as glyphs carry blank space at their
    // sides.
    EXPECT_GE(b.maxX - b.minX + 1, size.width * 0.9f);
    EXPECT_GE(b.minY, 100 - 1);
    EXPECT_LE(b.maxY, 100 + size.height + 1);

    // Centred in a box: the ink's middle is the box's middle.
    label->setDimensions(300, 150);
    label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    label->setString("Mid");
    eng::Director::getInstance()->drawScene();
    b = litBox(*renderer);
    EXPECT_NEAR((b.minX + b.maxX) / 2.0, 50 + 150, 3);
    // The tolerance is wider than across, because "Mid" has no descenders and its ink sits above
    // the middle of its line.
    EXPECT_NEAR((b.minY + b.maxY) / 2.0, 100 + 75, 5);

    // Right and bottom: the ink hugs those edges of the box.
    label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    eng::Director::getInstance()->drawScene();
    b = litBox(*renderer);
    EXPECT_NEAR(b.maxX, 50 + 300, 4);
    // The ink need not touch the bottom edge, since the line keeps room for descenders; it must
    // only start within the lowest line.
    EXPECT_LT(b.minY, 100 + label->getLineHeight());
    // The director was given a plain pointer, so it is cleared before the unique_ptr destroys the
    // renderer at the end of the scope.
    eng::Director::getInstance()->setRenderer(nullptr);
}

}  // namespace
