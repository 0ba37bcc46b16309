// What the turn's end shows besides the board itself: the one-target-left notice, the milestone
// combo's board-wide effect, the light of a won level and the fly-in of extra shots.
#include <array>

#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "core/common_helpers.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/scene/particle_system.h"
#include "eng/scene/sprite.h"
#include "eng/skeleton/skeleton_animation.h"

namespace qb {

namespace {

constexpr int kTargetNoticeEntry = 2155;
constexpr int kTargetNoticeChildEntry = 356;
constexpr int kTargetNoticeText = 51;
constexpr int kTargetNoticeZ = 5;
constexpr int kTargetNoticeFrames = 92;
// The 92 frames at 60 a second, so the notice goes as its timeline ends.
constexpr float kTargetNoticeTime = 1.5333333f;

constexpr int kBoardOverlayEntry = 2134;
constexpr int kBoardOverlayZ = 30;
constexpr float kBoardOverlayTime = 1.5f;

constexpr int kExtraShotZ = 30;
constexpr float kExtraShotScale = 1.8f;
// Shots take these places in turn; the last one is also the point where the flying copies gather
// before they leave for the shooter.
const std::array<eng::Vec2, 4> kExtraShotPlaces = {eng::Vec2(23, -33), eng::Vec2(-23, -33), eng::Vec2(0, 3),
                                                   eng::Vec2(0, -20)};

// A layout with its timeline playing frames 0..end once; nullptr when the file gives nothing.
eng::Node* playLayout(const char* file, int end) {
    eng::Node* node = eng::LayoutLoader::createNode(file);
    if (!node) return nullptr;
    // A layout without a timeline is still returned and simply stands still.
    if (eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(file)) {
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(0, end, false);
    }
    return node;
}

void addOnceParticle(eng::Node* parent, const char* file, int z) {
    eng::ParticleSystem* particle = eng::ParticleSystem::create(file);
    if (!particle) return;
    // The effect removes itself when it has played out, so callers keep no pointer to it. If its
    // parent goes first, it goes along.
    particle->setAutoRemoveOnFinish(true);
    parent->addChild(particle, z);
}

}  // namespace

void BoardLayerImpl::showOneTargetLeftNotice() {
    if (oneTargetLeftShown_ || rescueTargetCount_ <= 0 || rescue_->targetsLeft() != 1) return;
    // Set before the layout is loaded, so a layout that fails to load is not tried again every
    // turn.
    oneTargetLeftShown_ = true;
    eng::Node* notice = playLayout(getNameTableEntry(kTargetNoticeEntry), kTargetNoticeFrames);
    if (!notice) return;
    notice->setName(getNameTableEntry(kTargetNoticeEntry));
    notice->setPosition(360, isTallScreen() ? 1230 : 1150);
    notice->setScale(0.8f);
    addChild(notice, kTargetNoticeZ);
    if (eng::Node* holder = notice->getChildByName(getNameTableEntry(kTargetNoticeChildEntry))) {
        if (eng::Node* text = holder->getChildByName("Text")) setLocalizedText(text, kTargetNoticeText);
    }
    addOnceParticle(notice, "by/tlf_con_client.plist", -1);
    addOnceParticle(notice, "by/tlf_def_twelfth.plist", -1);
    notice->runAction(
        eng::Sequence::create(eng::DelayTime::create(kTargetNoticeTime), eng::RemoveSelf::create()));
}

void BoardLayerImpl::playBoardOverlayAnimation() {
    const char* file = getNameTableEntry(kBoardOverlayEntry);
    eng::ActionTimeline* probe = nullptr;
    eng::Node* overlay = eng::LayoutLoader::createNode(file);
    if (!overlay) return;
    if ((probe = eng::LayoutLoader::createTimeline(file))) {
        overlay->runAction(probe);
        // The end frame comes from the timeline itself, but the overlay is removed after
        // kBoardOverlayTime however long that is.
        probe->gotoFrameAndPlay(0, probe->getDuration(), false);
    }
    overlay->setName(file);
    overlay->setPosition(360, isTallScreen() ? 800 : 640);
    addChild(overlay, kBoardOverlayZ);
    addOnceParticle(overlay, "by/tlf_dyn_pear.plist", 1);
    addOnceParticle(overlay, "by/tlf_com_dhtml.plist", 1);
    playSoundEffect("yk_ben_tomb");
    overlay->runAction(
        eng::Sequence::create(eng::DelayTime::create(kBoardOverlayTime), eng::RemoveSelf::create()));
}

void BoardLayerImpl::playWinLight() {
    if (!winLightSkeleton_) return;
    winLightSkeleton_->setVisible(true);
    winLightSkeleton_->setAnimation(0, "animation", true);
}

// Reopens the level first, then lets n shots fly in one after another. The shot count is not
// raised here: each flying copy adds its own shot on landing, so the counter climbs in step with
// the picture.
void BoardLayerImpl::addExtraBubbles(int n) {
    resumeAfterExtraShots(0);
    eng::Node* centre = eng::Node::create();
    centre->setPosition(360, isTallScreen() ? 800 : 640);
    addChild(centre, kExtraShotZ);
    eng::Sprite* star = eng::Sprite::createWithSpriteFrameName("typ_inline.png");
    star->setVisible(false);
    star->setScale(0.8f);
    // Starts transparent so that the fade-in has something to do; Show alone would make the star
    // jump into view.
    star->setOpacity(0);
    centre->addChild(star);
    // The steps add up to 2.0 s, which is why the holder below stays at least that long.
    star->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.2), eng::Show::create(), eng::FadeIn::create(0.3),
        eng::CallFunc::create([star] { addOnceParticle(star->getParent(), "by/tlf_typ_inline.plist", -1); }),
        eng::RotateBy::create(1.3, 150), eng::FadeOut::create(0.2), eng::RemoveSelf::create()));
    for (int i = 0; i < n; ++i) flyInExtraShot(centre, i);
    // The holder goes once the last shot has landed on the counter.
    const float last = 1.0f + 0.2f * static_cast<float>(std::max(n - 1, 0)) + 0.2f;
    // Three shots give last = 1.6, so the star's 2.0 s decide and the holder goes at 2.1 s. Ten
    // shots give 3.0, and it goes at 3.1 s.
    centre->runAction(eng::Sequence::create(eng::DelayTime::create(std::max(last, 2.0f) + 0.1f),
                                            eng::RemoveSelf::create()));
}

