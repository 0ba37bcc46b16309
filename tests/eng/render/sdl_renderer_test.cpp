#include "eng/render/sdl_renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "eng/render/texture.h"
#include "eng/runtime/director.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/scene/label.h"
#include "eng/scene/scene.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/scroll_view.h"
#include "harness.h"

namespace {

using eng::Color4B;
using eng::Vec2;

constexpr int kW = 240, kH = 320;

// A small design drawn offscreen at its own size, so design points are pixels (y flipped).
class RendererTest : public ::testing::Test {
  protected:
    RendererTest() : harness_(options()) {
        renderer_ = eng::SdlRenderer::createOffscreen(kW, kH);
        eng::Director::getInstance()->setRenderer(renderer_.get());
    }
    ~RendererTest() override { eng::Director::getInstance()->setRenderer(nullptr); }

    static qbtest::Harness::Options options() {
        qbtest::Harness::Options o;
        o.designWidth = kW;
        o.designHeight = kH;
        return o;
    }
    eng::Scene* scene() { return harness_.scene(); }
    void draw() { eng::Director::getInstance()->drawScene(); }
    // The pixel under a design point.
    Color4B at(float x, float y) {
        return renderer_->readPixel(static_cast<int>(x), static_cast<int>(kH - 1 - y));
    }

    static eng::SpriteFrame* frame(const std::string& name, float w, float h, const std::string& style,
                                   eng::ValueMap params = {}) {
        eng::SpriteFrame* f = eng::SpriteFrame::create(name, eng::Size(w, h), style);
        f->setParams(std::move(params));
        return f;
    }
    // A frame backed by pixels: left half `left`, right half `right`, top row `top`.
    static eng::SpriteFrame* pixelFrame(int w, int h, Color4B left, Color4B right) {
        eng::Texture* t = eng::Texture::create(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Color4B c = x < w / 2 ? left : right;
                const uint8_t b[4] = {c.r, c.g, c.b, c.a};
                std::memcpy(&t->pixels()[static_cast<size_t>(y) * w + x], b, 4);
            }
        }
        t->markDirty();
        eng::SpriteFrame* f =
            eng::SpriteFrame::create("pixels", eng::Size(static_cast<float>(w), static_cast<float>(h)));
        f->setTexture(t);
        return f;
    }
    eng::Sprite* addSprite(eng::SpriteFrame* f, Vec2 at) {
        eng::Sprite* s = eng::Sprite::createWithSpriteFrame(f);
        s->setPosition(at);
        scene()->addChild(s);
        return s;
    }

    qbtest::Harness harness_;
    std::unique_ptr<eng::SdlRenderer> renderer_;
};

int distance(Color4B a, Color4B b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

void expectNear(Color4B got, Color4B want, int tolerance) {
    EXPECT_LE(std::abs(got.r - want.r), tolerance) << "r " << int(got.r) << " vs " << int(want.r);
    EXPECT_LE(std::abs(got.g - want.g), tolerance) << "g " << int(got.g) << " vs " << int(want.g);
    EXPECT_LE(std::abs(got.b - want.b), tolerance) << "b " << int(got.b) << " vs " << int(want.b);
}

TEST_F(RendererTest, EachColourBubbleIsItsOwnColourAtTheCentreAndClearlyApartFromTheOthers) {
    struct Kind {
        const char* kind;
        Color4B colour;  // the palette colour of the kind
    };
    const Kind kinds[] = {{"1", {41, 115, 242, 255}},  {"2", {235, 51, 56, 255}},
                          {"3", {250, 204, 26, 255}},  {"4", {56, 194, 56, 255}},
                          {"70", {153, 77, 230, 255}}, {"71", {26, 209, 230, 255}}};
    Color4B centres[6];
    for (int i = 0; i < 6; ++i) {
        addSprite(
            frame(std::string("bubble") + kinds[i].kind, 60, 60, "bubble",
                  {{"color", eng::Value(kinds[i].kind)}}),
            Vec2(40.0f + 80.0f * static_cast<float>(i % 3), 60.0f + 100.0f * static_cast<float>(i / 3)));
    }
    draw();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(kinds[i].kind);
        centres[i] =
            at(40.0f + 80.0f * static_cast<float>(i % 3), 60.0f + 100.0f * static_cast<float>(i / 3));
        // Shading lightens the centre a little; it must stay near the kind's colour...
        expectNear(centres[i], kinds[i].colour, 60);
        // ...and nearer to it than to any other kind's.
        for (int j = 0; j < 6; ++j) {
            if (j != i) {
                EXPECT_LT(distance(centres[i], kinds[i].colour), distance(centres[i], kinds[j].colour));
            }
        }
    }
    for (int i = 0; i < 6; ++i) {
        for (int j = i + 1; j < 6; ++j) EXPECT_GT(distance(centres[i], centres[j]), 90) << i << " vs " << j;
    }
}

