/*
 * Shows the treasure wheel and plays its spins. init builds the nodes, then refresh sets them to
 * the stored state and a one-second tick keeps the time and the balance current. spin has the
 * prize decided and stored first and only then turns the wheels to it, so the animation never
 * affects what is paid. After the wheels stop the result popup opens; its kClaimed notification
 * reaches onClaimed, which reveals the coins, plays the collecting of a new segment and unlocks
 * the screen. Throughout a spin spinning_ and shownMask_ hold back results that the store already
 * has.
 */
#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/common_helpers.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/java_bridge.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/text_table.h"
#include "eng/action/actions.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/label.h"
#include "eng/scene/particle_system.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/boards/node_event_timer.h"
#include "events/wheels/layer_sale_treasure_wheel.h"
#include "events/wheels/layer_sale_treasure_wheel_complete.h"
#include "events/wheels/layer_sale_treasure_wheel_help.h"
#include "events/wheels/layer_sale_treasure_wheel_offer.h"
#include "events/wheels/layer_sale_treasure_wheel_remind.h"
#include "events/wheels/wheel_art.h"
#include "events/wheels/wheel_spin.h"
#include "formats/name_table.h"

namespace qb {

namespace {

constexpr int kRowTitle = 0, kRowBuy = 1, kRowNotBoughtCaption = 2, kRowBought = 3, kRowEmptyHint = 4;
constexpr int kRowNotBought = 17, kRowCollection = 18, kRowCollectionNote = 19, kRowSpin = 20;
constexpr int kWheelDiameter = 320;
constexpr float kLeftDelay = 0.5f;
constexpr float kCompleteAfter = 1.0f;
// Indexed by segment, like the reward tables. Neighbours differ in both lists, also between
// segments 7 and 0, which touch on the wheel.
constexpr std::array<unsigned, 8> kCoinColours = {0xffd60a, 0xf77f00, 0xfcbf49, 0xd62828,
                                                  0xffd60a, 0xf77f00, 0xfcbf49, 0xd62828};
constexpr std::array<unsigned, 8> kItemColours = {0x7209b7, 0x4cc9f0, 0x4361ee, 0x06d6a0,
                                                  0x4cc9f0, 0x4361ee, 0x06d6a0, 0x3a86ff};

std::string wheelText(int row) { return TextTable::getString(LayerSaleTreasureWheel::kTexts, row); }

// Packs the stored flags into bits, segment j at bit j: segments 0, 2 and 5 give 1 + 4 + 32 = 37.
// Segment 0 counts as collected, so an empty collection gives 1, not 0.
unsigned storedMask() {
    unsigned mask = 0;
    for (int j = 0; j < wheel_spin::kSegments; ++j) {
        if (LayerSaleTreasureWheel::isCollected(j)) mask |= 1u << j;
    }
    return mask;
}

int maskCount(unsigned mask) {
    int n = 0;
    for (int j = 0; j < wheel_spin::kSegments; ++j) n += (mask >> j) & 1u;
    return n;
}

eng::Label* wrapped(const std::string& text, float size, eng::Size box,
                    eng::Color3B colour = eng::Color3B::WHITE) {
    // The label starts empty with its width fixed and its height free, so that the text wraps. The
    // fitting comes last because it needs the final text.
    eng::Label* label = board_ui::text("", size, colour);
    label->setDimensions(box.width, 0);
    label->setHorizontalAlignment(eng::TextHAlignment::CENTER);
    setLocalizedText(label, text);
    fitTextToBox(label, box);
    return label;
}

}  // namespace

LayerSaleTreasureWheel* LayerSaleTreasureWheel::create() {
    return eng::createAndInit<LayerSaleTreasureWheel>();
}

bool LayerSaleTreasureWheel::init() {
    if (!eng::Layer::init()) return false;
    offerShown_ = false;
    const float top = isTallScreen() ? 1360.0f : 1280.0f;
    eng::Node* root = wheel_art::screenFrame(this, 0x023e8a, 690, 1140, top, wheelText(kRowTitle), 0xffd60a);
    // The balance and the time left under the title.
    if (eng::Node* coin = wheel_art::itemPicture(kItemCoins, 44)) {
        coin->setPosition(eng::Vec2(90, top - 150));
        root->addChild(coin, 2);
    }
    // Created before the first tick, which writes to this label and to timer_ without checking
    // them.
    coinsText_ = board_ui::text("", 28);
    coinsText_->setAnchorPoint(eng::Vec2(0, 0.5f));
    coinsText_->setPosition(eng::Vec2(120, top - 150));
    root->addChild(coinsText_, 2);
    eng::Node* timerPlace = eng::Node::create();
    timerPlace->setPosition(eng::Vec2(540, top - 150));
    root->addChild(timerPlace, 2);
    timer_ = NodeEventTimer::create();
    timer_->attachTo(timerPlace, this);
    buildWheels(root, top);
    buildPanel(root, top);
    // The wheels and the panel must exist by now: refresh and showCollection use the seals, labels
    // and buttons unchecked.
    shownMask_ = storedMask();
    refresh();
    tick();
    schedule([this](float) { tick(); }, 1.0f, "treasure_wheel_tick");
    // Registered under this object and removed under it in the destructor; the callback holds a
    // bare this, so it must not outlive the layer.
    eng::NotificationCenter::getInstance()->addObserver(this, kClaimed, [this] { onClaimed(); });
    return true;
}

LayerSaleTreasureWheel::~LayerSaleTreasureWheel() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    unschedule("treasure_wheel_tick");
}

