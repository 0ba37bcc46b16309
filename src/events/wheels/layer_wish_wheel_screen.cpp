/*
 * Builds the wish wheel's screen and plays spins whose outcome is already stored. Init builds the
 * parts, turns the wheel to the best percentage and fills the texts through refresh. A press goes
 * through onButton to spin, which decides the result, locks the buttons and turns the wheel;
 * landed then reveals the result in timed steps and unlocks the screen. Between those points the
 * texts show values carried in the spin record, because the store is already ahead of what the
 * player sees.
 */
#include <cstdlib>
#include <random>
#include <string>

#include "core/common_helpers.h"
#include "core/inventory.h"
#include "core/java_bridge.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/text_table.h"
#include "eng/action/actions.h"
#include "eng/layout/layout_loader.h"
#include "eng/runtime/director.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/wheels/layer_wish_wheel.h"
#include "events/wheels/node_wish_wheel_ticket.h"
#include "events/wheels/wheel_art.h"
#include "events/wheels/wheel_spin.h"
#include "formats/name_table.h"

namespace qb {

namespace {

constexpr int kRowBadge = 1, kRowBuy = 3, kRowTitle = 13, kRowSpin = 18;
constexpr int kWheelDiameter = 460;
constexpr float kCloseSeconds = 31.0f / 60.0f;
// The length of a pop: 0.2 + 0.2333 + 0.3 + 0.1 seconds. The end of a spin waits this long, so it
// has to follow any change to those durations.
constexpr float kPopEnd = 0.8333f;
// One colour per segment, in the order of wheelPercent.
constexpr std::array<unsigned, 8> kSegmentColours = {0xf72585, 0x4cc9f0, 0xffd60a, 0x7209b7,
                                                     0xff8500, 0x06d6a0, 0xe63946, 0x4361ee};

std::string salesText(int row) { return TextTable::getString(LayerWishWheel::kTexts, row); }

// Grow, shrink to `low`, grow a little, settle: the pop of a label or a panel.
eng::FiniteTimeAction* pop(float high, float low, float settle) {
    return eng::Sequence::create(eng::ScaleTo::create(0.2f, high), eng::ScaleTo::create(0.2333f, low),
                                 eng::ScaleTo::create(0.3f, settle), eng::ScaleTo::create(0.1f, 1.0f));
}

}  // namespace

LayerWishWheel* LayerWishWheel::create() { return eng::createAndInit<LayerWishWheel>(); }

bool LayerWishWheel::init() {
    if (!eng::Layer::init()) return false;
    const float top = isTallScreen() ? 1360.0f : 1280.0f;
    eng::Node* root = wheel_art::screenFrame(this, 0x5a189a, 680, 1180, top, salesText(kRowTitle), 0xffe678);
    buildWheel(root, top);
    buildPack(root, top);
    buildButtons(root);
    // Rotation and refresh come after all three builders, since they use the wheel, the labels and
    // the spin button's parts. The turn is 135 degrees at the starting 30 percent.
    wheel_->setRotation(static_cast<float>(getMaxPercentAngle()));
    refresh();
    return true;
}

void LayerWishWheel::buildWheel(eng::Node* root, float top) {
    const eng::Vec2 centre(360, top - 420);
    eng::Sprite* wheel = wheel_art::wheel("wish", kSegmentColours, kWheelDiameter, false);
    wheel->setPosition(centre);
    root->addChild(wheel, 1);
    for (int s = 0; s < wheel_spin::kSegments; ++s) {
        // The percentages are placed on the wheel and turn with it, while the hub, star, highlight
        // and pointer belong to the root and stay still.
        eng::Label* percent = board_ui::text(std::to_string(wheelPercent[static_cast<size_t>(s)]) + "%", 34,
                                             eng::Color3B::WHITE);
        wheel_art::placeOnSegment(wheel, percent, s, false, kWheelDiameter * 0.33f);
    }
    eng::Sprite* hub = wheel_art::hub(0xffd60a, 96);
    hub->setPosition(centre);
    root->addChild(hub, 2);
    eng::Sprite* star = board_art::star();
    star->setScale(0.7f);
    star->setPosition(centre);
    root->addChild(star, 3);
    wheel_ = wheel;
    highlight_ = wheel_art::highlight(kWheelDiameter);
    highlight_->setPosition(centre);
    highlight_->setVisible(false);
    root->addChild(highlight_, 2);
    pointer_ = wheel_art::pointer();
    pointer_->setPosition(centre + eng::Vec2(0, kWheelDiameter / 2.0f + 14));
    root->addChild(pointer_, 4);
    // The lever at the wheel's side swings out when a spin raises the bonus.
    lever_ = eng::Node::create();
    lever_->setPosition(centre + eng::Vec2(kWheelDiameter / 2.0f + 26, 40));
    eng::Sprite* stick = board_art::panel(0xadb5bd, 20, 120);
    // Anchored at its foot, the stick stands on the lever's origin, so turning the lever swings it
    // around its lower end.
    stick->setAnchorPoint(eng::Vec2(0.5f, 0));
    lever_->addChild(stick);
    eng::Sprite* knob = board_art::disc(0xe63946, 40);
    knob->setPosition(eng::Vec2(0, 120));
    lever_->addChild(knob);
    root->addChild(lever_, 1);
}

void LayerWishWheel::buildPack(eng::Node* root, float top) {
    // The best percentage's badge above the pack.
    eng::Node* badge = eng::Node::create();
    // The badge is placed in the root's coordinates, like the pointer. The star in landed relies
    // on this when it jumps from one position to the other.
    badge->setPosition(eng::Vec2(150, top - 730));
    eng::Sprite* badgeStar = board_art::star();
    badgeStar->setScale(1.9f);
    badge->addChild(badgeStar);
    percentText_ = board_ui::text("", 34, eng::Color3B(200, 30, 60));
    percentText_->setPosition(eng::Vec2(0, -4));
    badge->addChild(percentText_, 1);
    eng::Label* caption = board_ui::text(salesText(kRowBadge), 22, eng::Color3B(255, 240, 200));
    fitTextToBox(caption, eng::Size(190, 30));
    caption->setPosition(eng::Vec2(0, -84));
    badge->addChild(caption, 1);
    root->addChild(badge, 3);
    badge_ = badge;

    pack_ = eng::Node::create();
    pack_->setPosition(eng::Vec2(360, top - 960));
    eng::Sprite* back = board_art::panel(0x3c096c, 620, 220);
    pack_->addChild(back);
    const float xs[kSlots] = {-220, -110, 0, 110, 220};
    for (int i = 0; i < kSlots; ++i) {
        if (eng::Node* icon = wheel_art::itemPicture(rewardItems[static_cast<size_t>(i)], 80)) {
            icon->setPosition(eng::Vec2(xs[i], 20));
            pack_->addChild(icon, 1);
        }
        // Each slot gets a label even when its icon is missing, because showValues writes to all
        // five. The text stays empty until the first refresh.
        eng::Label* amount = board_ui::text("", i == 0 ? 26 : 28);
        amount->setPosition(eng::Vec2(xs[i], -50));
        pack_->addChild(amount, 2);
        amountTexts_[static_cast<size_t>(i)] = amount;
    }
    root->addChild(pack_, 2);
}

void LayerWishWheel::buildButtons(eng::Node* root) {
    // Has to match the height chosen in init, or the buttons would drift away from the wheel and
    // the pack.
    const float top = isTallScreen() ? 1360.0f : 1280.0f;
    closeButton_ = board_ui::button("X", eng::Size(80, 80), [this] { onButton(0); });
    closeButton_->setPosition(eng::Vec2(650, top - 80));
    root->addChild(closeButton_, 5);

    spinButton_ = board_ui::button(salesText(kRowSpin), eng::Size(220, 100), [this] { onButton(1); });
    spinButton_->setPosition(eng::Vec2(460, top - 730));
    root->addChild(spinButton_, 5);
    // The ready part (a glow) and the short part (a lock) of the spin button.
    spinReady_ = board_art::panel(0x80ffdb, 236, 116);
    spinReady_->setPosition(eng::Vec2(460, top - 730));
    spinReady_->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeTo::create(0.5f, 90), eng::FadeTo::create(0.5f, 255))));
    root->addChild(spinReady_, 4);
    spinShort_ = board_art::panel(0x6c757d, 220, 100);
    spinShort_->setPosition(eng::Vec2(460, top - 730));
    spinShort_->setOpacity(170);
    root->addChild(spinShort_, 6);
    // The tickets held, beside the wish ticket that the bubbles and the HUD show.
    if (eng::Node* ticket =
            eng::LayoutLoader::createNode(getNameTableEntry(NodeWishWheelTicket::kFlyingTicketEntry))) {
        ticket->setPosition(eng::Vec2(400, top - 810));
        root->addChild(ticket, 5, "TicketsHeld");
    }
    ticketsText_ = board_ui::text("", 30);
    ticketsText_->setPosition(eng::Vec2(500, top - 810));
    root->addChild(ticketsText_, 5);

    buyButton_ = board_ui::button(salesText(kRowBuy), eng::Size(260, 96), [this] { onButton(2); });
    buyButton_->setPosition(eng::Vec2(360, top - 1140));
    root->addChild(buyButton_, 5);
    // Only the width pulses, between 97 and 103 percent; the height stays at 1.
    buyButton_->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::ScaleTo::create(0.5f, 0.97f, 1.0f), eng::ScaleTo::create(0.5f, 1.03f, 1.0f))));
}

