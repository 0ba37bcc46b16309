/*
 * Checks the route from shader source to grey pixels. A ShaderProgram is built from two sources,
 * linking it settles which effect it stands for, and a ProgramState passes that effect on to a
 * sprite. The tests cover the asset's own shader, sources that must fail, a rebuild after the
 * renderer is recreated, the pixel arithmetic alone, and finally a frame drawn offscreen by the
 * SDL renderer and read back.
 */
#include "eng/scene/grey_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "eng/io/file_utils.h"
#include "eng/render/sdl_renderer.h"
#include "eng/render/texture.h"
#include "eng/runtime/director.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/scene/scene.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "harness.h"

namespace {

using eng::ProgramState;
using eng::ShaderProgram;

std::string greyShader() {
    return eng::FileUtils::getInstance()->getStringFromFile("Shaders/example_GreyScale.fsh");
}

TEST(ShaderProgramTest, TheShippedGreyScaleProgramLinks) {
    qbtest::Harness harness;
    std::string fragment = greyShader();
    ASSERT_FALSE(fragment.empty()) << "Shaders/example_GreyScale.fsh is missing from the built assets";
    ShaderProgram* program =
        ShaderProgram::createWithSources(ShaderProgram::kPositionTextureColorNoMvpVert, fragment);
    ASSERT_NE(program, nullptr);
    // The effect is read after link(), and the program's log is printed if linking fails.
    ASSERT_TRUE(program->link()) << program->getLog();
    program->updateUniforms();
    EXPECT_EQ(program->getEffect(), ShaderProgram::Effect::GREY_SCALE);

    ProgramState* state = ProgramState::create(program);
    eng::Sprite* sprite = eng::Sprite::create();
    state->applyTo(*sprite);
    EXPECT_TRUE(sprite->isGrey());
}

TEST(ShaderProgramTest, BadSourcesFailWithAReason) {
    qbtest::Harness harness;
    struct Case {
        const char* what;
        const char* vertex;
        const char* fragment;
        bool compiles;
    };
    // The last field separates two stages of failure. A source without a main function fails in
    // initWithSources, while a missing or unknown effect passes there and fails in link(). The
    // name maintenance starts with main, so a bare text search for main would wrongly accept it.
    const Case cases[] = {
        {"empty fragment", ShaderProgram::kPositionTextureColorNoMvpVert, "", false},
        {"no main", ShaderProgram::kPositionTextureColorNoMvpVert, "#pragma effect grey_scale\n", false},
        {"no effect named", ShaderProgram::kPositionTextureColorNoMvpVert, "void main() {}", true},
        {"unknown effect", ShaderProgram::kPositionTextureColorNoMvpVert,
         "#pragma effect blur\nvoid main(){}", true},
        {"maintenance is not main", "void maintenance() {}", "#pragma effect grey_scale\nvoid main(){}",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShaderProgram* program = ShaderProgram::create();
        EXPECT_EQ(program->initWithSources(c.vertex, c.fragment), c.compiles);
        // link() is called even when the sources were refused; it must then return false, leave a
        // log and keep the effect at NONE.
        EXPECT_FALSE(program->link());
        EXPECT_FALSE(program->getLog().empty());
        EXPECT_EQ(program->getEffect(), ShaderProgram::Effect::NONE);
    }
}

// What a holder of the program does when the drawing context comes back.
TEST(ShaderProgramTest, RebuildsFromTheSameSourcesAfterAContextLoss) {
    qbtest::Harness harness;
    ShaderProgram* program =
        ShaderProgram::createWithSources(ShaderProgram::kPositionTextureColorNoMvpVert, greyShader());
    ASSERT_TRUE(program->link());
    // Copies taken before the event, so the rebuild does not depend on what reset() leaves in the
    // program.
    std::string vertex = program->getVertexSource(), fragment = program->getFragmentSource();
    int rebuilt = 0;
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    auto* listener = eng::EventListenerCustom::create(eng::kRendererRecreatedEvent, [&](eng::EventCustom*) {
        program->reset();
        EXPECT_FALSE(program->isLinked());
        program->initWithSources(vertex, fragment);
        program->link();
        program->updateUniforms();
        ++rebuilt;
    });
    dispatcher->addEventListenerWithFixedPriority(listener, -1);
    dispatcher->dispatchCustomEvent(eng::kRendererRecreatedEvent);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_TRUE(program->isLinked());
    EXPECT_TRUE(program->areUniformsUpdated());
    EXPECT_EQ(program->getEffect(), ShaderProgram::Effect::GREY_SCALE);
    // The callback captures this test's locals by reference, so the listener has to go before they
    // do.
    dispatcher->removeEventListener(listener);
}

TEST(GreyLevelTest, DesaturatesKeepingAlpha) {
    const uint8_t in[3][4] = {{255, 0, 0, 200}, {0, 255, 0, 255}, {10, 20, 30, 0}};
    uint32_t px[3];
    // Copying bytes keeps red, green, blue, alpha in memory order whatever the machine's byte
    // order.
    std::memcpy(px, in, sizeof px);
    eng::desaturatePixels(px, 3);
    uint8_t out[3][4];
    std::memcpy(out, px, sizeof out);
    // The values fit weights of 0.299, 0.587 and 0.114: 2.99 + 11.74 + 3.42 = 18.15 gives 18 for
    // the third pixel. That pixel has alpha 0 and is still converted.
    const uint8_t grey[3] = {76, 150, 18};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(out[i][0], grey[i]);
        EXPECT_EQ(out[i][1], grey[i]);
        EXPECT_EQ(out[i][2], grey[i]);
        EXPECT_EQ(out[i][3], in[i][3]);
    }
}

}  // namespace