void LayerSaleTreasureWheel::buildWheels(eng::Node* root, float top) {
    for (int w = 0; w < 2; ++w) {
        // At a diameter of 320 the left wheel spans 30 to 350 and the right one 370 to 690, a gap
        // of 20 points.
        const eng::Vec2 centre(w == 0 ? 190.0f : 530.0f, top - 420);
        eng::Sprite* wheel = wheel_art::wheel(w == 0 ? "treasure_coins" : "treasure_items",
                                              w == 0 ? kCoinColours : kItemColours, kWheelDiameter, true);
        wheel->setPosition(centre);
        root->addChild(wheel, 1);
        for (int s = 0; s < wheel_spin::kSegments; ++s) {
            eng::Node* holder = eng::Node::create();
            if (w == 0) {
                eng::Label* coins =
                    board_ui::text(TextTable::formatThousands(rewardCoinsCount[static_cast<size_t>(s)]), 19,
                                   eng::Color3B::WHITE);
                holder->addChild(coins);
            } else {
                // A seal marks a collected segment, which pays 100 from then on.
                eng::Sprite* seal = board_art::disc(0xffd60a, 46);
                seal->setPosition(eng::Vec2(0, -24));
                holder->addChild(seal);
                seals_[static_cast<size_t>(s)] = seal;
                // Left empty here; showCollection writes the count, since it depends on whether
                // the segment is collected.
                eng::Label* count = board_ui::text("", 21, eng::Color3B::WHITE);
                count->setPosition(eng::Vec2(0, 18));
                holder->addChild(count, 1);
                segmentTexts_[static_cast<size_t>(s)] = count;
                if (eng::Node* item = wheel_art::itemPicture(kItemAddFiveMoves, 34)) {
                    item->setPosition(eng::Vec2(0, -24));
                    holder->addChild(item, 1);
                }
            }
            wheel_art::placeOnSegment(wheel, holder, s, true, kWheelDiameter * (w == 0 ? 0.33f : 0.32f));
        }
        eng::Sprite* hub = wheel_art::hub(w == 0 ? 0xf77f00 : 0x7209b7, 64);
        hub->setPosition(centre);
        root->addChild(hub, 2);
        // A child of root and not of the wheel, so it stays in place under the pointer while the
        // wheel turns. It appears when its wheel stops and is hidden again by refresh.
        eng::Node* light = wheel_art::highlight(kWheelDiameter);
        light->setPosition(centre);
        light->setVisible(false);
        root->addChild(light, 2);
        eng::Sprite* pointer = wheel_art::pointer();
        pointer->setScale(0.8f);
        pointer->setPosition(centre + eng::Vec2(0, kWheelDiameter / 2.0f + 10));
        root->addChild(pointer, 4);
        // Index 0 is the coin wheel and 1 the item wheel; turnWheel and the accessors in the
        // header rely on this order.
        wheels_[static_cast<size_t>(w)] = wheel;
        highlights_[static_cast<size_t>(w)] = light;
        pointers_[static_cast<size_t>(w)] = pointer;
    }
    // The seal that flies to a newly collected segment.
    collectSeal_ = board_art::disc(0xffd60a, 70);
    collectSeal_->setVisible(false);
    root->addChild(collectSeal_, 9);
}

