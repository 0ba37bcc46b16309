/*
 * Adds the moving extras around the dice board: hints for the throw, sparkles and glows, the tree
 * in the middle and a plane towing a banner. Permanent pieces are built once, hidden where needed,
 * and shown again by restarting their actions; short-lived ones are created on demand and remove
 * themselves. Timing is written as action sequences whose callbacks look at the layer's state
 * again when they fire, because a throw may have begun in between. The board and the throw button
 * have to exist before these methods have anything to work on.
 */
#include <algorithm>
#include <string>

#include "core/common_helpers.h"
#include "core/game_clock.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/sprite_helpers.h"
#include "core/ui_conventions.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/skeleton/skeleton_animation.h"
#include "eng/ui/button.h"
#include "events/boards/dream_dash_art.h"
#include "events/boards/layer_dream_dash.h"

namespace qb {

namespace {

constexpr const char* kHandSkel = "hon_beautiful/hon_side/dq_doily_beenies.skel";
constexpr const char* kHandAtlas = "hon_beautiful/hon_side/dq_doily_beenies.atlas";
constexpr const char* kPlaneSkel = "hon_beautiful/hon_energy/airplane.skel";
constexpr const char* kPlaneAtlas = "hon_beautiful/hon_energy/airplane.atlas";
constexpr const char* kMeterSparkles[] = {"by/tlf_sus_il.plist", "by/tlf_ban_stl.plist",
                                          "by/tlf_flu_database.plist"};
constexpr const char* kEntrySparkle = "examples/sparkle.plist";
constexpr int kTextThrowHint = 551;
constexpr int kTextFirstThrowHint = 552;
constexpr int kTextBanner = 568;
constexpr int kHintShows = 2;
constexpr float kHintDelay = 0.917f;
constexpr float kFirstHintSeconds = 5.83f;
constexpr float kFirstHintTallSeconds = 6.0f;
// Both gaps are in seconds: a full day here, half an hour below.
constexpr int kPurchaseGap = 86400;
constexpr int kBannerGap = 1800;
// The decoration stands inside the road's loop, in the middle of the board.
const eng::Vec2 kDecorationAt(10, 20);

// A speech bubble of `size` with a text in it, centred at `at`; hidden.
eng::Node* addBubble(eng::Node* parent, const std::string& frame, eng::Size size, const std::string& text,
                     float fontSize, eng::Vec2 at) {
    // Children of a sprite are placed from its lower left corner, so half the size is the middle.
    // The text gets 88 by 80 percent of the bubble: 260 by 70 leaves about 229 by 56.
    auto* bubble =
        eng::Sprite::createWithSpriteFrame(dashStyledFrame(frame, size, "panel", "#fff8e1", "#ff8f00"));
    bubble->setPosition(at);
    eng::Label* label = addDashLabel(bubble, text, fontSize, eng::Vec2(size.width / 2, size.height / 2),
                                     eng::Size(size.width * 0.88f, size.height * 0.8f));
    label->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
    label->setTextColor(eng::Color4B(255, 255, 255, 255));
    bubble->setVisible(false);
    parent->addChild(bubble, 8);
    return bubble;
}

}  // namespace

void LayerDreamDash::buildEffects() {
    // Without the skeleton hand_ is not set here, and the hints work without the pointing hand.
    if (auto* hand = eng::SkeletonAnimation::createWithFile(kHandSkel, kHandAtlas, 1.1f)) {
        hand->setAnimation(0, "animation", true);
        hand->setPosition(eng::Vec2(450, 150));
        hand->setRotation(-90);
        hand->setVisible(false);
        addChild(hand, 9, "hand");
        hand_ = hand;
    }
    throwHint_ = addBubble(this, "dream_dash/throw_hint.png", eng::Size(260, 70),
                           getStringById(kTextThrowHint), 22, eng::Vec2(560, 290));
    throwHint_->setName("throw_hint");

    firstHint_ = addBubble(this, "dream_dash/first_hint.png", eng::Size(560, 110),
                           getStringById(kTextFirstThrowHint), 24, eng::Vec2(360, 995));
    firstHint_->setName("first_hint");
    // Its callback goes straight to closeFirstThrowHint and not through press, so the hint can be
    // closed while busy_ is set. It stays hidden until showFirstThrowHint reveals it.
    firstHintClose_ = addDashButton(
        firstHint_, "dream_dash/btn_hint_close.png", eng::Size(50, 50), "#e53935", "cross", kTagCloseHint,
        eng::Vec2(545, 95), [this](int) { closeFirstThrowHint(); }, [this] { return !closing_; });
    showNode(firstHintClose_, false);

    // The tree is one stage ahead of the paid tiers: none paid gives stage 1, three paid give
    // stage 4.
    showDecoration(paidTiers() + 1, false);
}

// Starts by taking down whatever hint is up or pending, so calling it again restarts the delay
// instead of running two side by side. When the conditions below fail, the hint simply stays
// hidden.
void LayerDreamDash::refreshThrowHint() {
    showNode(hand_, false);
    if (throwHint_) {
        throwHint_->stopAllActions();
        throwHint_->setVisible(false);
    }
    // Stored counts of 0, 1 and 2 still allow the hint; from 3 on it no longer appears.
    if (getStoredInt("showDiceGuideTimes", 0) > kHintShows || !throwButton_ || !throwButton_->isVisible())
        return;
    if (!throwHint_) return;
    const bool guide = !getStoredBool("showDreamDashGuide", false);
    throwHint_->setScale(0.1f);
    // The scale step runs even when the callback returns early, but then it works on a hidden
    // bubble. The guide flag is read when the hint is requested, not when it appears.
    throwHint_->runAction(eng::Sequence::create(eng::DelayTime::create(kHintDelay),
                                                eng::CallFunc::create([this, guide] {
                                                    // A throw started meanwhile hides the hint for good.
                                                    if (busy_ || !throwButton_->isVisible()) return;
                                                    throwHint_->setVisible(true);
                                                    showNode(hand_, guide);
                                                }),
                                                eng::ScaleTo::create(0.2, 1.0f)));
}

void LayerDreamDash::showFirstThrowHint() {
    if (!firstHint_) return;
    firstHint_->stopAllActions();
    firstHint_->setVisible(true);
    firstHint_->setScale(0.1f);
    const bool tall = isTallScreen();
    // This is the whole time until closing starts. The steps before the last delay take 0.2 + 0.8
    // = 1 second, which is why 1.0 is taken off below: 4.83 seconds remain, or 5 on a tall screen.
    const float shown = tall ? kFirstHintTallSeconds : kFirstHintSeconds;
    firstHint_->runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.2, 1.0f), eng::DelayTime::create(0.8), eng::CallFunc::create([this, tall] {
            // On the tall screen the hint goes by itself; elsewhere it can be closed after a second.
            showNode(firstHintClose_, !tall);
        }),
        eng::DelayTime::create(shown - 1.0f), eng::CallFunc::create([this] { closeFirstThrowHint(); })));
}

