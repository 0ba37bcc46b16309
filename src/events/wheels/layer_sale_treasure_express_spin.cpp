/*
 * Plays the two long animations of the treasure express, the spin round the ring and the train's
 * ride. spin takes a result that is already decided, stepHighlight moves the light one slot at a
 * time by calling itself from action callbacks, and land flies the prize to its wagon.
 * startNewTrip drives the train off to the left, empties it out of view and brings it in from the
 * right. spinning_ and riding_ must be set or cleared before refresh runs, because refresh picks
 * the enabled buttons and the filled boxes by them.
 */
#include <cstdlib>
#include <string>

#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/ui/button.h"
#include "events/boards/board_ui.h"
#include "events/wheels/layer_sale_treasure_express.h"
#include "events/wheels/treasure_express_art.h"
#include "events/wheels/treasure_express_rules.h"
#include "home/scene_home.h"
#include "level/layer_guide.h"

namespace qb {

namespace te = treasure_express;

namespace {

constexpr float kPrizeFlySeconds = 0.8f;
constexpr float kRideSeconds = 2.0f;
// Our train is longer than its stop's x suggests: it leaves the screen wholly before it comes back.
constexpr float kOffLeftX = -360, kOffRightX = 1300, kHomeX = 318;
// Marks the turning wheels and the smoke, so turnWheels can stop them without stopping the ride
// that runs on the same train node.
constexpr int kWheelsTag = 7;

}  // namespace

void LayerSaleTreasureExpress::spin() {
    if (isBusy()) return;
    spin_ = takeSpin([] { return lrand48(); });
    // Without a result nothing has been changed yet, so leaving here needs no undoing.
    if (!spin_) return;
    spinning_ = true;
    closeButton_->setEnabled(false);
    // Runs with spinning_ already set: the ticket count is redrawn, but the prize just stored
    // stays out of its box and the light stays where it is.
    refresh();
    shownPosition_ = spin_->from;
    // The argument counts the moves after the first, hence the - 1. With steps = 3 the light makes
    // 3 + kExtraMoves moves from the start slot.
    stepHighlight(spin_->steps + te::kExtraMoves - 1);
}

void LayerSaleTreasureExpress::stepHighlight(int stepsLeft) {
    // Wraps from the last slot back to slot 0.
    shownPosition_ = (shownPosition_ + 1) % te::kSlots;
    const int target = shownPosition_;
    // The ring flashes at every move.
    eng::Node* slot = slots_[static_cast<size_t>(target)];
    // A flash cut short would leave the slot enlarged, so it is stopped and the scale reset before
    // the next one.
    slot->stopAllActions();
    slot->setScale(1);
    slot->runAction(
        eng::Sequence::create(eng::ScaleTo::create(0.06f, 1.08f), eng::ScaleTo::create(0.08f, 1.0f)));
    // The light arrives after d and rests for 2 * d, so a move takes 3 * d: with d = 0.05 that is
    // 0.15 seconds. The target slot starts to flash d before the light reaches it.
    const float d = te::stepDelay(stepsLeft);
    highlight_->runAction(
        eng::Sequence::create(eng::DelayTime::create(d), eng::CallFunc::create([this, stepsLeft, target] {
                                  playSoundEffect(stepsLeft == 0 ? "yk_ent_lonely" : "yk_mom_belgium");
                                  highlight_->setPosition(slots_[static_cast<size_t>(target)]->getPosition());
                              }),
                              eng::DelayTime::create(2 * d), eng::CallFunc::create([this, stepsLeft] {
                                  if (stepsLeft >= 1) {
                                      stepHighlight(stepsLeft - 1);
                                  } else {
                                      land();
                                  }
                              })));
}

void LayerSaleTreasureExpress::land() {
    playSoundEffect("yk_mum_phonetelephone");
    const Spin spin = spin_.value_or(Spin{});
    // The result is copied out first, so spin_ is empty again while the prize is still flying.
    spin_.reset();
    eng::Node* slot = slots_[static_cast<size_t>(te::clampSlot(spin.slot))];
    slot->runAction(
        eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.15f), eng::ScaleTo::create(0.15f, 1.0f)));
    // The prize was stored at the tap; its picture only rides to its box.
    eng::Node* flyer = treasure_express_art::prizeIcon(spin.slot, getTier());
    flyer->setPosition(slot->getPosition());
    root_->addChild(flyer, 9);
    eng::Node* wagon = boxes_[static_cast<size_t>(spin.box)];
    // The flyer is a child of root_, so the icon's place in the wagon is converted to root_
    // coordinates. It ends exactly where showBox draws the boxed prize.
    const eng::Vec2 to = board_ui::convert(wagon, root_, eng::Vec2(0, 44));
    flyer->runAction(
        eng::Sequence::create(eng::EaseSineInOut::create(eng::MoveTo::create(kPrizeFlySeconds, to)),
                              eng::Hide::create(), eng::CallFunc::create([this] {
                                  // Cleared before refresh, so shownWon counts the new prize and
                                  // its box fills as the hidden flyer disappears.
                                  spinning_ = false;
                                  closeButton_->setEnabled(true);
                                  if (isTripComplete()) popCompletePanel();
                                  refresh();
                                  if (SceneHome::instance && SceneHome::instance->getGuide())
                                      SceneHome::instance->getGuide()->tryShowTreasureExpressSpin(train_);
                              }),
                              eng::RemoveSelf::create()));
}

