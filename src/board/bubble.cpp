#include "board/bubble.h"

#include <cstdio>
#include <cstdlib>

#include "board/bubble_board_layer.h"
#include "eng/action/actions.h"
#include "eng/io/clock.h"
#include "eng/scene/animation.h"
#include "eng/scene/sprite_frame.h"
#include "eng/skeleton/skeleton_animation.h"

namespace qb {

namespace {

constexpr const char* kBlankFrame = "enc_hmn_local.png";
constexpr const char* kIdleTickKey = "bubble_mascot_idle";
constexpr const char* kPopTickKey = "bubble_mascot_pop";
constexpr float kStateTick = 0.2f;

// A looping frame animation of a special kind: prefix1.png .. prefixN.png.
struct LoopAnimation {
    BubbleType kind;
    const char* prefix;
    int frames;
    float delay;
    int startRange;  // the random start frame is drawn from 0 .. startRange - 1, modulo the frames
};

constexpr LoopAnimation kLoopAnimations[] = {
    {6, "ani_unhea_Illinois", 7, 0.08f, 7},   {7, "rou_laugh_south", 7, 0.1f, 7},
    {8, "ada_egg_comparative", 5, 0.15f, 19}, {9, "far_avoid_second", 5, 0.15f, 5},
    {64, "cli_equiv_Sorting", 12, 0.13f, 12},
};

const LoopAnimation* loopAnimationOf(BubbleType kind) {
    for (const LoopAnimation& a : kLoopAnimations) {
        if (a.kind == kind) return &a;
    }
    return nullptr;
}

// One pass of prefix<k>.png frames, k running from start + 1 round to start, kept in the animation
// cache under the prefix.
eng::Animation* cachedFrameAnimation(const LoopAnimation& def, int start) {
    eng::Animation* animation = eng::Animation::create();
    for (int i = start; i < start + def.frames; ++i) {
        animation->addSpriteFrameWithName(std::string(def.prefix) + std::to_string(i % def.frames + 1) +
                                          ".png");
    }
    animation->setDelayPerUnit(def.delay);
    eng::AnimationCache::getInstance()->addAnimation(animation, def.prefix);
    return animation;
}

eng::Action* loopForever(const LoopAnimation& def, int start) {
    return eng::RepeatForever::create(eng::Animate::create(cachedFrameAnimation(def, start)));
}

}  // namespace

Bubble::~Bubble() = default;

Bubble* Bubble::create() { return eng::createAndInit<Bubble>(); }

Bubble* Bubble::initWithType(BubbleType kind) {
    Bubble* bubble = create();
    if (!bubble) return nullptr;
    bubble->setType(kind);
    std::string frame = getStringByType(kind);
    // A kind without a picture of its own still gets a frame: the caller re-skins it.
    if (frame.empty()) frame = kBlankFrame;
    bubble->setSpriteFrame(frame);
    bubble->applyKindLook(kind);
    return bubble;
}

void Bubble::applyKindLook(BubbleType kind) {
    switch (kind) {
        case 30:
        case 34:
        case 43:
            setRotation(61);
            return;
        case 31:
        case 35:
        case 44:
            setRotation(-61);
            return;
        default:
            break;
    }
    const LoopAnimation* def = loopAnimationOf(kind);
    if (!def) return;
    // Each bubble starts somewhere in its loop so that neighbours do not blink in step.
    const eng::clock::WallTime now = eng::clock::now();
    srand48(static_cast<long>(now.micros / 100 + now.seconds * 100));
    const int start = static_cast<int>(drand48() * def->startRange) % def->frames;
    runAction(loopForever(*def, start));
}

std::string Bubble::bubbleFrameName(BubbleType kind, int number) {
    char name[64];
    if (isPlainColour(kind)) {
        std::snprintf(name, sizeof name, "sin_proje_noisy%d_%d.png", number,
                      BubbleBoardLayer::getBubbleSuitId());
    } else {
        std::snprintf(name, sizeof name, "sin_proje_noisy%d.png", number);
    }
    return name;
}

std::string Bubble::getStringByType(BubbleType kind) {
    // Kinds drawn from their own number: the colours, the blast and fixed bubbles, clouds, drains,
    // two-state bubbles and counters.
    const bool numbered = isPlainColour(kind) || isVariantColourKind(kind) || kind == 6 || kind == 7 ||
                          kind == 8 || (kind >= 11 && kind <= 14) || kind == 64 || kind == 65 || kind == 85 ||
                          kind == 86 || (kind >= 125 && kind <= 130);
    if (numbered) return bubbleFrameName(kind, kind);
    if (kind == 0 || kind == kKindRescueHolder) return kBlankFrame;
    if (kind == 9 || kind == 108) return "opa_rule_splitter.png";
    if (kind == 10) return "dau_trous_compete.png";
    if (kind >= 66 && kind <= 69) return "mex_HTTP_her.png";
    if (kind == 73 || kind == 74 || kind == 77 || kind == 78) return "bra_hand_Approximate.png";
    if (kind >= 79 && kind <= 84) return "ene_twice_rainy.png";
    if (kind == kKindWildBall) return "mix_opera_in_place.png";
    if (kind == kKindLeaf) return "exc_Match_guess.png";
    if (isGearKind(kind)) return "sin_proje_noisygear_1.png";
    return "";
}

eng::Action* Bubble::getIdleAnimationByType(BubbleType kind) {
    if (kind < 6 || kind > 9) return nullptr;
    const LoopAnimation* def = loopAnimationOf(kind);
    return def ? loopForever(*def, 0) : nullptr;
}

// --- mascot idle states ---------------------------------------------------------------------------

void Bubble::runMascotIdleStates(eng::SkeletonAnimation* skeleton, int mascotKind) {
    idleSkeleton_ = skeleton;
    mascotKind_ = mascotKind;
    mascotSee_ = mascotHappy_ = mascotSit_ = mascotIdle_ = false;
    idleElapsed_ = 0;
    idleDuration_ = 1.0f;
    if (skeleton) {
        skeleton->setAnimation(0, "landingAni", false);
        skeleton->addAnimation(0, "sitAni", true);
    }
    schedule([this](float dt) { onIdleTick(dt); }, kStateTick, kIdleTickKey);
}

void Bubble::runMascotCryIntro(eng::SkeletonAnimation* skeleton) {
    idleSkeleton_ = skeleton;
    mascotCrying_ = false;
    idleDuration_ = 1.0f;
    if (skeleton) {
        skeleton->setAnimation(0, "littleCryAni1_3", false);
        skeleton->addAnimation(0, "sitAni", true);
    }
    schedule([this](float dt) { onIdleTick(dt); }, kStateTick, kIdleTickKey);
}

void Bubble::setMascotCrying() {
    idleElapsed_ = 0;
    mascotCrying_ = true;
    idleDuration_ = 0.4f;
    chooseIdleState();
}

void Bubble::stopMascotIdle() { unschedule(kIdleTickKey); }

void Bubble::onIdleTick(float /*dt*/) {
    idleElapsed_ += kStateTick;
    if (idleDuration_ < idleElapsed_) {
        chooseIdleState();
        return;
    }
    eng::SkeletonAnimation* skeleton = idleSkeleton_.get();
    if (!skeleton) return;
    if (mascotSee_) {
        mascotSee_ = false;
        skeleton->setAnimation(0, mascotCrying_ ? "littleCryAni1_3" : "seeAni", false);
    } else if (mascotHappy_) {
        mascotHappy_ = false;
        skeleton->setAnimation(0, mascotCrying_ ? "littleCryAni1_2" : "leftLittleHappyAni", false);
    } else if (mascotSit_) {
        mascotSit_ = false;
        if (mascotCrying_) {
            skeleton->setAnimation(0, "littleCryAni1_1", false);
        } else {
            skeleton->setAnimation(0, "sitAni", false);
            skeleton->addAnimation(0, "sitAni", true);
        }
    }
}

void Bubble::chooseIdleState() {
    idleElapsed_ = 0;
    mascotSee_ = mascotHappy_ = mascotSit_ = mascotIdle_ = false;
    switch (lrand48() % 3) {
        case 0:
            mascotSit_ = true;
            idleDuration_ = 3.2f;
            break;
        case 1:
            mascotHappy_ = true;
            idleDuration_ = mascotKind_ == 3 ? 4.2f : 2.4f;
            break;
        default:
            mascotSee_ = true;
            idleDuration_ = mascotKind_ == 4 ? 4.2f : 3.2f;
            break;
    }
}

// --- mascot pop states ----------------------------------------------------------------------------

void Bubble::runMascotPopStates(eng::SkeletonAnimation* first, eng::SkeletonAnimation* second,
                                eng::SkeletonAnimation* third, BubbleType kind) {
    popSkeleton1_ = first;
    popSkeleton2_ = second;
    popSkeleton3_ = third;
    popKind_ = kind;
    choosePopState();
    schedule([this](float dt) { onPopTick(dt); }, kStateTick, kPopTickKey);
}

void Bubble::choosePopState() {
    popElapsed_ = 0;
    setPop_ = kickPop_ = cryPop_ = squeezePop_ = false;
    switch (lrand48() % 4) {
        case 0:
            setPop_ = true;
            popDuration_ = 4.2f;
            break;
        case 1:
            kickPop_ = true;
            popDuration_ = 3.0f;
            break;
        case 2:
            cryPop_ = true;
            popDuration_ = 3.2f;
            break;
        default:
            squeezePop_ = true;
            popDuration_ = 2.2f;
            break;
    }
}

void Bubble::onPopTick(float /*dt*/) {
    popElapsed_ += kStateTick;
    if (popDuration_ < popElapsed_) {
        choosePopState();
        return;
    }
    if (setPop_) {
        setPop_ = false;
        playOnPopSkeletons("setPopAni");
    } else if (kickPop_) {
        kickPop_ = false;
        playOnPopSkeletons("kickPopAni");
    } else if (cryPop_) {
        cryPop_ = false;
        playOnPopSkeletons("cryPopAni");
    } else if (squeezePop_) {
        squeezePop_ = false;
        playOnPopSkeletons("squeezePopAni");
    }
}

void Bubble::playOnPopSkeletons(const char* animation) {
    for (eng::SkeletonAnimation* s : {popSkeleton1_.get(), popSkeleton2_.get(), popSkeleton3_.get()}) {
        if (s) s->setAnimation(0, animation, false);
    }
}

}  // namespace qb
