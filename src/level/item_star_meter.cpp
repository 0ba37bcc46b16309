/*
 * Turns points into a rising bar and lit stars. Adding points only changes the shared score; the
 * per-frame update then writes the label at once but moves the bar gradually, and a star lights
 * when the bar's step crosses its notch. The star count can therefore lag behind the score until
 * the bar catches up or the count is recomputed from the score alone. Attaching to a layout must
 * come first, since it resets the shared values and starts the updates.
 */
#include "level/item_star_meter.h"

#include <algorithm>
#include <string>

#include "board/level_config.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/text_table.h"
#include "eng/base/checked.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/ui/loading_bar.h"
#include "formats/name_table.h"
#include "level/hud_binding.h"

namespace qb {

int ItemStarMeter::score = 0;
int ItemStarMeter::starsCount = 0;
ItemStarMeter* ItemStarMeter::instance_ = nullptr;

ItemStarMeter* ItemStarMeter::create() { return eng::createAndInit<ItemStarMeter>(); }

ItemStarMeter::~ItemStarMeter() {
    // A newer meter may already have attached itself, so only the registered one clears the
    // pointer.
    if (instance_ == this) instance_ = nullptr;
}

int ItemStarMeter::starScore(int n) {
    const auto& scores = LevelConfig::starScores;
    return n >= 1 && n <= static_cast<int>(scores.size()) ? scores[n - 1] : 0;
}

// With star scores 1000, 2000 and 4000 the notches are at 25, 50 and 100 percent, and notchX puts
// them at 49, 99 and 198.
float ItemStarMeter::notchPercent(int n) {
    const int third = starScore(3);
    if (third <= 0) return 100;
    return static_cast<float>(starScore(n)) / static_cast<float>(third) * 100;
}

int ItemStarMeter::notchX(int n) {
    const int third = starScore(3);
    if (third <= 0) return static_cast<int>(kBarLength);
    // Star scores out of order would put a notch off the bar, and a huge one past the int range.
    return eng::checkedInt(static_cast<double>(starScore(n)) / third * kBarLength, 0,
                           static_cast<int>(kBarLength));
}

// Not capped: 5000 points against a third star of 4000 give 125, and update() limits the bar to
// 100.
float ItemStarMeter::targetPercent(int points) {
    const int third = starScore(3);
    if (third <= 0) return 100;
    return static_cast<float>(points) / static_cast<float>(third) * 100;
}

// Tests from the highest star down, so a score that passes several thresholds earns the best one.
int ItemStarMeter::starsForScore(int points, int current) {
    if (points >= starScore(3)) return 3;
    if (points >= starScore(2)) return 2;
    if (points >= starScore(1)) return 1;
    return current;
}

void ItemStarMeter::attachTo(eng::Node* layoutNode, eng::Node* owner) {
    instance_ = this;
    score = 0;
    starsCount = 0;
    layoutNode_ = layoutNode;
    owner_ = owner;

    timeline_ = bindToLayoutNode(this, layoutNode_, owner_, kTimelineEntry, 0);

    eng::Node* meter = layoutNode_ ? layoutNode_->getChildByName(getNameTableEntry(kMeterEntry)) : nullptr;
    if (meter) {
        bar_ = meter->getChildByName<eng::ui::LoadingBar*>(getNameTableEntry(kBarEntry));
        light_ = meter->getChildByName(getNameTableEntry(kLightEntry));
        for (int n = 1; n <= 3; ++n) {
            slots_[n - 1] = meter->getChildByName(getNameTableEntry(kStarSlotEntry) + std::to_string(n));
            if (slots_[n - 1]) slots_[n - 1]->setPositionX(static_cast<float>(notchX(n)));
        }
    }
    scoreLabel_ = layoutNode_ ? layoutNode_->getChildByName(kScoreLabelName) : nullptr;
    // No level starts with this score, so the first update writes the label even for 0 points.
    shownScore_ = -1;
    if (bar_) bar_->setPercent(0);
    if (light_) {
        light_->setPositionX(0);
        light_->setVisible(false);
    }
    scheduleUpdate();
}

void ItemStarMeter::addScore(int points) { score += points; }

void ItemStarMeter::checkStars() { starsCount = starsForScore(score, starsCount); }

void ItemStarMeter::update(float dt) {
    if (scoreLabel_ && shownScore_ != score) {
        shownScore_ = score;
        setLocalizedText(scoreLabel_, TextTable::formatThousands(score));
    }
    if (!bar_) return;
    const float target = targetPercent(score);
    const float p = bar_->getPercent();
    // The bar only rises; it rests here once it has reached the score's percentage.
    if (p >= target) return;
    if (light_ && target > 5) light_->setVisible(true);
    // Rising stops at the target, so a notch just above a score is never passed by the last step.
    const float q = std::min({p + kRisePerSecond * dt, target, 100.0f});
    bar_->setPercent(q);
    if (light_)
        light_->setPositionX(
            static_cast<float>(static_cast<int>(q / 100 * bar_->getContentSize().width + 2)));
    // The crossing test p < m <= q fires once per notch: a step from 24.9 to 25.2 lights a notch
    // at 25, and the next step starts beyond it. One long frame may light several.
    for (int n = 1; n <= 3; ++n) {
        const float m = notchPercent(n);
        if (q >= m && p < m) lightStar(n);
    }
}

void ItemStarMeter::lightStar(int n) {
    playSoundEffect(kStarSound);
    const std::string file = getNameTableEntry(kStarLightEntry);
    eng::Node* slot = slots_[n - 1];
    if (slot) {
        eng::Node* light = eng::LayoutLoader::createNode(file);
        eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(file);
        light->setPosition(eng::Vec2(21, 18));
        slot->addChild(light, 0, kStarLightName);
        if (timeline) {
            light->runAction(timeline);
            timeline->gotoFrameAndPlay(0, 130, false);
        }
    }
    // Counted even when the slot is missing, and never lowered, because checkStars() may already
    // have set a higher count.
    starsCount = std::max(starsCount, n);
}

}  // namespace qb