TEST_F(RendererTest, HalfFadedPanelBlendsWithWhatIsBelow) {
    eng::LayerColor* below = eng::LayerColor::create(Color4B(0, 0, 200, 255), kW, kH);
    scene()->addChild(below);
    eng::Sprite* panel = addSprite(frame("panel", 200, 120, "panel"), Vec2(120, 160));
    draw();
    const Color4B full = at(120, 160);
    // Opacity straight on the panel, and cascaded from a faded parent: both blend half and half.
    panel->setOpacity(128);
    draw();
    const Color4B blended = at(120, 160);
    const Color4B want((full.r + 0) / 2, (full.g + 0) / 2, (full.b + 200) / 2, 255);
    expectNear(blended, want, 4);

    panel->setOpacity(255);
    panel->removeFromParent();
    eng::Node* parent = eng::Node::create();
    parent->setCascadeOpacityEnabled(true);
    scene()->addChild(parent);
    parent->addChild(panel);
    parent->setOpacity(128);
    draw();
    expectNear(at(120, 160), want, 4);
}

TEST_F(RendererTest, FlipsMirrorsAndTurnsPutThePictureWhereItBelongs) {
    const Color4B red(255, 0, 0, 255), blue(0, 0, 255, 255);
    const Vec2 left(110, 160), right(130, 160), top(120, 170), bottom(120, 150);
    struct Case {
        const char* what;
        bool flipX;
        float scaleX;
        float rotation;
        Vec2 red, blue;  // where the picture's left (red) and right (blue) halves land
        Vec2 empty;      // a point the 40 x 20 picture must not cover
    };
    const Case cases[] = {
        {"plain", false, 1, 0, left, right, top + Vec2(0, 5)},
        {"flipped", true, 1, 0, right, left, top + Vec2(0, 5)},
        {"mirrored", false, -1, 0, right, left, top + Vec2(0, 5)},
        {"flipped and mirrored", true, -1, 0, left, right, top + Vec2(0, 5)},
        {"half turn (geometry)", false, 1, 180, right, left, top + Vec2(0, 5)},
        {"full turn (geometry)", false, 1, 360, left, right, top + Vec2(0, 5)},
        // A quarter turn clockwise stands the picture up, its left half at the top.
        {"quarter turn", false, 1, 90, top, bottom, left - Vec2(2, 0)},
        {"quarter turn, flipped", true, 1, 90, bottom, top, left - Vec2(2, 0)},
        {"quarter turn back", false, 1, -90, bottom, top, left - Vec2(2, 0)},
        {"quarter turn, mirrored", false, -1, 90, bottom, top, left - Vec2(2, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene()->removeAllChildren();
        eng::Sprite* s = addSprite(pixelFrame(40, 20, red, blue), Vec2(120, 160));
        s->setFlippedX(c.flipX);
        s->setScaleX(c.scaleX);
        s->setRotation(c.rotation);
        draw();
        expectNear(at(c.red.x, c.red.y), red, 8);
        expectNear(at(c.blue.x, c.blue.y), blue, 8);
        expectNear(at(c.empty.x, c.empty.y), Color4B(0, 0, 0, 255), 0);
    }
}

TEST_F(RendererTest, GlobalZDrawsOverTreeOrder) {
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255);
    eng::Sprite* first = addSprite(pixelFrame(40, 40, red, red), Vec2(120, 160));
    addSprite(pixelFrame(40, 40, green, green), Vec2(120, 160));
    draw();
    expectNear(at(120, 160), green, 0);
    first->setGlobalZOrder(1);
    draw();
    expectNear(at(120, 160), red, 0);
}

TEST_F(RendererTest, GreySpritesAreDesaturatedAndColourTints) {
    eng::Sprite* s =
        addSprite(frame("greybubble", 60, 60, "bubble", {{"color", eng::Value("2")}}), Vec2(120, 160));
    s->setGrey(true);
    draw();
    const Color4B grey = at(120, 160);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    EXPECT_GT(grey.r, 60);

    scene()->removeAllChildren();
    eng::Sprite* white = addSprite(pixelFrame(40, 40, Color4B::WHITE, Color4B::WHITE), Vec2(120, 160));
    white->setColor(eng::Color3B(180, 90, 30));
    draw();
    expectNear(at(120, 160), Color4B(180, 90, 30, 255), 1);
}

TEST_F(RendererTest, RenderTargetCapturesIntoTextureBottomRowFirst) {
    eng::Texture* target = eng::Texture::create(kW, kH);
    target->retain();
    // Red over the top half of the design only.
    eng::LayerColor* top = eng::LayerColor::create(Color4B(255, 0, 0, 255), kW, kH / 2.0f);
    top->setPosition(0, kH / 2.0f);
    top->retain();
    const unsigned before = target->getVersion();
    renderer_->pushTarget(target);
    top->visit(*renderer_, eng::AffineTransform::IDENTITY, 0);
    renderer_->popTarget();
    EXPECT_NE(target->getVersion(), before);
    auto pixel = [&](int x, int row) {
        uint8_t b[4];
        std::memcpy(b, &target->pixels()[static_cast<size_t>(row) * kW + x], 4);
        return Color4B(b[0], b[1], b[2], b[3]);
    };
    // Stored rows run from the bottom of the picture: the red half comes last.
    EXPECT_EQ(pixel(10, 0).a, 0);
    expectNear(pixel(10, kH - 1), Color4B(255, 0, 0, 255), 0);
    EXPECT_EQ(pixel(10, kH - 1).a, 255);

    // Shown flipped, as the game shows a capture, the picture is upright again.
    eng::SpriteFrame* f = eng::SpriteFrame::create("capture", eng::Size(kW, kH));
    f->setTexture(target);
    eng::Sprite* s = addSprite(f, Vec2(kW / 2.0f, kH / 2.0f));
    s->setFlippedY(true);
    draw();
    expectNear(at(10, kH - 10), Color4B(255, 0, 0, 255), 0);
    expectNear(at(10, 10), Color4B(0, 0, 0, 255), 0);
    top->release();
    target->release();
}

TEST_F(RendererTest, PicturesAndTextsAreRasterisedOnceAndMissingFramesDrawAPlaceholder) {
    addSprite(frame("cached", 60, 60, "bubble", {{"color", eng::Value("4")}}), Vec2(60, 60));
    eng::Sprite* missing = eng::Sprite::create("no_such_frame_anywhere.png");
    missing->setPosition(180, 60);
    scene()->addChild(missing);
    eng::Label* label = eng::Label::createWithTTF("Score 100", "since/DEFAULTall_west.ttf", 24);
    label->setPosition(120, 200);
    scene()->addChild(label);
    draw();
    const unsigned long first = renderer_->getRasterisedCount();
    EXPECT_EQ(first, 3u);
    for (int i = 0; i < 5; ++i) draw();
    EXPECT_EQ(renderer_->getRasterisedCount(), first);
    // A new text is one more picture; going back to the old one costs nothing.
    label->setString("Score 200");
    draw();
    label->setString("Score 100");
    draw();
    EXPECT_EQ(renderer_->getRasterisedCount(), first + 1);
    // The placeholder is a neutral grey tile, never transparent or coloured.
    const Color4B p = at(170, 70);
    EXPECT_LT(std::abs(p.r - p.g) + std::abs(p.g - p.b), 30);
    EXPECT_GT(p.r, 60);
}

// An outlined text draws a rim of its outline colour around white glyphs; a faded one draws nothing.
TEST_F(RendererTest, AnOutlinedTextHasARimThatFadesWithIt) {
    eng::LayerColor* ground = eng::LayerColor::create(Color4B(128, 128, 128, 255), kW, kH);
    scene()->addChild(ground);
    auto countRim = [&] {
        draw();
        int rim = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) rim += distance(at(x, y), Color4B(20, 10, 40, 255)) < 60;
        return rim;
    };
    eng::Label* label = eng::Label::createWithTTF("20", "since/DEFAULTall_west.ttf", 40);
    label->setPosition(kW / 2, kH / 2);
    scene()->addChild(label);
    EXPECT_EQ(countRim(), 0) << "no rim without an outline";
    label->enableOutline(Color4B(20, 10, 40, 255), 2);
    const int rim = countRim();
    EXPECT_GT(rim, 50);
    label->setOpacity(0);
    EXPECT_EQ(countRim(), 0) << "the rim fades with its text";
}

