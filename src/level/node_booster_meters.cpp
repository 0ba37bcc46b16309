/*
 * Runs the meters from charge to booster. A popped bubble marks its meter as pending and sends a
 * particle to it; a separate fill call then consumes the pending mark and, after a delay, raises
 * the stored fill. The bar animates towards that fill, and only when it arrives are the glow and
 * the guide hints updated. Tapping a full meter spends it, flies a particle to the shooter and
 * arms the booster at the end of the flight. The stored fill decides everything; bars and glows
 * merely follow it. Taps do nothing until a board has been set.
 */
#include "level/node_booster_meters.h"

#include <algorithm>
#include <string>

#include "board/bubble_board_layer.h"
#include "board/level_config.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/scene/particle_system.h"
#include "eng/ui/loading_bar.h"
#include "formats/name_table.h"
#include "level/hud_binding.h"
#include "level/layer_guide.h"

namespace qb {

namespace {
constexpr const char* kFlyParticles[] = {"by/tlf_ded_accordingto.plist", "by/tlf_wit_eight.plist",
                                         "by/tlf_bed_mutex.plist", "by/tlf_cus_browser_accessible.plist"};
constexpr const char* kTapParticles[] = {"by/tlf_yet_easterbunny.plist", "by/tlf_cer_multiply.plist",
                                         "by/tlf_ada_programme.plist", "by/tlf_bes_argument.plist"};
constexpr const char* kReadyParticles[] = {"by/tlf_dul_shepherd.plist", "by/tlf_com_bin.plist",
                                           "by/tlf_blo_array.plist", "by/tlf_ord_regard.plist"};
constexpr int kParticleZ = 100;
}  // namespace

NodeBoosterMeters* NodeBoosterMeters::create() { return eng::createAndInit<NodeBoosterMeters>(); }

// Colour codes and meter indices differ, for example colour 4 charges meter 2. The particle tables
// and all the per-meter arrays are indexed by the result, so translate a colour here before using
// it as an index.
int NodeBoosterMeters::meterForColour(int colour) {
    switch (colour) {
        case 2:
            return 0;
        case 1:
            return 1;
        case 4:
            return 2;
        case 3:
            return 3;
        default:
            return -1;
    }
}

float NodeBoosterMeters::fillRate(int meter) {
    const auto& fills = LevelConfig::boosterFills;
    // The level may list fewer rates than there are meters; the rest read as 0, which hides them
    // in init and makes them ignore charges.
    return meter >= 0 && meter < static_cast<int>(fills.size()) ? fills[meter] : 0.0f;
}

bool NodeBoosterMeters::init() {
    eng::ActionTimeline* timeline = nullptr;
    root_ = addLayout(this, kLayoutEntry, &timeline);
    timeline_ = timeline;
    eng::Node* container = childByEntry(root_, kMetersEntry);
    for (int i = 0; i < kMeterCount; ++i) {
        meters_[i] = container ? container->getChildByName(getNameTableEntry(kMeterEntry) + std::to_string(i))
                               : nullptr;
        buttons_[i] = childByEntry(meters_[i], kButtonEntry);
        bars_[i] = dynamic_cast<eng::ui::LoadingBar*>(childByEntry(buttons_[i], kBarEntry));
        effects_[i] = childByEntry(buttons_[i], kFullEffectEntry);
        if (buttons_[i]) {
            // The tag carries the meter index to the shared release handler.
            buttons_[i]->setTag(i);
            addButtonTouchConvention(
                buttons_[i], [this](int tag) { onMeterReleased(tag); },
                [this, i] { return fill_[i] >= kFull; });
        }
        if (effects_[i]) {
            if (eng::ActionTimeline* glow =
                    eng::LayoutLoader::createTimeline(getNameTableEntry(kFullTimelineEntry))) {
                effects_[i]->runAction(glow);
                glow->gotoFrameAndPlay(0, 200, true);
            }
        }
        fill_[i] = 0;
        if (meters_[i]) meters_[i]->setVisible(fillRate(i) > 0);
    }
    // A missing meter leaves its column's lower slot to the other one.
    if (meters_[0] && meters_[2] && !meters_[0]->isVisible()) meters_[2]->setPositionY(kRelaidY);
    // The columns pair meter 0 with 2 and meter 3 with 1, so here meter 1 moves when meter 3 is
    // hidden.
    if (meters_[3] && meters_[1] && !meters_[3]->isVisible()) meters_[1]->setPositionY(kRelaidY);
    pending_ = -1;
    refresh();
    return true;
}

eng::Vec2 NodeBoosterMeters::meterPosition(int meter) const {
    eng::Node* node = meters_[meter];
    if (!node || !node->getParent()) return eng::Vec2::ZERO;
    // A node's position is relative to its parent, so it is the parent that converts it to world
    // space before it is brought into this node's space.
    return convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

void NodeBoosterMeters::chargeFromBubble(int colour, eng::Vec2 position) {
    const int m = meterForColour(colour);
    if (m < 0 || fillRate(m) <= 0 || fill_[m] >= kFull) return;
    // There is a single pending slot: when several bubbles charge before the next fill call, the
    // last accepted one decides which meter is filled.
    pending_ = m;
    const eng::Vec2 target = meterPosition(m);
    // Flight time grows with distance: 500 points take 0.5 s. The position is compared with a
    // target in this node's space without conversion, so the caller's coordinates have to match
    // that space.
    const float t = position.distance(target) * kFlySecondsPerPoint;
    eng::ParticleSystem* fly = eng::ParticleSystem::create(kFlyParticles[m]);
    fly->setPosition(position);
    // The emitter stops as the particle arrives, and auto-removal then frees it.
    fly->setDuration(t);
    fly->setAutoRemoveOnFinish(true);
    addChild(fly, kParticleZ);
    fly->runAction(eng::MoveTo::create(t, target));
}

void NodeBoosterMeters::fillPendingMeter(float amount) {
    if (pending_ < 0) return;
    const int m = pending_;
    // Cleared before the delay, so a second call without a new charge adds nothing, and a bubble
    // popped during the wait can mark another meter. The callback keeps its own copy of the index.
    pending_ = -1;
    runAction(eng::Sequence::create(eng::DelayTime::create(kFillDelay),
                                    eng::CallFunc::create([this, m, amount] { runFillStep(m, amount); })));
}

void NodeBoosterMeters::runFillStep(int meter, float amount) {
    // With a fill of 90 and a rate of 0.15, 90 + 15 = 105 is held at 100. The fill changes at
    // once, before the bar has moved.
    fill_[meter] = std::min(kFull, fill_[meter] + (amount > 0 ? amount * 100 : fillRate(meter) * 100));
    eng::ui::LoadingBar* bar = bars_[meter];
    if (!bar) {
        refresh();
        offerHints();
        return;
    }
    // Drops a bar animation still under way along with its closing callback; the new sequence ends
    // with the same refresh, so the glow still gets updated.
    bar->stopAllActions();
    bar->runAction(
        eng::Sequence::create(eng::ProgressTo::create(kBarTime, fill_[meter]), eng::CallFunc::create([this] {
                                  refresh();
                                  offerHints();
                              })));
}

void NodeBoosterMeters::offerHints() {
    LayerGuide* guide = LayerGuide::instance;
    if (!guide) return;
    // No record is kept here of what was offered: the calls repeat after each fill step for as
    // long as the meters stay full. Single meters come before the combinations they belong to.
    const auto full = [this](int m) { return fill_[m] >= kFull; };
    if (full(0)) guide->tryShowMeter0Full(meters_[0]);
    if (full(2)) guide->tryShowMeter2Full(meters_[2]);
    if (full(0) && full(2)) guide->tryShowMeters02Full(meters_[0], meters_[2]);
    if (full(0) && full(1) && full(2)) guide->tryShowMeters012Full(meters_[0], meters_[2], meters_[1]);
    if (full(1)) guide->tryShowMeter1Full(meters_[1]);
    if (full(3)) guide->tryShowMeter3Full(meters_[3]);
}

void NodeBoosterMeters::onMeterReleased(int meter) {
    if (!isMeter(meter) || fill_[meter] < kFull || !board_) return;
    // A booster joins one already on the ball, so that they combine.
    if (!board_->canUseTool() && !board_->isBoosterBallArmed()) return;
    // Stays set for the whole flight and is released only in the last callback below, after the
    // booster is armed.
    board_->setMeterBusy(true);
    const eng::Vec2 from = meterPosition(meter);
    eng::ParticleSystem* tap = eng::ParticleSystem::create(kTapParticles[meter]);
    tap->setPosition(from);
    tap->setAutoRemoveOnFinish(true);
    addChild(tap, kParticleZ);
    // Spent now, so that the meter cannot be tapped again on the way.
    fill_[meter] = kFull - 1;
    if (bars_[meter]) {
        bars_[meter]->stopAllActions();
        bars_[meter]->runAction(eng::ProgressTo::create(kSpendTime, 0));
    }
    BubbleBoardLayer* board = board_;
    const eng::Vec2 shooter = convertToNodeSpace(board->convertToWorldSpace(board->getShooterPosition()));
    auto ready = [board, meter] {
        eng::ParticleSystem* p = eng::ParticleSystem::create(kReadyParticles[meter]);
        p->setPosition(board->getShooterPosition());
        p->setScale(1.4f);
        p->setAutoRemoveOnFinish(true);
        board->addChild(p, 1);
    };
    // The particle waits 0.5 s at the meter, flies for 0.4 s and bursts at the shooter; 0.35 s
    // later a second burst comes with the arming, 1.25 s after the tap.
    tap->runAction(eng::Sequence::create(eng::DelayTime::create(0.5), eng::MoveTo::create(0.4, shooter),
                                         eng::CallFunc::create(ready), eng::DelayTime::create(0.35),
                                         eng::CallFunc::create([this, board, meter, ready] {
                                             ready();
                                             armBooster(*board, meter);
                                             board->setMeterBusy(false);
                                             // The fill stood at 99 during the flight; it has to
                                             // be 0 before refresh copies it to the bar.
                                             fill_[meter] = 0;
                                             refresh();
                                         }),
                                         eng::Hide::create()));
}

void NodeBoosterMeters::armBooster(BubbleBoardLayer& board, int meter) {
    switch (meter) {
        case 0:
            board.armRedBooster();
            break;
        case 1:
            board.armBlueBooster();
            break;
        case 2:
            board.armGreenBooster();
            break;
        // Meter 3 lands here; the release handler has already rejected indices out of range.
        default:
            board.armYellowBooster();
            break;
    }
}

void NodeBoosterMeters::clearMeters() {
    for (int i = 0; i < kMeterCount; ++i) {
        if (fill_[i] <= 0) continue;
        // The fill drops at once, so the meter can no longer be tapped, while its glow lasts until
        // the bar has drained and refresh runs.
        fill_[i] = 0;
        if (!bars_[i]) continue;
        bars_[i]->stopAllActions();
        bars_[i]->runAction(eng::Sequence::create(eng::ProgressTo::create(kBarTime, 0),
                                                  eng::CallFunc::create([this] { refresh(); })));
    }
}

void NodeBoosterMeters::refresh() {
    for (int i = 0; i < kMeterCount; ++i) {
        // Sets all the bars directly to their stored fill, not just the one whose animation ended.
        if (bars_[i]) bars_[i]->setPercent(fill_[i]);
        if (effects_[i]) effects_[i]->setVisible(fill_[i] >= kFull);
    }
}

}  // namespace qb