void LayerSaleTreasureWheel::buildPanel(eng::Node* root, float top) {
    // Both the first text and its size are provisional: refresh sets the text for the bought or
    // unbought state and fits it again.
    stateText_ = wrapped("", 28, eng::Size(600, 110));
    stateText_->setPosition(eng::Vec2(360, top - 660));
    root->addChild(stateText_, 2);

    // Shares its place with the collection shelf, 10 points apart, so the two must not be visible
    // together. refresh and the end of the collecting show switch between them.
    emptyHint_ = wrapped(wheelText(kRowEmptyHint), 24, eng::Size(560, 70), eng::Color3B(255, 230, 160));
    emptyHint_->setPosition(eng::Vec2(360, top - 760));
    root->addChild(emptyHint_, 2);
    collection_ = eng::Node::create();
    collection_->setPosition(eng::Vec2(360, top - 770));
    eng::Sprite* shelf = board_art::panel(0x0077b6, 600, 100);
    collection_->addChild(shelf);
    eng::Label* heading = board_ui::text(wheelText(kRowCollection), 26, eng::Color3B(255, 214, 10));
    fitTextToBox(heading, eng::Size(260, 34));
    heading->setPosition(eng::Vec2(-150, 22));
    collection_->addChild(heading, 1);
    eng::Label* note = wrapped(wheelText(kRowCollectionNote), 20, eng::Size(380, 44));
    note->setPosition(eng::Vec2(-90, -20));
    collection_->addChild(note, 1);
    countText_ = board_ui::text("", 44, eng::Color3B(255, 214, 10));
    countText_->setPosition(eng::Vec2(220, 0));
    collection_->addChild(countText_, 1);
    root->addChild(collection_, 2);

    glow_ = board_art::panel(0x90e0ef, 300, 130);
    glow_->setPosition(eng::Vec2(360, top - 900));
    // Fades between opacity 60 and 220 in a loop of two seconds, behind the spin button at the
    // same position.
    glow_->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeTo::create(1.0f, 60), eng::FadeTo::create(1.0f, 220))));
    root->addChild(glow_, 3);
    // The numbers given to onButton are its switch cases: 0 closes, 1 buys, 2 opens the rules and
    // 3 spins, or buys when no spin is waiting.
    spinButton_ = board_ui::button(wheelText(kRowSpin), eng::Size(280, 110), [this] { onButton(3); });
    spinButton_->setPosition(eng::Vec2(360, top - 900));
    root->addChild(spinButton_, 4);
    boughtCaption_ = board_ui::text(wheelText(kRowNotBoughtCaption), 22, eng::Color3B(255, 240, 220));
    fitTextToBox(boughtCaption_, eng::Size(560, 30));
    boughtCaption_->setPosition(eng::Vec2(360, top - 980));
    root->addChild(boughtCaption_, 4);

    buyButton_ = board_ui::button(wheelText(kRowBuy), eng::Size(340, 90), [this] { onButton(1); });
    buyButton_->setPosition(eng::Vec2(360, top - 1060));
    root->addChild(buyButton_, 4);
    helpButton_ = board_ui::button("?", eng::Size(72, 72), [this] { onButton(2); });
    helpButton_->setPosition(eng::Vec2(70, top - 80));
    root->addChild(helpButton_, 4);
    closeButton_ = board_ui::button("X", eng::Size(80, 80), [this] { onButton(0); });
    closeButton_->setPosition(eng::Vec2(650, top - 80));
    root->addChild(closeButton_, 4);
}

void LayerSaleTreasureWheel::tick() {
    // The time left can be below zero once the event is over; the display stops at 0.
    timer_->showTimeLeft(std::max(getTimeLeft(), 0));
    // The coins of a spin still turning are shown once it is claimed.
    coinsText_->setString(
        TextTable::formatThousands(ItemCoins::count() - (spinning_ && !claimed_ ? lastPrize().coins : 0)));
}

// Draws the mask it is given rather than the store, so a segment can stay unsealed until its show.
// Segment 2 reads "x16" while its bit is clear and "x100" once it is set.
void LayerSaleTreasureWheel::showCollection(unsigned mask) {
    for (int j = 0; j < wheel_spin::kSegments; ++j) {
        const bool collected = (mask >> j) & 1u;
        seals_[static_cast<size_t>(j)]->setVisible(collected);
        segmentTexts_[static_cast<size_t>(j)]->setString(
            "x" + std::to_string(collected ? kCollectedPays : rewardBoosterCount[static_cast<size_t>(j)]));
    }
    countText_->setString(std::to_string(maskCount(mask)));
}

