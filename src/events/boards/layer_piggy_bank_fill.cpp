/*
 * Shows a random drop of coins reaching the piggy, then saves it and opens the won screen. init
 * chooses added_ and either starts countIn itself or, on the first showing, waits for the tap that
 * onButton turns into the same countIn with shorter delays. Both ways end in handOver, the one
 * place where the drop is stored.
 */
#include "events/boards/layer_piggy_bank_fill.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/localisation.h"
#include "core/sound.h"
#include "core/text_table.h"
#include "core/ui_conventions.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "events/boards/dream_dash_art.h"
#include "events/boards/layer_piggy_bank.h"
#include "formats/name_table.h"
#include "level/layer_win.h"

namespace qb {

namespace {
constexpr int kDimOpacity = 150;
// Without a tap the five steps run from 0.6 to 1.0 seconds, the chime sounds at 1.78 and the
// hand-over comes at 3.14. After a tap they run from 0.06 to 0.46, with the chime at 1.24 and the
// hand-over at 2.6.
constexpr float kFirstStep = 0.6f;
constexpr float kFirstStepAfterTap = 0.06f;
constexpr float kStep = 0.1f;
constexpr float kChimeAfterLast = 0.78f;
constexpr float kHandOver = 3.14f;
constexpr float kHandOverAfterTap = 2.6f;
constexpr float kHintAfter = 0.54f;
constexpr int kTagPanel = 0;
}  // namespace

LayerPiggyBankFill* LayerPiggyBankFill::create() { return eng::createAndInit<LayerPiggyBankFill>(); }

int LayerPiggyBankFill::countdownValue(int added, int step) {
    // For 3,500 coins, steps 1 to 5 give 2,800, 2,100, 1,400, 700 and 0. Multiplying before
    // dividing loses less than one coin, and a step outside 0 to 5 is clamped.
    return added * (kCountdownSteps - std::clamp(step, 0, kCountdownSteps)) / kCountdownSteps;
}

bool LayerPiggyBankFill::init() {
    if (!PopupLayer::init()) return false;
    initPopup(getNameTableEntry(kLayoutEntry), kDimOpacity);
    showPiggyPicture(getPanel(), false);
    added_ = static_cast<int>(lrand48() % 1000) + 3000;
    // The coins are saved at the hand-over, with the won level's rewards; the count below only shows
    // them arriving.
    if (eng::Node* panel = getPanel()) {
        setLocalizedText(panel->getChildByName(kTotalName),
                         TextTable::formatThousands(LayerPiggyBank::count() + added_));
    }
    showAdded(added_);
    eng::Node* hint = getPanelChild(kEntryHint);
    // The hint starts hidden on both paths; only the first showing brings it in, after kHintAfter.
    showNode(hint, false);
    setLocalizedText(textChild(hint), kTextHint);

    if (getStoredInt("piggy_guide", 0) != 0) {
        countIn(kFirstStep, kHandOver);
        return true;
    }
    runAction(eng::Sequence::create(eng::DelayTime::create(kHintAfter), eng::CallFunc::create([this] {
                                        // The flag is stored when the hint appears, not when it is
                                        // tapped, so later fills run without waiting even if this
                                        // one is cut short.
                                        setStoredInt("piggy_guide", 1);
                                        showNode(getPanelChild(kEntryHint), true);
                                        waitingForTap_ = true;
                                    })));
    if (eng::Node* panel = getPanel()) {
        // The whole panel acts as the button, and onButton knows it by this tag.
        panel->setTag(kTagPanel);
        bindButton(panel);
    }
    return true;
}

void LayerPiggyBankFill::showAdded(int value) {
    setLocalizedText(getPanelChild(kEntryAmount), "+" + TextTable::formatThousands(value));
}

void LayerPiggyBankFill::countIn(float firstDelay, float handOverAfter) {
    std::vector<eng::FiniteTimeAction*> steps;
    steps.push_back(eng::DelayTime::create(firstDelay));
    for (int step = 1; step <= kCountdownSteps; ++step) {
        // The first step has its wait from firstDelay, so only the later ones add kStep.
        if (step > 1) steps.push_back(eng::DelayTime::create(kStep));
        steps.push_back(eng::CallFunc::create([this, step] {
            if (step == 1) playSoundEffect("yk_sof_grey");
            showAdded(countdownValue(added_, step));
        }));
    }
    steps.push_back(eng::DelayTime::create(kChimeAfterLast));
    steps.push_back(eng::CallFunc::create([] { playSoundEffect("yk_res_kitchen"); }));
    runAction(eng::Sequence::createWithVector(steps));
    // The hand-over runs beside the step sequence and counts from the same start. It removes this
    // layer, so handOverAfter must stay longer than the steps and chime together, or they are cut
    // off.
    runAction(eng::Sequence::create(eng::DelayTime::create(handOverAfter),
                                    eng::CallFunc::create([this] { handOver(); })));
}

void LayerPiggyBankFill::onButton(int tag) {
    // Taps before the hint is up, and further taps after the first, are dropped; otherwise a
    // second countdown would run over the first.
    if (tag != kTagPanel || !waitingForTap_) return;
    waitingForTap_ = false;
    showNode(getPanelChild(kEntryHint), false);
    playSoundEffect("yk_for_short");
    countIn(kFirstStepAfterTap, kHandOverAfterTap);
}

void LayerPiggyBankFill::handOver() {
    eng::Node* root = getParent();
    if (!root) return;
    // The parent may hold the last reference, and added_ is still needed after the removal, so the
    // layer keeps itself alive until the release at the end.
    retain();
    removeFromParent();
    // Saved in the frame the won screen stores the level's rewards: a kill before it loses the win
    // and the drop together, so the level's next win cannot drop into the piggy a second time.
    LayerPiggyBank::addCoins(added_);
    LayerWin::showOn(root);
    release();
}

}  // namespace qb