TEST_F(RendererTest, ShapesFromPrimitivesLandInDesignSpace) {
    struct Shape : eng::Node {
        void draw(eng::Renderer& r, const eng::AffineTransform& t, float z) override {
            const Color4B white = Color4B::WHITE;
            const eng::Renderer::Vertex tri[3] = {
                {Vec2(0, 0), white}, {Vec2(40, 0), white}, {Vec2(0, 40), white}};
            r.drawTriangles(tri, 3, t, z);
            r.drawDisc(Vec2(100, 20), 15, Color4B(0, 255, 0, 255), 0, t, z);
            r.drawLine(Vec2(150, 0), Vec2(150, 40), 6, Color4B(255, 0, 0, 255), t, z);
        }
    };
    auto* shape = new Shape();
    shape->autorelease();
    shape->setPosition(20, 100);
    scene()->addChild(shape);
    draw();
    expectNear(at(25, 105), Color4B::WHITE, 0);  // inside the triangle
    expectNear(at(55, 135), Color4B::BLACK, 0);  // beyond its long edge
    expectNear(at(120, 120), Color4B(0, 255, 0, 255), 10);
    expectNear(at(120, 138), Color4B::BLACK, 0);  // outside the disc
    expectNear(at(170, 120), Color4B(255, 0, 0, 255), 0);
    expectNear(at(176, 120), Color4B::BLACK, 0);
}

