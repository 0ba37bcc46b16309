/*
 * Drives popups through the harness and checks what they share: opening and closing frames,
 * dimming, press feedback, sounds and the shift on a tall screen. A message popup is opened, time
 * is run forward in harness steps, and only then is a button touched, since the opening takes a
 * little over half a second. The later tests check sprite helpers instead: the order of frame
 * names, cached animations and the grey copy of a sprite.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/common_helpers.h"
#include "core/effect_sprite.h"
#include "core/layer_languages.h"
#include "core/layer_lives.h"
#include "core/layer_lives_refill.h"
#include "core/layer_message.h"
#include "core/layer_quit_game.h"
#include "core/layer_setting.h"
#include "core/localisation.h"
#include "core/sprite_helpers.h"
#include "eng/layout/action_timeline.h"
#include "eng/runtime/director.h"
#include "eng/scene/animation.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/text.h"
#include "popup_fixture.h"

namespace {

using qb::LayerMessage;
using qb::PopupLayer;

// A null node and a node of another type both fail the cast and yield the placeholder, so a
// missing label shows up as a failed comparison instead of a crash.
std::string textOf(eng::Node* node) {
    auto* text = dynamic_cast<eng::ui::Text*>(node);
    return text ? text->getString() : "<not a text>";
}

class PopupConventionTest : public qbtest::PopupTest {
  protected:
    // The flag is global and outlives the fixture. Left on, it would put the root node at 80 in
    // later tests, where the message test expects 0.
    ~PopupConventionTest() override { qb::setTallScreen(false); }

    LayerMessage* openMessage(int lines = 1) {
        LayerMessage* message = LayerMessage::create();
        // The numbers are string ids: 8 becomes the title, 4 the message and 3 the button text.
        // The last argument is the number of lines the message is spread over.
        message->init("io_cage_linker.csb", 8, 4, 3, lines);
        harness_.scene()->addChild(message, 20);
        return message;
    }
    eng::Node* actionButton(PopupLayer* popup) { return popup->getPanelChild(PopupLayer::kEntryAction); }
};

TEST_F(PopupConventionTest, MessageOpensWithSoundDimLayerTextsAndItsOpeningFrames) {
    LayerMessage* message = openMessage();
    EXPECT_EQ(sounds(), std::vector<std::string>{"yk_wor_must"});

    eng::ActionTimeline* timeline = message->getTimeline();
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getStartFrame(), 0);
    EXPECT_EQ(timeline->getEndFrame(), 35);
    // 36/60 is 0.6 seconds, one sixtieth more than 35 frames need at 60 a second, so the timeline
    // has run out and must rest on frame 35 rather than loop.
    harness_.step(36 / 60.0);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 35);

    eng::LayerColor* dim = message->getDimLayer();
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getOpacity(), 200);
    EXPECT_EQ(dim->getParent()->getName(), qb::getNameTableEntry(PopupLayer::kEntryBackdrop));
    EXPECT_EQ(dim->getContentSize().width, dim->getParent()->getContentSize().width);
    EXPECT_EQ(dim->getContentSize().height, dim->getParent()->getContentSize().height);

    EXPECT_EQ(textOf(message->getTitleLabel()), qb::getStringById(8));
    EXPECT_EQ(textOf(message->getMessageLabel()), qb::getStringById(4));
    EXPECT_EQ(textOf(message->getButtonLabel()), qb::getStringById(3));
    EXPECT_EQ(message->getRootNode()->getPositionY(), 0) << "no shift on a normal screen";
}

TEST_F(PopupConventionTest, MessageLinesSpreadOnlyFromTwoLines) {
    const std::string text = qb::getStringById(4);
    // Three lines mean two breaks, and these need spaces to fall on. A one-word text would make
    // the second half of the test meaningless.
    ASSERT_NE(text.find(' '), std::string::npos) << "the fixture needs a text of several words";
    EXPECT_EQ(textOf(openMessage(1)->getMessageLabel()), text);
    const std::string three = textOf(openMessage(3)->getMessageLabel());
    EXPECT_EQ(std::count(three.begin(), three.end(), '\n'), 2) << three;
}

TEST_F(PopupConventionTest, PressShrinksAndGreysCancelRestoresAndKeepsThePopupOpen) {
    LayerMessage* message = openMessage();
    harness_.step(0.6);
    eng::Node* button = actionButton(message);
    ASSERT_NE(button, nullptr);
    const eng::Vec2 centre = centreOf(button);

    harness_.touchDown(centre);
    EXPECT_FLOAT_EQ(button->getScale(), 0.9f);
    EXPECT_EQ(button->getColor(), eng::Color3B(180, 180, 180));
    harness_.touchMove(centre + eng::Vec2(0, 400));
    EXPECT_FLOAT_EQ(button->getScale(), 0.9f) << "a move does nothing";

    // The pressed look lasts while the finger is away from the button. Only this release, 400
    // points off, counts as the cancel.
    harness_.touchUp(centre + eng::Vec2(0, 400));
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_EQ(button->getColor(), eng::Color3B::WHITE);
    harness_.step(1.0);
    EXPECT_EQ(message->getParent(), harness_.scene()) << "a cancelled touch does not act";
    EXPECT_FALSE(message->isClosing());
    EXPECT_EQ(countSound("yk_for_short"), 0);
}

TEST_F(PopupConventionTest, ReleaseRunsTheCloseSequenceOnceAndRemovesThePopupAfterAThirdOfASecond) {
    // The reference keeps the popup alive after the scene lets go of it, so that getParent() can
    // still be called at the end.
    eng::RefPtr<LayerMessage> message = openMessage();
    harness_.step(0.6);
    eng::Node* button = actionButton(message.get());
    const eng::Vec2 centre = centreOf(button);
    harness_.tapAt(centre);

    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_EQ(button->getColor(), eng::Color3B::WHITE);
    EXPECT_TRUE(message->isClosing());
    EXPECT_EQ(countSound("yk_for_short"), 1);
    EXPECT_EQ(message->getTimeline()->getStartFrame(), PopupLayer::kCloseStartFrame);
    EXPECT_EQ(message->getTimeline()->getEndFrame(), PopupLayer::kCloseEndFrame);
    EXPECT_TRUE(message->getTimeline()->isPlaying());

    // A second tap while closing neither presses the button nor acts again.
    harness_.touchDown(centre);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    harness_.touchUp(centre);
    EXPECT_EQ(countSound("yk_for_short"), 1);

    // These two steps bracket the removal: 0.2 seconds is too early for a close lasting a third of
    // a second, and 0.2 + 0.15 = 0.35 is just past it.
    harness_.step(0.2);
    EXPECT_EQ(message->getParent(), harness_.scene()) << "still there a quarter of a second after the tap";
    harness_.step(0.15);
    EXPECT_EQ(message->getParent(), nullptr);
}

TEST_F(PopupConventionTest, CloseButtonClosesToo) {
    LayerMessage* message = openMessage();
    harness_.step(0.6);
    harness_.tap(message->getPanelChild(PopupLayer::kEntryClose));
    EXPECT_TRUE(message->isClosing());
}

TEST_F(PopupConventionTest, EveryPopupSitsEightyPointsHigherOnATallScreen) {
    // Must come before the popups are made. Their positions are read right after creation, and
    // only the message is added to the scene, so the shift cannot wait until a popup is shown.
    qb::setTallScreen(true);
    const std::vector<std::pair<const char*, std::function<PopupLayer*()>>> popups = {
        {"message", [this] { return openMessage(); }},
        {"lives", [] { return qb::LayerLives::create(); }},
        {"refill", [] { return qb::LayerLivesRefill::create(); }},
        {"settings", [] { return qb::LayerSetting::create(); }},
        {"languages", [] { return qb::LayerLanguages::create(); }},
        {"quit game", [] { return qb::LayerQuitGame::create(); }},
    };
    for (const auto& [name, make] : popups) {
        PopupLayer* popup = make();
        ASSERT_NE(popup, nullptr) << name;
        EXPECT_EQ(popup->getRootNode()->getPositionY(), 80) << name;
    }
}

TEST(SpriteHelpers, AnimationFramesStartWhereAskedAndWrapRound) {
    // The third argument is a zero-based offset, while file numbers start at 1. With 4 frames and
    // offset 1 the numbers run 2, 3, 4 and wrap to 1.
    EXPECT_EQ(qb::animationFrameNames("x", 4, 1),
              (std::vector<std::string>{"x2.png", "x3.png", "x4.png", "x1.png"}));
    EXPECT_EQ(qb::animationFrameNames("x", 3, 0), (std::vector<std::string>{"x1.png", "x2.png", "x3.png"}));
    EXPECT_TRUE(qb::animationFrameNames("x", 0, 0).empty());
}

TEST_F(PopupConventionTest, AnimationsAreCachedUnderTheirKeyForwardAndReversed) {
    // Offset 2 starts the forward run at frame 3, while the reversed one counts down from 3 to 1.
    // Pointers are compared below, so the cache must hand back the very objects made here.
    eng::Animation* forward = qb::addAnimation("cli_equiv_Sorting", 4, 0.05f, "sorting", 2);
    eng::Animation* reverse = qb::addReverseAnimation("cli_equiv_Sorting", 3, 0.1f, "sorting_back");
    EXPECT_EQ(eng::AnimationCache::getInstance()->getAnimation("sorting"), forward);
    EXPECT_EQ(eng::AnimationCache::getInstance()->getAnimation("sorting_back"), reverse);

    std::vector<std::string> names;
    for (const auto& frame : forward->getFrames()) names.push_back(frame->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"cli_equiv_Sorting3.png", "cli_equiv_Sorting4.png",
                                               "cli_equiv_Sorting1.png", "cli_equiv_Sorting2.png"}));
    names.clear();
    for (const auto& frame : reverse->getFrames()) names.push_back(frame->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"cli_equiv_Sorting3.png", "cli_equiv_Sorting2.png",
                                               "cli_equiv_Sorting1.png"}));
    EXPECT_FLOAT_EQ(forward->getDelayPerUnit(), 0.05f);
    EXPECT_EQ(forward->getLoops(), 1u);
}

TEST_F(PopupConventionTest, GreyCopyKeepsTheSpriteAndSurvivesARebuiltRenderer) {
    eng::Sprite* coloured = eng::Sprite::createWithSpriteFrameName("pop_heart.png");
    coloured->setPosition(eng::Vec2(120, 80));
    coloured->setScale(0.5f);
    qb::EffectSprite* grey = qb::EffectSprite::createGrey(coloured);
    ASSERT_NE(grey, nullptr);
    EXPECT_TRUE(grey->isGrey());
    EXPECT_EQ(grey->getSpriteFrame(), coloured->getSpriteFrame());
    EXPECT_EQ(grey->getPosition(), coloured->getPosition());
    EXPECT_FLOAT_EQ(grey->getScale(), 0.5f);

    qb::SpriteEffect* effect = grey->getEffect();
    ASSERT_NE(effect, nullptr);
    eng::ShaderProgram* program = effect->getProgramState()->getProgram();
    // Resetting unlinks the program. The assertion after it makes sure that the later isLinked()
    // can only hold because the event linked this same object again.
    program->reset();  // the drawing context was lost
    ASSERT_FALSE(program->isLinked());
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eng::kRendererRecreatedEvent);
    EXPECT_TRUE(program->isLinked());
    EXPECT_TRUE(effect->getProgramState()->isGreyScale());

    grey->setEffect(effect);  // the same effect again changes nothing
    EXPECT_EQ(grey->getEffect(), effect);
}

}  // namespace