namespace {

// Drawn by the SDL renderer: a grey sprite's pixels are grey, its coloured neighbour's are not.
TEST(GreySpriteTest, PixelsOfAGreySpriteAreGrey) {
    qbtest::Harness harness;
    auto renderer = eng::SdlRenderer::createOffscreen(720, 1280);
    ASSERT_NE(renderer, nullptr);
    // The Director gets a plain pointer while the local variable keeps ownership, which is why the
    // renderer is unset at the end of the test, before it is destroyed.
    eng::Director::getInstance()->setRenderer(renderer.get());

    eng::Texture* pixels = eng::Texture::create(40, 40);
    const uint8_t orange[4] = {240, 120, 20, 255};
    uint32_t value;
    std::memcpy(&value, orange, 4);
    std::fill(pixels->pixels().begin(), pixels->pixels().end(), value);
    eng::SpriteFrame* frame = eng::SpriteFrame::create("orange square", eng::Size(40, 40));
    frame->setTexture(pixels);

    ShaderProgram* program =
        ShaderProgram::createWithSources(ShaderProgram::kPositionTextureColorNoMvpVert, greyShader());
    ASSERT_TRUE(program->link());
    // Both sprites share one frame and texture, so a coloured neighbour shows that the grey effect
    // belongs to the sprite and has not altered the shared pixels.
    eng::Sprite* grey = eng::Sprite::createWithSpriteFrame(frame);
    grey->setPosition(200, 200);
    ProgramState::create(program)->applyTo(*grey);
    eng::Sprite* plain = eng::Sprite::createWithSpriteFrame(frame);
    plain->setPosition(400, 200);
    harness.scene()->addChild(grey);
    harness.scene()->addChild(plain);
    harness.frames(1);

    // readPixel counts rows from the top while node positions count from the bottom, so y = 200 is
    // read at row 1080.
    eng::Color4B g = renderer->readPixel(200, 1280 - 200);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    // By the same weights the level is 71.76 + 70.44 + 2.28, about 144; the tolerance of 2 allows
    // for rounding while drawing.
    EXPECT_NEAR(g.r, eng::greyLevel(240, 120, 20), 2);
    eng::Color4B c = renderer->readPixel(400, 1280 - 200);
    EXPECT_NEAR(c.r, 240, 2);
    EXPECT_NEAR(c.g, 120, 2);
    EXPECT_NEAR(c.b, 20, 2);
    eng::Director::getInstance()->setRenderer(nullptr);
}

}  // namespace