// A translucent fan of many thin slices, as skeleton parts are built: every pixel inside is
// blended exactly once (no seams where slices meet, no holes), colours run smoothly from corner to
// corner, and a clip cuts the fan off.
TEST_F(RendererTest, TranslucentFansBlendEachPixelOnceAndFollowTheirClip) {
    struct Fan : eng::Node {
        bool clipped = false;
        void draw(eng::Renderer& r, const eng::AffineTransform& t, float z) override {
            std::vector<eng::Renderer::Vertex> v;
            const Color4B half(255, 255, 255, 128);
            const int slices = 37;  // odd angles, so slice edges cross pixel centres at many places
            for (int i = 0; i < slices; ++i) {
                const float a0 = 6.2831853f * i / slices, a1 = 6.2831853f * (i + 1) / slices;
                v.push_back({Vec2(0, 0), half});
                v.push_back({Vec2(std::cos(a0) * 50, std::sin(a0) * 50), half});
                v.push_back({Vec2(std::cos(a1) * 50, std::sin(a1) * 50), half});
            }
            // A colour ramp: red on the left, blue on the right.
            const Vec2 q[4] = {Vec2(-50, -90), Vec2(50, -90), Vec2(50, -70), Vec2(-50, -70)};
            const Color4B red(255, 0, 0, 255), blue(0, 0, 255, 255);
            for (const auto& [p, c] :
                 {std::pair{q[0], red}, {q[1], blue}, {q[2], blue}, {q[0], red}, {q[2], blue}, {q[3], red}})
                v.push_back({p, c});
            if (clipped) r.pushClip(eng::Rect(-60, 0, 120, 60), t);
            r.drawTriangles(v.data(), static_cast<int>(v.size()), t, z);
            if (clipped) r.popClip();
        }
    };
    auto* fan = new Fan();
    fan->autorelease();
    fan->setPosition(120, 200);
    scene()->addChild(fan);
    draw();
    // Half white over black everywhere inside the fan.
    for (int y = 160; y <= 240; y += 3) {
        for (int x = 80; x <= 160; x += 3) {
            const float dx = x + 0.5f - 120, dy = y + 0.5f - 200;
            if (dx * dx + dy * dy > 47 * 47) continue;
            ASSERT_NEAR(at(x, y).r, 128, 2) << x << "," << y;
        }
    }
    expectNear(at(71, 120), Color4B(255, 0, 0, 255), 8);
    expectNear(at(120, 120), Color4B(128, 0, 128, 255), 8);
    expectNear(at(168, 120), Color4B(0, 0, 255, 255), 8);

    fan->clipped = true;
    draw();
    EXPECT_NEAR(at(120, 230).r, 128, 2);  // above the clip's lower edge
    EXPECT_EQ(at(120, 180).r, 0);         // below it, and the ramp too
    EXPECT_EQ(at(120, 120).b, 0);
}

