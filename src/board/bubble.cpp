/*
 * Gives a bubble its picture and movement from the traits of its kind, keeps counts of living
 * jewels and gift bags, and animates mascots at random. Creation records the kind first, then sets
 * the frame, then adds a fixed turn or an endless frame loop. Mascots run on two repeating timers,
 * one for idling and one for popping. A choose step picks a state by raising one flag and setting
 * its duration; a later tick plays the state and lowers the flag, and further ticks just count
 * time until the next choice.
 */
#include "board/bubble.h"

#include <cstdio>
#include <cstdlib>

#include "board/board_layer_impl.h"
#include "board/kind_table.h"
#include "eng/action/actions.h"
#include "eng/scene/animation.h"
#include "eng/scene/sprite_frame.h"
#include "eng/skeleton/skeleton_animation.h"

namespace qb {

namespace {

// The two timers have separate keys, so stopping the idle one leaves a running pop timer alone.
constexpr const char* kIdleTickKey = "bubble_mascot_idle";
constexpr const char* kPopTickKey = "bubble_mascot_pop";
constexpr float kStateTick = 0.2f;

// One pass of prefix<k>.png frames, k running from start + 1 round to start, kept in the animation
// cache under the prefix.
eng::Animation* cachedFrameAnimation(const LoopFrames& def, int start) {
    // The modulo wraps the frame numbers, which count from 1: with 4 frames and start 2, i runs 2
    // to 5 and the pictures are 3, 4, 1, 2.
    eng::Animation* animation = eng::Animation::create();
    for (int i = start; i < start + def.frames; ++i) {
        animation->addSpriteFrameWithName(std::string(def.prefix) + std::to_string(i % def.frames + 1) +
                                          ".png");
    }
    animation->setDelayPerUnit(def.delay);
    eng::AnimationCache::getInstance()->addAnimation(animation, def.prefix);
    return animation;
}

eng::Action* loopForever(const LoopFrames& def, int start) {
    return eng::RepeatForever::create(eng::Animate::create(cachedFrameAnimation(def, start)));
}

}  // namespace

// Takes the bubble's current kind back out of the counts; without this they would keep including
// destroyed bubbles.
Bubble::~Bubble() { countKind(type_, -1); }

// Kind changes must go through here to keep the counts right: the old kind is taken out before the
// new one goes in, so setting the same kind twice changes nothing. The picture stays as it was.
void Bubble::setType(BubbleType kind) {
    countKind(type_, -1);
    type_ = kind;
    countKind(type_, 1);
}

// Kind 0 is not counted, so a bubble moving from 0 to a jewel only adds one. The two tests are
// independent of each other.
void Bubble::countKind(BubbleType kind, int by) {
    if (kind == 0) return;
    if (kind == kKindJewel) livingJewels_ += by;
    if (traitsOf(kind).giftBag) livingGiftBags_ += by;
}

Bubble* Bubble::create() { return eng::createAndInit<Bubble>(); }

// Returns null when creation fails. The still frame is set before the look is applied, because the
// look may start a loop that replaces it.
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

// A turned kind returns before the loop is considered, so a bubble gets either a rotation or a
// frame loop; a kind with neither keeps its still frame.
void Bubble::applyKindLook(BubbleType kind) {
    const KindTraits& traits = traitsOf(kind);
    if (traits.turn != PictureTurn::kNone) {
        setRotation(traits.turnDegrees());
        return;
    }
    const LoopFrames* def = traits.loop;
    if (!def) return;
    // Each bubble starts somewhere in its loop so that neighbours do not blink in step.
    const int start = static_cast<int>(drand48() * def->startRange) % def->frames;
    runAction(loopForever(*def, start));
}

// Plain colours also carry the current suit: number 3 in suit 2 gives sin_proje_noisy3_2.png,
// while other numbered kinds give sin_proje_noisy3.png.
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

// An empty result means the kind has no picture of its own, so callers must handle it before using
// it as a frame name.
std::string Bubble::getStringByType(BubbleType kind) {
    const KindTraits& traits = traitsOf(kind);
    switch (traits.frame) {
        case FrameRule::kNumbered:
            return bubbleFrameName(kind, traits.pictureNumber(kind));
        case FrameRule::kFixed:
            return traits.frameName;
        case FrameRule::kNone:
            break;
    }
    return "";
}

// Null unless the kind is marked idle and also has a loop. This loop starts at the first frame,
// unlike the random start used at creation.
eng::Action* Bubble::getIdleAnimationByType(BubbleType kind) {
    const KindTraits& traits = traitsOf(kind);
    return traits.idle && traits.loop ? loopForever(*traits.loop, 0) : nullptr;
}

// --- mascot idle states ---------------------------------------------------------------------------

void Bubble::runMascotIdleStates(eng::SkeletonAnimation* skeleton, int mascotKind) {
    idleSkeleton_ = skeleton;
    mascotKind_ = mascotKind;
    mascotSee_ = mascotHappy_ = mascotSit_ = mascotIdle_ = false;
    idleElapsed_ = 0;
    // Leaves time for the landing before the first choice. Ticks add 0.2 and the compare is
    // strict, so the sixth tick, at about 1.2 s, chooses a state and the seventh plays it.
    idleDuration_ = 1.0f;
    if (skeleton) {
        skeleton->setAnimation(0, "landingAni", false);
        skeleton->addAnimation(0, "sitAni", true);
    }
    schedule([this](float dt) { onIdleTick(dt); }, kStateTick, kIdleTickKey);
}

// Starts with the crying flag down, so the states after the intro are the ordinary ones until
// setMascotCrying is called.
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

// Drops the current state and picks a new one at once; the next tick then plays its crying
// version.
void Bubble::setMascotCrying() {
    idleElapsed_ = 0;
    mascotCrying_ = true;
    idleDuration_ = 0.4f;
    chooseIdleState();
}

void Bubble::stopMascotIdle() { unschedule(kIdleTickKey); }

void Bubble::onIdleTick(float /*dt*/) {
    idleElapsed_ += kStateTick;
    // A tick that chooses returns without playing, so the new animation starts one tick later.
    // Choosing goes on even without a skeleton.
    if (idleDuration_ < idleElapsed_) {
        chooseIdleState();
        return;
    }
    eng::SkeletonAnimation* skeleton = idleSkeleton_.get();
    if (!skeleton) return;
    // Lowering the flag makes the animation start once per state; otherwise each tick would
    // restart it from the beginning.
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

// The three states are equally likely and the same one may come twice running. The mascot kind
// only alters how long a state is held: kind 3 holds the happy one for 4.2 s instead of 2.4.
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
    // The first state is chosen before the timer starts, so it plays on the very first tick.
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

// Works like the idle tick: a tick either chooses the next state or plays the pending one, never
// both.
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

// Up to three skeletons get the same animation in the same tick, which keeps them in step; null
// ones are skipped.
void Bubble::playOnPopSkeletons(const char* animation) {
    for (eng::SkeletonAnimation* s : {popSkeleton1_.get(), popSkeleton2_.get(), popSkeleton3_.get()}) {
        if (s) s->setAnimation(0, animation, false);
    }
}

}  // namespace qb