// Shows the values passed in and does not read the store, so a spin can keep the old state on
// screen. At 30 percent the pack shows 23000 coins and 2 of each item.
void LayerWishWheel::showValues(int tickets, int percent) {
    ticketsText_->setString(std::to_string(tickets) + "/" + std::to_string(kSpinPrice));
    percentText_->setString(std::to_string(percent) + "%");
    for (int i = 0; i < kSlots; ++i) {
        amountTexts_[static_cast<size_t>(i)]->setString("x" +
                                                        TextTable::formatThousands(packAmount(i, percent)));
    }
}

void LayerWishWheel::refresh() {
    // During a spin the store already holds the outcome, and showing it now would give the result
    // away before the wheel stops.
    if (spinning_) return;
    const int tickets = getTickets();
    showValues(tickets, getMaxPercent());
    const bool ready = tickets >= kSpinPrice;
    spinReady_->setVisible(ready);
    spinShort_->setVisible(!ready);
    spinButton_->setEnabled(ready);
}

float LayerWishWheel::wheelRotation() const { return wheel_->getRotation(); }

void LayerWishWheel::spin() {
    if (spinning_ || closing_) return;
    // The store changes in this call, so the guard above must come first: a second press during a
    // spin would otherwise pay for another one. lrand48 returns no negative numbers, which keeps a
    // remainder by 8 within 0 to 7.
    const Spin decided = decideSpin([] { return lrand48(); });
    if (decided.segment < 0) return;
    beginSpin();
    highlight_->setVisible(false);
    spinReady_->setVisible(false);
    // The wheel shows what was decided; the texts keep their old values until the tickets are taken.
    showValues(decided.ticketsBefore, decided.percentBefore);
    playSoundEffect("yk_fin_europe");
    wheel_->stopAllActions();
    // The landing rotation is applied as a relative turn, so it must start from zero; starting
    // from the last resting angle would stop the wheel on another segment.
    wheel_->setRotation(0);
    // Two nested sine eases make the wheel start fast and slow down for long: halfway through the
    // 6 seconds the first gives 0.71 and the second about 0.90 of the turn. The record is captured
    // by value because the local one is gone when the wheel stops.
    wheel_->runAction(
        eng::Sequence::create(eng::EaseSineOut::create(eng::EaseSineOut::create(eng::RotateBy::create(
                                  kSpinSeconds, wheel_spin::landingRotation(decided.segment, false)))),
                              eng::CallFunc::create([this, decided] { landed(decided); })));
}