// Reached from the close button, from press and from the end of the hint's own sequence. Stopping
// the actions drops the pending automatic close after an early tap. Once the bubble is hidden,
// further calls do nothing.
void LayerDreamDash::closeFirstThrowHint() {
    if (!firstHint_ || !firstHint_->isVisible()) return;
    showNode(firstHintClose_, false);
    firstHint_->stopAllActions();
    firstHint_->runAction(eng::Sequence::create(eng::ScaleTo::create(1.0 / 6, 0.1f), eng::Hide::create()));
}

void LayerDreamDash::sparkleMeter() {
    if (!meterNode_) return;
    for (const char* file : kMeterSparkles) {
        addParticleEffect(meterNode_, file, eng::Vec2(0, 0), eng::Vec2(0.5f, 0.5f), 1.0f);
    }
    // Each call gets its own glow, which removes itself after 1.5 seconds, so calls in quick
    // succession overlap without disturbing each other.
    auto* glow = eng::Sprite::createWithSpriteFrame(dashGlowFrame());
    glow->setOpacity(0);
    meterNode_->addChild(glow, 4, "glow");
    glow->runAction(eng::Sequence::create(eng::FadeIn::create(0.75), eng::FadeOut::create(0.75),
                                          eng::RemoveSelf::create()));
}

// Everything hangs on one named node, so a replay first clears the previous run, and a single
// removal ends it. Depth 35 puts it above the token at 20 and the dice at 30.
void LayerDreamDash::playEntryEffect() {
    if (!board_) return;
    board_->removeChildByName("entry_effect");
    auto* effect = eng::Node::create();
    board_->addChild(effect, 35, "entry_effect");
    auto* glow = eng::Sprite::createWithSpriteFrame(dashGlowFrame());
    glow->setPosition(kDecorationAt);
    glow->setScale(0.3f);
    glow->setOpacity(0);
    effect->addChild(glow);
    glow->runAction(
        eng::Sequence::create(eng::Spawn::create(eng::FadeIn::create(0.4), eng::ScaleTo::create(0.8, 1.1f)),
                              eng::FadeOut::create(0.9)));
    // Sparkles run along the road from the start.
    for (int i = 0; i < 6; ++i) {
        const eng::Vec2 at = onBoard(tokenPoint(i * 5));
        // Six sparkles start 0.15 seconds apart, from 0 to 0.75, at squares 0, 5, 10, 15, 20 and
        // 25. The actions run on the effect node itself, so the bare pointer in the callback
        // cannot be used after that node is gone.
        effect->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.15 * i), eng::CallFunc::create([effect, at] {
                addParticleEffect(effect, kEntrySparkle, at, eng::Vec2(0.5f, 0.5f), 1.0f);
            })));
    }
    // Has to outlast the parts above: the glow takes 0.8 + 0.9 = 1.7 seconds and the last sparkle
    // starts at 0.75.
    effect->runAction(eng::Sequence::create(eng::DelayTime::create(2.5), eng::RemoveSelf::create()));
}