void LayerSaleTreasureWheel::refresh() {
    const bool bought = isBought();
    buyButton_->setVisible(!bought);
    boughtCaption_->setVisible(!bought);
    stateText_->setVisible(true);
    setLocalizedText(stateText_, wheelText(bought ? kRowBought : kRowNotBought));
    fitTextToBox(stateText_, eng::Size(600, 110));
    // A refresh can arrive in the middle of the pulse. Stopping it and restoring the scale keeps
    // pulses from piling up and the button from staying enlarged.
    spinButton_->stopAllActions();
    spinButton_->setScale(1.0f);
    if (bought && !spinning_) {
        spinButton_->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(0.5f, 1.1f), eng::ScaleTo::create(0.5f, 1.0f))));
    }
    // A purchase credited during a spin leaves the spin's show alone.
    if (spinning_) return;
    for (eng::Node* light : highlights_) light->setVisible(false);
    collectSeal_->setVisible(false);
    shownMask_ = storedMask();
    showCollection(shownMask_);
    // Segment 0 is always in the mask, so two bits mean one segment really won. The hint appears
    // only with a spin waiting and nothing won yet.
    const bool some = maskCount(shownMask_) >= 2;
    emptyHint_->setVisible(!some && bought);
    collection_->setVisible(some);
}

// Turns wheel w after the delay until the segment is at the pointer, then lights it. The caller
// passes a segment already decided; nothing is drawn here.
void LayerSaleTreasureWheel::turnWheel(int w, int segment, float delay) {
    eng::Node* wheel = wheels_[static_cast<size_t>(w)];
    eng::Node* light = highlights_[static_cast<size_t>(w)];
    wheel->stopAllActions();
    wheel->runAction(
        eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([wheel, delay] {
                                  // The wheel without a delay has its sound from spin, so only the
                                  // late one plays it here.
                                  if (delay > 0) playSoundEffect("yk_cli_definition");
                                  // RotateBy is relative, and the landing angle counts from an
                                  // unturned wheel. Without this reset a second spin would add its
                                  // angle to where the first one stopped. The two nested eases
                                  // make the slowdown long: at half time the first gives about
                                  // 0.71 and the second about 0.90 of the way.
                                  wheel->setRotation(0);
                              }),
                              eng::EaseSineOut::create(eng::EaseSineOut::create(eng::RotateBy::create(
                                  kSpinSeconds, wheel_spin::landingRotation(segment, true)))),
                              eng::CallFunc::create([light] {
                                  playSoundEffect("yk_cli_definition_reward");
                                  light->setVisible(true);
                              })));
}

void LayerSaleTreasureWheel::spin() {
    // spinning_ stays set until the claim is finished, so a second press cannot use up another
    // paid spin while one is being shown.
    if (spinning_ || closing_) return;
    // From here the spin is used and paid, whatever happens to the screen. The prize is copied, so
    // the calls below work on a fixed result.
    const Prize prize = decideSpin([] { return lrand48(); });
    // No spin was paid, so nothing was changed and the screen stays as it is.
    if (prize.right < 0) return;
    beginSpin();
    // Still true from the previous spin on this screen; it has to be cleared before tick, or the
    // new coins would show at once.
    claimed_ = false;
    glow_->setVisible(false);
    boughtCaption_->setVisible(false);
    stateText_->setVisible(false);
    tick();
    playSoundEffect("yk_cli_definition");
    turnWheel(1, prize.right, 0);
    turnWheel(0, prize.left, kLeftDelay);
    // The right wheel stops after 3.9 seconds and the left one after 0.5 + 3.9 = 4.4; the popup
    // follows at 5.4. It goes to the parent, so it lies beside this layer and not inside it.
    board_ui::after(this, kLeftDelay + kSpinSeconds + kCompleteAfter, [this] {
        if (eng::Node* parent = getParent()) {
            parent->addChild(LayerSaleTreasureWheelComplete::create(), 0,
                             LayerSaleTreasureWheelComplete::kName);
        }
    });
}