void LayerWishWheel::landed(const Spin& spin) {
    // Step A: the sparkles, the highlight, the lever on a raise.
    showSelectEffect();
    highlight_->setVisible(true);
    if (spin.raise) lever_->runAction(eng::RotateTo::create(0.5f, 90));
    // Step B: on a raise a star hops from the pointer to the bonus badge.
    board_ui::after(this, 0.5f, [this, spin] {
        if (!spin.raise) return;
        eng::Sprite* star = board_art::star();
        star->setScale(0.5f);
        star->setPosition(pointer_->getPosition());
        pointer_->getParent()->addChild(star, 8);
        // Leaving at 0.5 seconds and flying for one, the star reaches the badge at 1.5, just as
        // the badge starts to pop.
        star->runAction(eng::Sequence::create(eng::JumpTo::create(1.0f, badge_->getPosition(), 100, 1),
                                              eng::RemoveSelf::create()));
        playSoundEffect("yk_ope_in_place");
    });
    // Step C: the tickets go, the badge and the pack show the new bonus.
    board_ui::after(this, 1.5f, [this, spin] {
        spinButton_->runAction(
            eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.1f), eng::ScaleTo::create(0.2333f, 0.0f),
                                  eng::CallFunc::create([this, spin] {
                                      // Runs 0.4333 seconds into the pop, when the button has
                                      // shrunk to nothing. The old percentage is kept here; a
                                      // raise is shown by the badge's own callback.
                                      showValues(spin.ticketsBefore - kSpinPrice, spin.percentBefore);
                                  }),
                                  eng::ScaleTo::create(0.3f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f)));
        if (spin.raise) {
            lever_->runAction(eng::RotateTo::create(0.5f, 0));
            badge_->runAction(eng::Sequence::create(
                eng::ScaleTo::create(0.2f, 1.1f), eng::ScaleTo::create(0.2333f, 0.0f),
                eng::CallFunc::create([this, spin] {
                    // Changes the percentage while the badge is at zero size, so the new number
                    // appears as it grows back. A raise from 30 to 70 percent takes the coins from
                    // 23000 to 30000 and each item from 2 to 3.
                    showValues(spin.ticketsBefore - kSpinPrice, spin.percent);
                    eng::Sprite* glow = board_art::panel(0xfff3b0, 640, 240);
                    glow->setOpacity(120);
                    pack_->addChild(glow, -1);
                    glow->runAction(eng::Sequence::create(eng::DelayTime::create(2.0f),
                                                          eng::RemoveSelf::create(), nullptr));
                }),
                eng::ScaleTo::create(0.3f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f)));
            pack_->runAction(pop(1.1f, 1.0f, 1.05f));
            for (int i = 0; i < kSlots; ++i)
                amountTexts_[static_cast<size_t>(i)]->runAction(pop(1.15f, i == 0 ? 0.3f : 0.7f, 1.05f));
        }
        board_ui::after(this, kPopEnd, [this, spin] {
            // Cleared before refresh, which returns early while a spin is on. Close and buy are
            // enabled outright, but the spin button is left to refresh, as it depends on having 10
            // tickets.
            spinning_ = false;
            closeButton_->setEnabled(true);
            buyButton_->setEnabled(true);
            // Without a raise the highlight stays on the landed segment until the next spin or the
            // close.
            if (spin.raise) highlight_->setVisible(false);
            refresh();
        });
    });
}

