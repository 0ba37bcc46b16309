/*
 * Shows points as a number that pops up, climbs and fades, using two panels from one layout that
 * are reused for each score: one for bonuses, one for combos. Each call fills in a panel, places
 * it, shrinks it to nothing and restarts its rise, so a newer score replaces an older one on the
 * same panel. Both paths advance one shared counter that picks the combo sound. Sounds and the
 * board overlay run on throwaway sprites, so restarting a panel does not cancel them.
 */
#include "level/node_score_popup.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "board/bubble_board_layer.h"
#include "core/common_helpers.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/scene/sprite.h"
#include "formats/name_table.h"
#include "level/hud_binding.h"

namespace qb {

NodeScorePopup* NodeScorePopup::create() { return eng::createAndInit<NodeScorePopup>(); }

bool NodeScorePopup::init() {
    eng::ActionTimeline* timeline = nullptr;
    root_ = addLayout(this, kLayoutEntry, &timeline);
    timeline_ = timeline;
    if (isTallScreen()) root_->setPositionY(kTallShift);
    comboPanel_ = childByEntry(root_, kComboPanelEntry);
    comboLabel_ = childByEntry(comboPanel_, kLabelEntry);
    comboNumber_ = childByEntry(comboPanel_, kNumberEntry);
    bonusPanel_ = childByEntry(root_, kBonusPanelEntry);
    bonusLabel_ = childByEntry(bonusPanel_, kLabelEntry);
    bonusNumber_ = childByEntry(bonusPanel_, kNumberEntry);
    if (comboPanel_) comboPanel_->setVisible(false);
    if (bonusPanel_) bonusPanel_->setVisible(false);
    comboCounter_ = 0;
    return true;
}

const char* NodeScorePopup::comboSound(int counter) {
    static const char* const kSounds[] = {"Combo1", "Combo2", "Combo3", "Combo4"};
    // A null result means silence; the sound callback checks for it.
    return counter >= 1 && counter <= 4 ? kSounds[counter - 1] : nullptr;
}

void NodeScorePopup::rise(eng::Node* panel, float delay, float scalePeak) {
    panel->stopAllActions();
    // Expects the panel at scale 0 and freshly positioned, since the climb of 70 is relative. The
    // fade leaves the panel transparent, so it is faded back in after being hidden, ready for the
    // next score.
    panel->runAction(eng::Sequence::create(
        eng::DelayTime::create(std::max(0.0f, delay)), eng::Show::create(),
        eng::ScaleTo::create(0.1, scalePeak), eng::ScaleTo::create(0.1, 1.0f),
        eng::Spawn::create(eng::MoveBy::create(1.0, eng::Vec2(0, 70)), eng::FadeOut::create(1.0)),
        eng::Hide::create(), eng::FadeIn::create(0.01)));
}

void NodeScorePopup::scheduleComboSound(float delay, int counter, bool pop) {
    eng::Sprite* carrier = eng::Sprite::create();
    addChild(carrier);
    std::vector<eng::FiniteTimeAction*> actions{eng::DelayTime::create(std::max(0.0f, delay))};
    // The carrier has no picture; its scaling only takes up 0.2 s, so that the sound falls when
    // the panel has finished its own pop.
    if (pop) {
        actions.push_back(eng::ScaleTo::create(0.1, 1.3f));
        actions.push_back(eng::ScaleTo::create(0.1, 1.0f));
    }
    actions.push_back(eng::CallFunc::create([counter] {
        if (const char* sound = comboSound(counter)) playSoundEffect(sound);
    }));
    actions.push_back(eng::RemoveSelf::create());
    carrier->runAction(eng::Sequence::createWithVector(actions));
}

void NodeScorePopup::showScore(int points, float delay, eng::Vec2 position, bool bonus, bool praise,
                               int comboLevel, bool milestone) {
    const std::string number = std::to_string(points);
    if (bonus) {
        if (!bonusPanel_) return;
        if (bonusLabel_) {
            setLocalizedText(bonusLabel_, kBonusText);
            bonusLabel_->setVisible(false);
        }
        bonusPanel_->setPosition(eng::Vec2(position.x, position.y - 100));
        bonusPanel_->setScale(0);
        rise(bonusPanel_, delay, 1.3f);
        if (bonusNumber_) setLocalizedText(bonusNumber_, number);
        // The bonus path only climbs; the combo path below brings the counter back round.
        ++comboCounter_;
        scheduleComboSound(delay, comboCounter_, false);
        return;
    }

    if (!comboPanel_) return;
    if (comboLabel_) {
        if (praise) {
            // Picks one of four consecutive texts at random.
            setLocalizedText(comboLabel_, kPraiseText + static_cast<int>(lrand48() % 4));
        } else if (comboLevel >= 1 && comboLevel <= 8) {
            setLocalizedText(comboLabel_, kComboLevelText + comboLevel);
        }
    }
    // Keeps the panel away from the side edges: a score at x = 10 is shown at x = 50.
    comboPanel_->setPosition(eng::Vec2(std::clamp(position.x, 50.0f, 670.0f), position.y - 100));
    comboPanel_->setScale(0);
    rise(comboPanel_, delay, 1.3f);
    if (comboLabel_) comboLabel_->setVisible(true);
    if (comboNumber_) setLocalizedText(comboNumber_, number);

    // Ordinary and praised scores advance the sound. Without bonuses in between, four of them play
    // Combo1 to Combo4 and the fifth starts at Combo1 again.
    if (!milestone || praise) {
        ++comboCounter_;
        // The sound plays after the delay, so it takes the value now; and a counter a bonus pushed
        // past 4 comes back to 0 too, else every later combo would stay silent.
        const int counter = comboCounter_;
        if (comboCounter_ >= 4) comboCounter_ = 0;
        scheduleComboSound(delay, counter, true);
        // An ordinary combo shows just its number; the label set above stays visible only for
        // praise and milestones.
        if (!praise && comboLabel_) comboLabel_->setVisible(false);
    } else {
        // A milestone without praise plays no combo sound and leaves the counter alone; the
        // board's overlay animation starts after the same delay instead.
        eng::Sprite* carrier = eng::Sprite::create();
        addChild(carrier);
        BubbleBoardLayer* board = board_;
        carrier->runAction(eng::Sequence::create(
            eng::DelayTime::create(std::max(0.0f, delay)), eng::CallFunc::create([board] {
                if (board) board->playBoardOverlayAnimation();
            }),
            eng::ScaleTo::create(0.1, 1.3f), eng::ScaleTo::create(0.1, 1.0f), eng::RemoveSelf::create()));
    }
}

}  // namespace qb