// A 100 x 100 window at (70, 110)..(170, 210) onto 300 x 300 of content.
eng::ui::ScrollView* makeWindow(eng::Node* parent, Vec2 at) {
    eng::ui::ScrollView* view = eng::ui::ScrollView::create();
    view->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    view->setContentSize(eng::Size(100, 100));
    view->setInnerContainerSize(eng::Size(300, 300));
    view->setScrollBarEnabled(false);
    view->setPosition(at);
    parent->addChild(view);
    return view;
}

TEST_F(RendererTest, ScrollViewShowsItsContentOnlyThroughItsWindow) {
    const Color4B green(0, 255, 0, 255);
    struct Disc : eng::Node {
        void draw(eng::Renderer& r, const eng::AffineTransform& t, float z) override {
            r.drawDisc(Vec2::ZERO, 400, Color4B(0, 255, 0, 255), 0, t, z);
        }
    };
    // Content reaching well past every side of the window, by each way the renderer draws.
    struct Case {
        const char* what;
        std::function<eng::Node*()> make;
    };
    const Case cases[] = {
        {"solid fill",
         [&] {
             eng::Node* n = eng::LayerColor::create(green, 500, 500);
             n->setPosition(-150, -150);
             return n;
         }},
        {"copied picture",
         [&] { return eng::Sprite::createWithSpriteFrame(pixelFrame(500, 500, green, green)); }},
        {"turned picture (geometry)",
         [&] {
             eng::Node* n = eng::Sprite::createWithSpriteFrame(pixelFrame(500, 500, green, green));
             n->setRotation(30);
             return n;
         }},
        {"quarter-turned picture",
         [&] {
             eng::Node* n = eng::Sprite::createWithSpriteFrame(pixelFrame(500, 500, green, green));
             n->setRotation(90);
             return n;
         }},
        {"disc",
         [&] {
             auto* n = new Disc();
             n->autorelease();
             return static_cast<eng::Node*>(n);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene()->removeAllChildren();
        eng::ui::ScrollView* view = makeWindow(scene(), Vec2(70, 110));
        eng::Node* content = c.make();
        if (content->getPosition() == Vec2::ZERO) content->setPosition(100, 100);
        view->addChild(content);
        draw();
        // The window's corner pixels show the content; the pixels just outside it do not.
        for (Vec2 p : {Vec2(70, 110), Vec2(169, 110), Vec2(70, 209), Vec2(169, 209), Vec2(120, 160)}) {
            SCOPED_TRACE(testing::Message() << "inside " << p.x << "," << p.y);
            expectNear(at(p.x, p.y), green, 0);
        }
        for (Vec2 p : {Vec2(69, 160), Vec2(170, 160), Vec2(120, 109), Vec2(120, 210), Vec2(10, 10)}) {
            SCOPED_TRACE(testing::Message() << "outside " << p.x << "," << p.y);
            expectNear(at(p.x, p.y), Color4B::BLACK, 0);
        }
    }
}

TEST_F(RendererTest, ClipsNestIntersectingAndHoldAgainstGlobalZ) {
    const Color4B red(255, 0, 0, 255), blue(0, 0, 255, 255);
    // The inner window (120, 160)..(220, 260) overlaps the outer one (70, 110)..(170, 210) in its
    // corner (120, 160)..(170, 210).
    eng::ui::ScrollView* outer = makeWindow(scene(), Vec2(70, 110));
    eng::ui::ScrollView* inner = makeWindow(outer, Vec2(50, 50));
    eng::LayerColor* fill = eng::LayerColor::create(red, 300, 300);
    fill->setGlobalZOrder(5);  // drawn after everything, still only in its windows
    inner->addChild(fill);
    // Drawn after the inner view in tree order but before the fill by global z.
    eng::Sprite* after = eng::Sprite::createWithSpriteFrame(pixelFrame(20, 20, blue, blue));
    after->setPosition(30, 30);
    outer->addChild(after);
    draw();
    expectNear(at(130, 170), red, 0);
    expectNear(at(169, 209), red, 0);
    expectNear(at(100, 140), blue, 0);  // outer content beside the inner window
    for (Vec2 p : {Vec2(119, 180), Vec2(150, 159), Vec2(175, 180), Vec2(150, 215), Vec2(200, 240)}) {
        SCOPED_TRACE(testing::Message() << "outside " << p.x << "," << p.y);
        expectNear(at(p.x, p.y), Color4B::BLACK, 0);
    }
    // Scrolled 200 down with the outer content, the inner window lies wholly outside the outer one:
    // its content shows nowhere, neither where it was nor where it is now.
    outer->jumpToTop();
    draw();
    for (Vec2 p : {Vec2(130, 170), Vec2(130, 30), Vec2(200, 50)}) {
        SCOPED_TRACE(testing::Message() << "scrolled away " << p.x << "," << p.y);
        expectNear(at(p.x, p.y), Color4B::BLACK, 0);
    }
}

TEST_F(RendererTest, RenderTargetsKeepTheirOwnClips) {
    auto pixel = [](eng::Texture* t, int x, int row) {
        uint8_t b[4];
        std::memcpy(b, &t->pixels()[static_cast<size_t>(row) * t->getWidth() + x], 4);
        return Color4B(b[0], b[1], b[2], b[3]);
    };
    eng::Texture* target = eng::Texture::create(kW, kH);
    target->retain();
    eng::Node* root = eng::Node::create();
    root->retain();
    eng::ui::ScrollView* view = makeWindow(root, Vec2(70, 110));
    view->addChild(eng::LayerColor::create(Color4B(255, 0, 0, 255), 300, 300));
    eng::LayerColor* full = eng::LayerColor::create(Color4B(0, 0, 255, 255), kW, kH);
    full->retain();

    // A clip open outside the target does not reach into it: the target is in its own pixels.
    renderer_->pushClip(eng::Rect(0, 0, 10, 10), eng::AffineTransform::IDENTITY);
    renderer_->pushTarget(target);
    full->visit(*renderer_, eng::AffineTransform::IDENTITY, 0);
    view->visit(*renderer_, eng::AffineTransform::IDENTITY, 0);
    renderer_->popTarget();
    renderer_->popClip();
    // Rows are stored bottom first, so row y is design y.
    expectNear(pixel(target, 120, 160), Color4B(255, 0, 0, 255), 0);
    expectNear(pixel(target, 70, 110), Color4B(255, 0, 0, 255), 0);
    expectNear(pixel(target, 69, 160), Color4B(0, 0, 255, 255), 0);
    expectNear(pixel(target, 120, 210), Color4B(0, 0, 255, 255), 0);
    expectNear(pixel(target, 200, 300), Color4B(0, 0, 255, 255), 0);
    // And the target's clips are closed with it: the next frame draws unclipped.
    addSprite(pixelFrame(40, 40, Color4B::WHITE, Color4B::WHITE), Vec2(20, 20));
    draw();
    expectNear(at(20, 20), Color4B::WHITE, 0);
    full->release();
    root->release();
    target->release();
}

TEST_F(RendererTest, DeviceResetDropsEveryCachedPictureAndTellsListenersOnce) {
    addSprite(frame("resetbubble", 60, 60, "bubble", {{"color", eng::Value("3")}}), Vec2(60, 60));
    eng::Sprite* grey =
        addSprite(frame("resetgrey", 60, 60, "bubble", {{"color", eng::Value("2")}}), Vec2(180, 60));
    grey->setGrey(true);
    eng::Label* label = eng::Label::createWithTTF("Reset", "since/DEFAULTall_west.ttf", 24);
    label->setPosition(120, 200);
    scene()->addChild(label);
    draw();
    const unsigned long made = renderer_->getRasterisedCount();
    const Color4B before = at(60, 60), greyBefore = at(180, 60);
    ASSERT_GT(renderer_->getCachedFrameCount(), 0u);
    ASSERT_GT(renderer_->getCachedTextCount(), 0u);

    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    int heard = 0;
    size_t cachedWhenHeard = 1;
    eng::EventListenerCustom* listener =
        dispatcher->addCustomEventListener(eng::SdlRenderer::kEventRendererRecreated, [&](eng::EventCustom*) {
            ++heard;
            cachedWhenHeard = renderer_->getCachedFrameCount() + renderer_->getCachedTextCount();
        });
    renderer_->handleDeviceReset(*dispatcher);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(cachedWhenHeard, 0u);  // listeners hear of it once the old pictures are gone
    EXPECT_EQ(renderer_->getCachedFrameCount(), 0u);
    EXPECT_EQ(renderer_->getCachedTextCount(), 0u);

    // The next frame makes every picture again and looks the same.
    draw();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(renderer_->getRasterisedCount(), made * 2);
    expectNear(at(60, 60), before, 0);
    expectNear(at(180, 60), greyBefore, 0);

    // Reported while a frame is being drawn, the drop waits for the frame's end: its commands still
    // use the old textures.
    struct Resetter : eng::Node {
        eng::SdlRenderer* renderer = nullptr;
        void draw(eng::Renderer&, const eng::AffineTransform&, float) override {
            renderer->handleDeviceReset(*eng::Director::getInstance()->getEventDispatcher());
        }
    };
    auto* resetter = new Resetter();
    resetter->autorelease();
    resetter->renderer = renderer_.get();
    scene()->addChild(resetter, 1);
    draw();
    EXPECT_EQ(heard, 2);
    expectNear(at(60, 60), before, 0);
    EXPECT_EQ(renderer_->getCachedFrameCount(), 0u);
    resetter->removeFromParent();
    dispatcher->removeEventListener(listener);
}

// Screenshots: the exact pixels, alpha included, and written at zlib's fastest level (its header
// says which level wrote the stream: 0 is the fastest).
TEST_F(RendererTest, ScreenshotsKeepEveryPixelAndAreWrittenAtTheFastestLevel) {
    addSprite(frame("shotbubble", 80, 80, "bubble", {{"color", eng::Value("2")}}), Vec2(60, 60));
    eng::LayerColor* half = eng::LayerColor::create(Color4B(200, 40, 90, 128), 100, 60);
    half->setPosition(120, 200);
    scene()->addChild(half, -1);
    draw();
    const std::string path =
        (std::filesystem::temp_directory_path() / ("quimbo-shot-" + std::to_string(getpid()) + ".png"))
            .string();
    ASSERT_TRUE(renderer_->savePng(path));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->w, kW);
    ASSERT_EQ(image->h, kH);
    int differing = 0;
    for (int y = 0; y < kH; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(image->pixels) + y * image->pitch);
        for (int x = 0; x < kW; ++x) {
            const Color4B want = renderer_->readPixel(x, y);
            const uint32_t p = row[x];
            differing += Color4B(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                 static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)) != want;
        }
    }
    SDL_FreeSurface(image);
    EXPECT_EQ(differing, 0);

    std::ifstream in(path, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t idat = png.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    ASSERT_GT(png.size(), idat + 6);
    const auto flags = static_cast<uint8_t>(png[idat + 5]);
    EXPECT_EQ(flags >> 6, 0) << "zlib level field " << (flags >> 6);
    std::remove(path.c_str());
}

