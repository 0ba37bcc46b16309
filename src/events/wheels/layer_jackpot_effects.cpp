/*
 * Adds the show around the game: particle bursts, the opening and gift box animations, the video
 * button's look, the ribbons over a won prize, and the help panel. Skeletons are created once
 * while the layer is built, after the buttons they are placed by. Bursts and ribbons are made anew
 * for each result and remove themselves when done. Help is an overlay that opens only while no
 * round is running.
 */
#include <array>
#include <string>

#include "core/node_rewarded_video.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/runtime/director.h"
#include "eng/scene/label.h"
#include "eng/scene/particle_system.h"
#include "eng/scene/sprite.h"
#include "eng/skeleton/skeleton_animation.h"
#include "eng/ui/button.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/wheels/layer_jackpot.h"

namespace qb {

namespace {

using eng::Vec2;

constexpr Vec2 kScreenCentre(360, 640);
constexpr Vec2 kResultCentre(360, 720);
constexpr float kOpeningScale = 1.14f;
constexpr Vec2 kOpeningAt(0, -230);
constexpr float kBoxDelay = 2.0f;
constexpr float kCameraScale = 0.7f;
constexpr uint8_t kVideoGrey = 150;
constexpr int kTextHelpTitle = 328, kTextHelpRules = 329, kTextHelpTickets = 330, kTextHelpGift = 327,
              kTextHelpClose = 331;
constexpr const char* kHelpName = "JackpotHelp";
// Above the board's buttons, below the coin store.
constexpr int kHelpZ = 35;
constexpr int kRibbons = 8;
constexpr std::array<unsigned, 5> kRibbonColours = {0xff4d6d, 0x4cc9f0, 0xffd60a, 0x80ffdb, 0xc77dff};

// Skeleton and atlas share one base path. The callers test the result, so an animation that fails
// to load is left out and the game goes on.
eng::SkeletonAnimation* skeleton(const std::string& path, float scale) {
    return eng::SkeletonAnimation::createWithFile(path + ".skel", path + ".atlas", scale);
}

}  // namespace

void LayerJackpot::addBurst(eng::Node* parent, const char* plist, Vec2 at, int z) {
    // An effect that cannot be created is skipped. Finished systems remove themselves, so repeated
    // drops do not pile up nodes.
    if (eng::ParticleSystem* p = eng::ParticleSystem::create(plist)) {
        p->setPosition(at);
        p->setScale(2);
        p->setAutoRemoveOnFinish(true);
        parent->addChild(p, z);
    }
}

void LayerJackpot::buildSkeletons() {
    // The opening flourish of rays and coins, once.
    if (eng::SkeletonAnimation* opening = skeleton("hon_beautiful/hon_hand/jackpot", kOpeningScale)) {
        opening->setPosition(kScreenCentre + kOpeningAt);
        opening->setAnimation(0, "animation", false);
        addChild(opening, 4);
    }
    // The gift box over the free-gift button pops up once the board has settled.
    if (eng::SkeletonAnimation* box = skeleton("hon_beautiful/hon_unique/jackpot_box", 0.8f)) {
        // Reads the gift button's position, so the buttons have to be built first.
        box->setPosition(giftButton_->getPosition() + Vec2(0, 84));
        box->setVisible(false);
        addChild(box, 5);
        // The box is hidden until its delay ends, then shown in the same step that starts its
        // animation, so it does not appear in a still pose.
        board_ui::after(box, kBoxDelay, [box] {
            box->setVisible(true);
            box->setAnimation(0, "box_show_up", false);
        });
    }
    videoSkeleton_ = skeleton("hon_beautiful/hon_filter/ADvideo", kCameraScale);
    if (videoSkeleton_) {
        videoSkeleton_->setPosition(videoButton_->getPosition() + Vec2(0, 80));
        addChild(videoSkeleton_, 5);
    }
    refreshVideo();
}

// Keeps button and camera in one state: ready means full colour, touchable and a looping
// animation; otherwise both are grey and the animation plays once. It tolerates a missing
// skeleton.
void LayerJackpot::refreshVideo() {
    const bool ready = NodeRewardedVideo::isReady;
    videoButton_->setEnabled(ready);
    videoButton_->setTouchEnabled(ready);
    videoButton_->setColor(ready ? eng::Color3B::WHITE : eng::Color3B(kVideoGrey, kVideoGrey, kVideoGrey));
    if (videoSkeleton_) {
        videoSkeleton_->setAnimation(0, "animation", ready);
        videoSkeleton_->setColor(videoButton_->getColor());
    }
}

void LayerJackpot::playResultEffects() {
    addBurst(result_, "by/tlf_ref_hit.plist", kResultCentre, 0);
    addBurst(result_, "by/tlf_ass_dbms.plist", kResultCentre + Vec2(0, 200), 2);
    // Ribbons flutter down over the panel and fade out.
    for (int i = 0; i < kRibbons; ++i) {
        const std::string name = "coloured_ribbon_l" + std::to_string(i + 1);
        // A result opened soon after the last one may find ribbons still falling; the old one goes
        // before a new one takes its name.
        if (eng::Node* old = result_->getChildByName(name)) old->removeFromParent();
        eng::Sprite* ribbon =
            board_art::panel(kRibbonColours[static_cast<size_t>(i) % kRibbonColours.size()], 10, 34);
        // Eight ribbons from x = 150 to 570, 60 apart.
        const float x = 150 + 420.0f * static_cast<float>(i) / (kRibbons - 1);
        // Multiplying by 5 modulo 8 gives the order 0, 5, 2, 7, 4, 1, 6, 3, so each ribbon gets
        // its own delay, at most 0.56 s, and they do not start as a wave from one side.
        const float delay = 0.08f * static_cast<float>((i * 5) % kRibbons);
        ribbon->setPosition(Vec2(x, 960));
        ribbon->setRotation(static_cast<float>(i % 2 ? 25 : -25));
        // Invisible during its delay; the fade in then reveals it as it begins to fall.
        ribbon->setOpacity(0);
        result_->addChild(ribbon, 2, name);
        const float sway = i % 2 ? -40.0f : 40.0f;
        // The waiting and fading inside the spawn last 1.2 + 0.6 = 1.8 s, as long as the fall, so
        // the ribbon is gone from sight when it is removed.
        ribbon->runAction(eng::Sequence::create(
            eng::DelayTime::create(delay), eng::FadeIn::create(0.1f),
            eng::Spawn::create(
                eng::MoveBy::create(1.8f, Vec2(sway, -420)),
                eng::RotateBy::create(1.8f, i % 2 ? -300.0f : 300.0f),
                eng::Sequence::create(eng::DelayTime::create(1.2f), eng::FadeOut::create(0.6f))),
            eng::RemoveSelf::create()));
    }
}

void LayerJackpot::showHelp() {
    // The name check stops a second tap from stacking another panel, and the busy check keeps help
    // from covering a drop or a result.
    if (busy_ || getChildByName(kHelpName)) return;
    playSoundEffect("yk_for_short");
    eng::Node* help = eng::Node::create();
    addChild(help, kHelpZ, kHelpName);
    board_ui::dim(help, 150);
    eng::Sprite* panel = board_art::panel(0x3a0ca3, 560, 640);
    panel->setPosition(kScreenCentre + Vec2(0, 20));
    help->addChild(panel);
    eng::Sprite* inner = board_art::panel(0x240046, 520, 440);
    inner->setPosition(kScreenCentre + Vec2(0, 20));
    help->addChild(inner);
    eng::Label* title = board_ui::text(kTextHelpTitle, 40, eng::Size(500, 56), eng::Color3B(255, 214, 10));
    title->setPosition(kScreenCentre + Vec2(0, 290));
    help->addChild(title, 1);
    const std::array<std::pair<int, float>, 3> lines = {
        {{kTextHelpRules, 140}, {kTextHelpTickets, -40}, {kTextHelpGift, -150}}};
    for (const auto& [id, y] : lines) {
        // The rules are the longest text and get a box of 170 instead of 80.
        eng::Label* text = board_ui::text(id, 26, eng::Size(480, id == kTextHelpRules ? 170 : 80));
        text->setPosition(kScreenCentre + Vec2(0, y));
        help->addChild(text, 1);
    }
    // All parts hang under the one help node, so removing it clears the whole overlay and lets it
    // be opened again.
    eng::ui::Button* close = board_ui::button(kTextHelpClose, eng::Size(220, 80), [help] {
        playSoundEffect("yk_for_short");
        help->removeFromParent();
    });
    close->setPosition(kScreenCentre + Vec2(0, -250));
    help->addChild(close, 1);
}

}  // namespace qb
