/*
 * Plays many delayed frame animations under a single action. add() hides a sprite and appends an
 * entry, step() moves each entry's own clock on, show() turns that time into a picture, and end()
 * gives the pool slot back and lets go of sprite and animation. An ended entry is known by its
 * null sprite and stays in the list until step() has gone through it. An empty list means the
 * action is done, so a look has to be added before the action is run.
 */
#include "board/specials/blast_looks.h"

#include <algorithm>
#include <cmath>

#include "board/specials/idle_sprite_pool.h"
#include "eng/runtime/director.h"
#include "eng/scene/animation.h"
#include "eng/scene/sprite.h"

namespace qb {

BlastLooks* BlastLooks::create(std::size_t room) {
    return eng::createWith<BlastLooks>([room](BlastLooks& looks) {
        looks.looks_.reserve(room);
        return looks.initWithDuration(0);
    });
}

void BlastLooks::add(eng::Sprite* sprite, eng::Animation* animation, float delay, bool removeAtEnd,
                     IdleSpritePool* pool, std::size_t slot) {
    if (!sprite) return;
    Look& look = looks_.emplace_back();
    look.sprite = sprite;
    look.animation = animation;
    look.pool = pool;
    look.slot = slot;
    look.delay = std::max(delay, 0.0f);
    look.duration = look.delay + (animation ? animation->getDuration() : 0);
    look.removeAtEnd = removeAtEnd;
    // step() compares this count later: a change means that the sprite's actions were stopped
    // since, and the look is dropped.
    look.stops = sprite->getActionStopCount();
    sprite->setVisible(false);
    const eng::Director* director = eng::Director::getInstance();
    look.startedInFrame = director->isInFrame();
    look.startFrame = director->getTotalFrames();
    // Started within a frame: its zero step comes before the frame is drawn, as a new action's would.
    if (look.startedInFrame && sprite->isRunning() && !sprite->isPaused() && !show(look, 0.0f)) {
        end(look);
        looks_.pop_back();
    }
}

void BlastLooks::startWithTarget(eng::Node* target) { ActionInterval::startWithTarget(target); }

void BlastLooks::stop() {
    // Taken off its node (the board is cleaned up): the looks stay as they stand.
    for (Look& look : looks_) {
        if (look.pool) look.pool->giveBack(look.slot);
    }
    looks_.clear();
    ActionInterval::stop();
}

bool BlastLooks::show(Look& look, float progress) {
    eng::Sprite* sprite = look.sprite.get();
    if (look.finished || !look.animation) return !look.finished;
    if (progress >= 1.0f) {
        look.finished = true;
        sprite->setVisible(false);
        if (look.removeAtEnd) sprite->removeFromParentAndCleanup(true);
        return false;
    }
    // Time since the delay ran out. With a delay of 0.3 s and an animation of 0.8 s, progress 0.5
    // is 0.55 - 0.3 = 0.25 s, the third frame at 0.1 s each.
    const double t = static_cast<double>(progress) * look.duration - look.delay;
    if (t < 0) return true;
    const auto& frames = look.animation->getFrames();
    const int n = static_cast<int>(frames.size());
    if (n == 0) return true;
    const double per = look.animation->getDelayPerUnit();
    // The epsilon keeps a time that rounding left just short of a frame's start from showing the
    // frame before. With no time per frame the last one shows at once.
    const int index =
        per > 0 ? std::clamp(static_cast<int>(std::floor((t + kTimeEpsilon) / per)), 0, n - 1) : n - 1;
    if (index != look.shown) {
        sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)].get());
        look.shown = index;
    }
    sprite->setVisible(true);
    return true;
}

void BlastLooks::end(Look& look) {
    if (look.pool) look.pool->giveBack(look.slot);
    look.sprite.reset();
    look.animation.reset();
}

void BlastLooks::step(double dt) {
    firstTick_ = false;
    const unsigned long frame = eng::Director::getInstance()->getTotalFrames();
    bool ended = false;
    // By index: a sprite removed at its end may release nodes, never add looks, but stay safe.
    const std::size_t count = looks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Look& look = looks_[i];
        eng::Sprite* sprite = look.sprite.get();
        if (!sprite) continue;
        if (sprite->getActionStopCount() != look.stops) {
            end(look);
            ended = true;
            continue;
        }
        if (look.startedInFrame && look.startFrame == frame) continue;
        if (!sprite->isRunning() || sprite->isPaused()) continue;
        look.elapsed += dt;
        // A look of zero duration takes the first branch, so the division below is not reached
        // with 0.
        const float progress = look.elapsed >= look.duration - kTimeEpsilon
                                   ? 1.0f
                                   : static_cast<float>(std::clamp(look.elapsed / look.duration, 0.0, 1.0));
        show(look, progress);
        // Done as an interval is done: its time has run out.
        if (look.elapsed >= look.duration - kTimeEpsilon) {
            end(looks_[i]);
            ended = true;
        }
    }
    if (ended) {
        // Erased only after the loop, so that its indexes hold while looks end.
        looks_.erase(std::remove_if(looks_.begin(), looks_.end(), [](const Look& l) { return !l.sprite; }),
                     looks_.end());
    }
}

}  // namespace qb