// Which accelerated renderers draw on the CPU after all, by SDL's info or by their GL driver's name.
TEST(WindowRendering, CpuRasterisersAreToldFromRealDevices) {
    struct Case {
        const char* name;
        Uint32 flags;
        const char* gl;
        bool onTheCpu;
    };
    const Case cases[] = {
        {"opengl", SDL_RENDERER_ACCELERATED, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"opengles2", SDL_RENDERER_ACCELERATED, "softpipe", true},
        {"opengl", SDL_RENDERER_ACCELERATED, "Mesa DRI swrast", true},
        {"opengl", SDL_RENDERER_ACCELERATED, "Software Rasterizer", true},
        {"opengl", SDL_RENDERER_ACCELERATED, "GDI Generic", true},
        {"opengles2", SDL_RENDERER_ACCELERATED, "Google SwiftShader", true},
        {"software", SDL_RENDERER_SOFTWARE, nullptr, true},
        {"opengl", SDL_RENDERER_ACCELERATED, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"opengl", SDL_RENDERER_ACCELERATED, "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"opengl", SDL_RENDERER_ACCELERATED, "AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6)", false},
        {"direct3d11", SDL_RENDERER_ACCELERATED, nullptr, false},
        {"metal", SDL_RENDERER_ACCELERATED, nullptr, false},
    };
    for (const Case& c : cases) {
        SDL_RendererInfo info{};
        info.name = c.name;
        info.flags = c.flags;
        EXPECT_EQ(eng::SdlRenderer::rasterisesOnTheCpu(info, c.gl), c.onTheCpu)
            << c.name << " / " << (c.gl ? c.gl : "no GL");
    }
}