// Runs when the result popup has closed. A claim without a spin in progress is ignored.
void LayerSaleTreasureWheel::onClaimed() {
    if (!spinning_) return;
    // Set before tick, which from now on shows the full balance although spinning_ is still true.
    claimed_ = true;
    tick();
    const Prize& prize = lastPrize();
    // The end of every claim, run at once or after the collecting show. spinning_ must be cleared
    // before refresh, which otherwise returns before it hides the highlights and reads the stored
    // collection.
    auto finish = [this] {
        spinning_ = false;
        tick();
        enableButtons(true);
        glow_->setVisible(true);
        refresh();
    };
    if (!prize.newlyCollected || prize.right < 0) {
        finish();
        return;
    }
    // The new segment joins the collection on screen: its seal flies to the segment at the pointer.
    playSoundEffect("yk_cli_definition_elite_show");
    eng::Node* root = collectSeal_->getParent();
    eng::Node* target = seals_[static_cast<size_t>(prize.right)];
    // The seal sits inside a holder on the turned wheel, so its position is converted to root's
    // coordinates. This works only after the wheel has come to rest.
    const eng::Vec2 to = board_ui::convert(target->getParent(), root, target->getPosition());
    collectSeal_->setPosition(eng::Vec2(360, root->convertToNodeSpace(eng::Vec2(0, 640)).y));
    collectSeal_->setScale(1.3f);
    collectSeal_->setVisible(true);
    // Copied because the callback runs more than a second later, while prize is a reference to the
    // shared last prize.
    const int right = prize.right;
    // The seal waits 0.6 seconds, flies for 0.5 and shrinks for 0.1, landing at 1.2. Two pauses of
    // a second follow, so finish runs at 3.2 seconds and the buttons stay locked until then.
    collectSeal_->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.6f), eng::MoveTo::create(0.5f, to), eng::ScaleTo::create(0.1f, 1.0f),
        eng::Hide::create(), eng::CallFunc::create([this, right, root, to] {
            playSoundEffect("yk_cli_definition_reward_elite");
            // The store has had this segment since decideSpin; only the picture catches up here.
            // Segment 3 joining an empty collection turns the mask from 1 into 9.
            shownMask_ |= 1u << right;
            showCollection(shownMask_);
            eng::Sprite* star = board_art::star();
            star->setPosition(to + eng::Vec2(0, 40));
            star->setScale(0.2f);
            root->addChild(star, 10);
            star->runAction(eng::Sequence::create(
                eng::Spawn::create(eng::ScaleTo::create(0.6f, 0.9f), eng::FadeOut::create(0.6f)),
                eng::RemoveSelf::create()));
        }),
        eng::DelayTime::create(1.0f), eng::CallFunc::create([this] {
            // Needed for the first segment won: the hint may still stand where the shelf appears,
            // and refresh runs only at the end.
            emptyHint_->setVisible(false);
            collection_->setVisible(true);
            if (eng::ParticleSystem* sparks =
                    eng::ParticleSystem::create("motorbike/inte_writingbrush.plist")) {
                sparks->setScale(0.3f);
                sparks->setPosition(countText_->getPosition());
                sparks->setAutoRemoveOnFinish(true);
                collection_->addChild(sparks, 100);
            }
            // The count swells and shrinks back in 0.6 seconds, within the last pause before
            // finish.
            countText_->runAction(
                eng::Sequence::create(eng::ScaleTo::create(0.2f, 3.0f), eng::CallFunc::create([this] {
                                          countText_->setString(std::to_string(maskCount(shownMask_)));
                                      }),
                                      eng::ScaleTo::create(0.4f, 1.0f)));
        }),
        eng::DelayTime::create(1.0f), eng::CallFunc::create(finish)));
}

void LayerSaleTreasureWheel::onButton(int tag) {
    // Once the screen is closing, no button acts, so nothing can be bought, spun or opened from
    // it.
    if (closing_) return;
    switch (tag) {
        case 0: {
            // Leaving is refused during a spin, so the result and its claim can play to the end.
            if (spinning_) return;
            playSoundEffect("yk_cli_equivalent");
            eng::Node* parent = getParent();
            if (!offerShown_ && parent) {
                // The first close of a visit offers a spin once more.
                offerShown_ = true;
                // Segment 0 counts by itself, so a count of 1 means nothing won and brings the
                // offer, while 2 or more brings the reminder.
                if (getCollectedCount() > 1) {
                    parent->addChild(LayerSaleTreasureWheelRemind::create(), 0,
                                     getNameTableEntry(kRemindEntry));
                } else {
                    parent->addChild(LayerSaleTreasureWheelOffer::create(), 0,
                                     getNameTableEntry(kOfferEntry));
                }
                return;
            }
            // Reached on the second close of a visit, or on the first when there is no parent to
            // hold a popup.
            closeWheel(1.0f / 3.0f, true);
            return;
        }
        case 1:
            playSoundEffect("yk_cli_equivalent");
            sendMessageToJava(50 + kStoreId);
            return;
        case 2:
            playSoundEffect("yk_cli_equivalent");
            if (eng::Node* parent = getParent())
                parent->addChild(LayerSaleTreasureWheelHelp::create(), 0, LayerSaleTreasureWheelHelp::kName);
            return;
        case 3:
            playSoundEffect("yk_cli_equivalent");
            // Read from the store at the moment of the press, so a purchase credited since the
            // last refresh is spun and not bought again.
            if (isBought()) {
                spin();
            } else {
                playSoundEffect("yk_cli_equivalent");
                sendMessageToJava(50 + kStoreId);
            }
            return;
        default:
            return;
    }
}

}  // namespace qb