void LayerSaleTreasureExpress::turnWheels(bool on) {
    for (eng::Node* part : train_->getChildren()) {
        for (int i = 0; i < 3; ++i) {
            eng::Node* wheel = part->getChildByName("Wheel" + std::to_string(i));
            if (!wheel) continue;
            // The old turn is stopped even when switching on, so a second call does not add a
            // second rotation.
            wheel->stopActionByTag(kWheelsTag);
            if (!on) continue;
            eng::Action* turn = eng::RepeatForever::create(eng::RotateBy::create(0.4f, -360));
            turn->setTag(kWheelsTag);
            wheel->runAction(turn);
        }
    }
    // Smoke puffs from the chimney while the engine runs.
    train_->stopActionByTag(kWheelsTag);
    if (!on) return;
    eng::Action* smoke = eng::RepeatForever::create(
        eng::Sequence::create(eng::CallFunc::create([this] {
                                  eng::Node* puff = treasure_express_art::puff();
                                  // Puffs belong to the train and travel with it. One starts every
                                  // 0.2 seconds and lasts 0.6, so about three show at once.
                                  puff->setPosition(eng::Vec2(-253, 80));
                                  train_->addChild(puff, -1);
                                  puff->runAction(eng::Sequence::create(
                                      eng::Spawn::create(eng::MoveBy::create(0.6f, eng::Vec2(30, 50)),
                                                         eng::ScaleTo::create(0.6f, 1.8f)),
                                      eng::RemoveSelf::create()));
                              }),
                              eng::DelayTime::create(0.2f)));
    smoke->setTag(kWheelsTag);
    train_->runAction(smoke);
}

void LayerSaleTreasureExpress::startNewTrip() {
    if (riding_) return;
    // Set before refresh, which would otherwise enable the buttons of a full train and pop the
    // complete panel again.
    riding_ = true;
    completePanel_->stopAllActions();
    completePanel_->setScale(0);
    packButton_->setEnabled(false);
    closeButton_->setEnabled(false);
    newTripButton_->setEnabled(false);
    spinButton_->setEnabled(false);
    refresh();
    turnWheels(true);
    playSoundEffect("yk_agg_hooray");
    const float y = train_->getPositionY();
    train_->runAction(eng::Sequence::create(
        eng::EaseSineIn::create(eng::MoveTo::create(kRideSeconds, eng::Vec2(kOffLeftX, y))),
        eng::DelayTime::create(0.5f), eng::CallFunc::create([this, y] {
            // The flag and the stored trip are both cleared before refresh, so the boxes empty
            // while the train is off screen, before it moves to the right edge.
            boughtTripShown_ = false;
            emptyBoughtTrip();
            refresh();
            playSoundEffect("yk_enc_rim");
            train_->setPosition(eng::Vec2(kOffRightX, y));
        }),
        eng::EaseSineOut::create(eng::MoveTo::create(kRideSeconds, eng::Vec2(kHomeX, y))),
        eng::CallFunc::create([this] {
            turnWheels(false);
            // Cleared before the last refresh, which then gives the buttons back according to the
            // new trip's state.
            riding_ = false;
            closeButton_->setEnabled(true);
            refresh();
        })));
}

}  // namespace qb