void LayerWishWheel::showSelectEffect() {
    // The burst's own generator: the sparkles do not move the game's random sequence.
    static std::minstd_rand sparkle(7);
    eng::Node* burst = eng::Node::create();
    burst->setPosition(pointer_->getPosition() - eng::Vec2(0, 30));
    pointer_->getParent()->addChild(burst, 7);
    for (int i = 0; i < 10; ++i) {
        eng::Sprite* piece = board_art::star();
        // Gives a scale from 0.3 to 0.435, in ten steps.
        piece->setScale((2 + static_cast<float>(sparkle() % 10) / 10) * 0.15f);
        piece->setRotation(static_cast<float>(sparkle() % 360));
        burst->addChild(piece);
        // The remainder is made signed before 80 is taken away, as an unsigned result would wrap
        // around below zero. The offset runs from -80 to 79.
        const float dx = static_cast<float>(static_cast<int>(sparkle() % 160) - 80);
        const float dy = static_cast<float>(static_cast<int>(sparkle() % 160) - 80);
        piece->runAction(eng::Sequence::create(
            eng::Spawn::create(
                eng::RotateBy::create(2.0f, static_cast<float>(static_cast<int>(sparkle() % 1800) - 900)),
                eng::MoveBy::create(2.0f, eng::Vec2(dx, dy)), eng::ScaleTo::create(2.0f, 0.05f),
                eng::FadeTo::create(2.0f, 50)),
            eng::RemoveSelf::create()));
    }
    // The holder lasts as long as its pieces' two-second flight, then leaves too.
    burst->runAction(eng::Sequence::create(eng::DelayTime::create(2.0f), eng::RemoveSelf::create()));
}

void LayerWishWheel::onButton(int tag) {
    if (closing_) return;
    switch (tag) {
        case 0:
            if (spinning_) return;
            highlight_->setVisible(false);
            // Passing false means no notification is posted when the screen leaves.
            closeWheel(kCloseSeconds, false);
            return;
        case 1:
            if (getTickets() >= kSpinPrice) spin();
            return;
        case 2:
            if (spinning_) return;
            playSoundEffect("yk_cli_equivalent");
            // Sends 81, the store id 31 on top of a base of 50. Nothing is credited or reset here.
            sendMessageToJava(50 + kStoreId);
            return;
        default:
            return;
    }
}

}  // namespace qb