// Swaps the tree for that of another stage, at once or with a growing animation. decoration_
// points to the new tree straight away, so a further call during the change replaces the right one
// while the older tree finishes fading on its own.
void LayerDreamDash::showDecoration(int stage, bool grow) {
    if (!board_) return;
    stage = std::clamp(stage, 1, 4);
    eng::Node* old = decoration_;
    auto* tree = eng::Sprite::createWithSpriteFrame(dashTreeFrame(stage));
    tree->setPosition(kDecorationAt);
    board_->addChild(tree, 1, "tree_" + std::to_string(stage));
    decoration_ = tree;
    if (!grow) {
        if (old) old->removeFromParent();
        return;
    }
    tree->setScale(0.1f);
    tree->runAction(eng::Sequence::create(eng::ScaleTo::create(0.3, 1.3f), eng::ScaleTo::create(0.1, 1.0f)));
    if (old) {
        // The wait of 0.4 seconds matches the new tree's growth of 0.3 + 0.1, so the middle of the
        // board is not empty during the change.
        old->runAction(eng::Sequence::create(eng::DelayTime::create(0.4), eng::FadeOut::create(0.3),
                                             eng::RemoveSelf::create()));
    }
}

void LayerDreamDash::flyAirplane() {
    const int now = getGameSeconds();
    // Both checks have to pass: a day since the stored purchase time and half an hour since the
    // last flight. The flight time is written before the banner is built, so opening the board
    // again soon after does not repeat it.
    if (now - getStoredInt("intervalFirstBuyTime", 0) < kPurchaseGap) return;
    if (now - getStoredInt("intervalFlyTime", 0) < kBannerGap) return;
    setStoredInt("intervalFlyTime", now);

    banner_ = eng::Node::create();
    banner_->setPosition(eng::Vec2(360, 985));
    addChild(banner_, 7, "banner");
    auto* group = eng::Node::create();
    group->setPosition(eng::Vec2(400, 0));
    // Fading acts on the group alone. Opacity has to cascade here and again on the ribbon, or the
    // banner's text would stay fully visible while the rest fades.
    group->setCascadeOpacityEnabled(true);
    group->setOpacity(0);
    banner_->addChild(group);
    // The plane flies to the left and tows the ribbon behind it.
    auto* ribbon = eng::Sprite::createWithSpriteFrame(
        dashStyledFrame("dream_dash/banner.png", eng::Size(400, 64), "panel", "#fff8e1", "#e53935"));
    ribbon->setPosition(eng::Vec2(90, 0));
    ribbon->setCascadeOpacityEnabled(true);
    group->addChild(ribbon);
    eng::Label* text =
        addDashLabel(ribbon, getStringById(kTextBanner), 22, eng::Vec2(200, 32), eng::Size(360, 50));
    text->setTextColor(eng::Color4B(255, 255, 255, 255));
    if (auto* plane = eng::SkeletonAnimation::createWithFile(kPlaneSkel, kPlaneAtlas, 0.8f)) {
        // The negative scale mirrors the plane so that it faces left. It sits at -190, ahead of
        // the ribbon, which spans -110 to 290.
        plane->setScaleX(-0.8f);
        plane->setPosition(eng::Vec2(-190, 0));
        group->addChild(plane, 1, "airplane");
        group->runAction(eng::Sequence::create(eng::DelayTime::create(0.6), eng::CallFunc::create([plane] {
                                                   plane->setAnimation(0, "airplane_fly1", true);
                                               })));
    }
    // The group waits 0.6 seconds, flies in for 1.2, rests for 2 and flies out for 1.2, 5 seconds
    // in all. The fade-out waits for half of the last flight, so both end together.
    group->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.6), eng::CallFunc::create([] { playSoundEffect("yk_pat_exam"); }),
        eng::Spawn::create(eng::FadeIn::create(0.6), eng::MoveTo::create(1.2, eng::Vec2(0, 0))),
        eng::DelayTime::create(2.0), eng::CallFunc::create([] { playSoundEffect("yk_con_when"); }),
        eng::Spawn::create(eng::Sequence::create(eng::DelayTime::create(0.6), eng::FadeOut::create(0.6)),
                           eng::MoveTo::create(1.2, eng::Vec2(-400, 0)))));
    // Runs on the layer, 0.1 seconds after the flight has ended. Clearing banner_ keeps a pointer
    // to the removed node from staying behind.
    runAction(eng::Sequence::create(eng::DelayTime::create(5.1), eng::CallFunc::create([this] {
                                        if (banner_) banner_->removeFromParent();
                                        banner_ = nullptr;
                                    })));
}

}  // namespace qb