// Each shot is drawn twice: a resting copy on the holder that fades out, and a hidden one that
// appears at the same moment and flies off. Colours and places repeat after four, so i = 5 takes
// type 2 and the second place.
void BoardLayerImpl::flyInExtraShot(eng::Node* centre, int i) {
    const auto colour = static_cast<BubbleType>(i % 4 + 1);
    const std::string frame = Bubble::getStringByType(colour);
    const eng::Vec2 at = kExtraShotPlaces[static_cast<std::size_t>(i % 4)];
    const float wait = 1.0f + 0.2f * static_cast<float>(i);
    eng::Sprite* shown = eng::Sprite::createWithSpriteFrameName(frame);
    shown->setPosition(at);
    shown->setScale(kExtraShotScale);
    centre->addChild(shown, 1);
    shown->runAction(eng::Sequence::create(eng::DelayTime::create(wait), eng::FadeOut::create(0.3),
                                           eng::RemoveSelf::create()));
    // The flying copy lives on the board, so that it outlives its holder's place.
    eng::Sprite* flying = eng::Sprite::createWithSpriteFrameName(frame);
    // The places are relative to the holder, while this copy is a child of the board, so the
    // holder's position is added.
    flying->setPosition(centre->getPosition() + at);
    flying->setScale(kExtraShotScale);
    flying->setVisible(false);
    addChild(flying, kExtraShotZ + 1);
    const eng::Vec2 gather = centre->getPosition() + kExtraShotPlaces[3];
    // Shot 0 starts at 1.0 s and lands 0.25 s later; each further shot follows 0.2 s behind, so
    // shot 2 lands at 1.65 s.
    flying->runAction(eng::Sequence::create(
        eng::DelayTime::create(wait), eng::Show::create(), eng::MoveTo::create(0.05, gather),
        eng::Spawn::create(eng::MoveTo::create(0.15, shooterSlots_[0]), eng::ScaleTo::create(0.2, 1.0f)),
        eng::CallFunc::create([this] {
            // Raised before the notice, which reports the shots left.
            ++remainingBubbleCount_;
            notifyShotsLeft();
        }),
        eng::Hide::create(), eng::RemoveSelf::create()));
}

}  // namespace qb
