/*
 * Checks that a RenderTexture captures nodes at their scene positions, that its sprite shows them
 * the right way up, and that captures work when frames draw nothing. The fixture hands an
 * offscreen renderer to the shared Director and builds a small scene. capture() brackets the node
 * visits with begin() and end(), and the tests then read texels from the texture or pixels from
 * the screen.
 */
#include "eng/scene/render_texture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "eng/render/sdl_renderer.h"
#include "eng/render/texture.h"
#include "eng/runtime/director.h"
#include "eng/scene/scene.h"
#include "eng/scene/sprite.h"
#include "harness.h"

namespace {

using eng::Color4B;
using eng::LayerColor;
using eng::Node;
using eng::RenderTexture;
using eng::Vec2;

// The bytes are taken in memory order as r, g, b, a, so the result does not depend on how the host
// orders a 32-bit integer. x and row must lie inside the texture.
Color4B texel(const eng::Texture& t, int x, int row) {
    uint8_t b[4];
    std::memcpy(b, &t.pixels()[static_cast<size_t>(row) * t.getWidth() + x], 4);
    return Color4B(b[0], b[1], b[2], b[3]);
}

// Allows a difference of 2 per channel: 253 passes for 255, 252 does not. The channels are widened
// to int, so a negative difference cannot wrap.
bool near(Color4B a, Color4B b) {
    auto close = [](int p, int q) { return std::abs(p - q) <= 2; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

// A red square at (100, 100) and, inside a parent placed at (300, 700), a blue one at its origin.
class RenderTextureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        renderer_ = eng::SdlRenderer::createOffscreen(720, 1280);
        ASSERT_NE(renderer_, nullptr);
        eng::Director::getInstance()->setRenderer(renderer_.get());
        red_ = LayerColor::create(Color4B(255, 0, 0, 255), 200, 200);
        red_->setPosition(100, 100);
        harness_.scene()->addChild(red_);
        Node* parent = Node::create();
        parent->setPosition(300, 700);
        harness_.scene()->addChild(parent);
        blue_ = LayerColor::create(Color4B(0, 0, 255, 255), 100, 100);
        parent->addChild(blue_);
    }
    // Runs before the members are destroyed, so the Director no longer points at renderer_ when
    // its unique_ptr frees it.
    void TearDown() override { eng::Director::getInstance()->setRenderer(nullptr); }

    RenderTexture* capture() {
        RenderTexture* rt = RenderTexture::create(720, 1280);
        rt->begin();
        rt->visitNode(red_);
        // blue_ is visited directly, not through its parent, so the parent's offset of (300, 700)
        // must still be applied.
        rt->visitNode(blue_);
        rt->end();
        return rt;
    }

    qbtest::Harness harness_;
    std::unique_ptr<eng::SdlRenderer> renderer_;
    LayerColor* red_ = nullptr;
    LayerColor* blue_ = nullptr;
};

TEST_F(RenderTextureTest, CapturesNodesWhereTheyStandWithTheirColours) {
    RenderTexture* rt = capture();
    const eng::Texture& t = *rt->getTexture();
    // Rows are stored bottom first: row y holds design y.
    EXPECT_TRUE(near(texel(t, 150, 150), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(near(texel(t, 350, 750), Color4B(0, 0, 255, 255)));
    EXPECT_EQ(texel(t, 600, 300).a, 0);
    int coloured = 0;
    for (uint32_t p : t.pixels()) coloured += (p >> 24) != 0;
    // 40000 + 10000 = 50000 covered texels, give or take 800. This catches stray drawing that the
    // three sampled points would miss.
    EXPECT_NEAR(coloured, 200 * 200 + 100 * 100, 800);
}

// As the game expects: a sprite of the texture is upside down unless flipped vertically.
TEST_F(RenderTextureTest, ASpriteOfTheCaptureShowsUprightWhenFlipped) {
    eng::RefPtr<RenderTexture> rt(capture());
    // With the source nodes gone, what shows on the screen comes from the capture.
    red_->removeFromParent();
    blue_->getParent()->removeFromParent();
    harness_.scene()->addChild(rt->getSprite());  // already flipped, centred at half the size
    eng::Sprite* raw = eng::Sprite::createWithSpriteFrame(rt->getSpriteFrame());
    raw->setPosition(360, 640);
    raw->setVisible(false);
    harness_.scene()->addChild(raw);

    harness_.frames(1);
    auto screen = [&](float x, float y) {  // design point -> output pixel (top-left origin)
        return renderer_->readPixel(static_cast<int>(x), static_cast<int>(1280 - y));
    };
    EXPECT_TRUE(near(screen(150, 150), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(near(screen(350, 750), Color4B(0, 0, 255, 255)));

    rt->getSprite()->setVisible(false);
    raw->setVisible(true);
    harness_.frames(1);
    // Unflipped, the square at design y 100 to 300 is mirrored to 980 to 1180, so the point at
    // 1130 is red and the one at 150 is not.
    EXPECT_TRUE(near(screen(150, 1280 - 150), Color4B(255, 0, 0, 255)));
    EXPECT_FALSE(near(screen(150, 150), Color4B(255, 0, 0, 255)));
}

// A headless host draws no frames but gives captures a renderer of their own.
TEST(RenderTextureHeadlessTest, DrawsThroughTheCaptureRendererWhenFramesDrawNothing) {
    qbtest::Harness harness;
    std::unique_ptr<eng::SdlRenderer> capture = eng::SdlRenderer::createOffscreen(720, 1280);
    ASSERT_NE(capture, nullptr);
    eng::Director::getInstance()->setCaptureRenderer(capture.get());
    LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 20, 20);
    red->setPosition(40, 60);
    harness.scene()->addChild(red);
    RenderTexture* rt = RenderTexture::create(720, 1280);
    rt->begin();
    rt->visitNode(red);
    rt->end();
    // Detached before the texel is read: the pixels must be in the texture once end() returns.
    eng::Director::getInstance()->setCaptureRenderer(nullptr);
    EXPECT_TRUE(near(texel(*rt->getTexture(), 50, 70), Color4B(255, 0, 0, 255)));
}

TEST(RenderTextureHeadlessTest, KeepsItsStateWithoutADrawingRenderer) {
    qbtest::Harness harness;
    RenderTexture* rt = RenderTexture::create(64, 32);
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(0, 1, 0, 1);
    EXPECT_TRUE(rt->isCapturing());
    rt->visitNode(LayerColor::create(Color4B(255, 0, 0, 255), 10, 10));
    rt->end();
    EXPECT_FALSE(rt->isCapturing());
    // The clear colour reaches the pixels as bytes (1 becomes 255), while the red layer over (5,
    // 5) leaves no mark.
    EXPECT_EQ(texel(*rt->getTexture(), 5, 5), Color4B(0, 255, 0, 255));
    EXPECT_EQ(rt->getSprite()->getContentSize(), eng::Size(64, 32));
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

}  // namespace