TEST(WindowRendering, TheChoiceIsReadFromItsThreeNames) {
    using R = eng::SdlRenderer::WindowRendering;
    R r = R::ACCELERATED;
    EXPECT_TRUE(eng::SdlRenderer::parseWindowRendering("auto", r));
    EXPECT_EQ(r, R::AUTO);
    EXPECT_TRUE(eng::SdlRenderer::parseWindowRendering("software", r));
    EXPECT_EQ(r, R::SOFTWARE);
    EXPECT_TRUE(eng::SdlRenderer::parseWindowRendering("accelerated", r));
    EXPECT_EQ(r, R::ACCELERATED);
    for (const char* bad : {"", "Auto", "gpu", "soft"})
        EXPECT_FALSE(eng::SdlRenderer::parseWindowRendering(bad, r)) << bad;
}

// A window without any GL (the dummy video driver) is drawn in software whatever was asked, and a
// software window draws what an offscreen renderer draws.
TEST(WindowRendering, WithoutAnAcceleratedRendererTheWindowIsDrawnInSoftware) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    using R = eng::SdlRenderer::WindowRendering;
    for (R choice : {R::AUTO, R::SOFTWARE, R::ACCELERATED}) {
        SDL_Window* window = SDL_CreateWindow("Quimbo", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        {
            auto renderer = eng::SdlRenderer::createForWindow(window, false, choice);
            ASSERT_NE(renderer, nullptr);
            EXPECT_EQ(renderer->drawsInSoftware(), true);
            SDL_RendererInfo info{};
            ASSERT_EQ(SDL_GetRendererInfo(renderer->getSdlRenderer(), &info), 0);
            EXPECT_STREQ(info.name, "software");
            renderer->beginFrame(eng::Size(64, 48));
            renderer->endFrame();
        }
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
