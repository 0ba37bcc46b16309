// Event tickets that popped bubbles send to the HUD counters, what else a pop sets off (its particles
// and a hidden elf), and the hand-off of a won level to the piggy bank or the level-won screen.
#include <cstdlib>

#include "board/bubble.h"
#include "board/bubble_board_layer.h"
#include "eng/action/actions.h"
#include "eng/base/ref.h"
#include "events/boards/layer_piggy_bank.h"
#include "events/boards/layer_piggy_bank_fill.h"
#include "events/wheels/node_magic_pair_ticket.h"
#include "events/wheels/node_treasure_express_ticket.h"
#include "events/wheels/node_wish_wheel_ticket.h"
#include "formats/name_table.h"
#include "level/layer_game_ui.h"
#include "level/layer_win.h"
#include "merge/node_merge_ticket.h"

namespace qb {

namespace {
// Sends a popped bubble's ticket from the board to the HUD and a won level to its next screen.
// onBubblePopEffects waits out the pop's delay, finds the ticket by the overlay's tag and passes
// it through a small wrapper to flyTicket, which launches it at the HUD child of the matching
// class; without a HUD or such a child nothing flies. On a win, checkShowPiggyBank either adds the
// filling layer to the board's parent or goes straight to showLevelWinLayer, where levelWinShown_
// keeps the report to one.
constexpr int kPiggyFillNameEntry = 2159;
constexpr int kPiggyFillZ = 3;

// The HUD's counter of one event; the counters add themselves to the HUD.
template <typename Counter>
Counter* findCounter(LayerGameUI* hud) {
    // Searches by class among the HUD's direct children and takes the first match, so a counter
    // nested deeper is not found.
    if (!hud) return nullptr;
    for (eng::Node* child : hud->getChildren())
        if (auto* counter = dynamic_cast<Counter*>(child)) return counter;
    return nullptr;
}

template <typename Counter>
void flyTo(LayerGameUI* hud, eng::Vec2 worldPoint) {
    // The remainder is 0 to 4, so one to five tickets fly: a remainder of 4 gives 5.
    if (Counter* counter = findCounter<Counter>(hud))
        counter->flyTickets(worldPoint, 1 + static_cast<int>(lrand48() % 5));
}

// Relies on the ticket overlays being neighbours in the enum, from magic pair to treasure express.
// A value added between them counts as a ticket and, without a case of its own in
// onBubblePopEffects, flies as treasure express.
bool isTicketOverlay(BubbleType overlay) {
    return overlay >= kOverlayTicketMagicPair && overlay <= kOverlayTicketTreasureExpress;
}
}  // namespace

void BubbleBoardLayer::flyTicket(eng::Node* ticket, int which) {
    if (!ticket) return;
    // World coordinates are needed because the ticket hangs on a bubble and the counter on the
    // HUD, under different parents.
    const eng::Vec2 from = ticket->convertToWorldSpace(eng::Vec2(0, 0));
    switch (which) {
        case kOverlayTicketMagicPair:
            // Magic pair and merge tickets also need their live flag; the two other kinds depend
            // only on their counter being on the HUD.
            if (pairTicketsLive_) flyTo<NodeMagicPairTicket>(hud_, from);
            break;
        case kOverlayTicketMerge:
            if (mergeTicketsLive_) flyTo<NodeMergeTicket>(hud_, from);
            break;
        case kOverlayTicketWishWheel:
            flyTo<NodeWishWheelTicket>(hud_, from);
            break;
        case kOverlayTicketTreasureExpress:
            flyTo<NodeTreasureExpressTicket>(hud_, from);
            break;
        default:
            break;
    }
}

void BubbleBoardLayer::flyPairTicket(eng::Node* ticket) { flyTicket(ticket, kOverlayTicketMagicPair); }
void BubbleBoardLayer::flyMergeTicket(eng::Node* ticket) { flyTicket(ticket, kOverlayTicketMerge); }
void BubbleBoardLayer::flyWishWheelTicket(eng::Node* ticket) { flyTicket(ticket, kOverlayTicketWishWheel); }
void BubbleBoardLayer::flyTreasureExpressTicket(eng::Node* ticket) {
    flyTicket(ticket, kOverlayTicketTreasureExpress);
}

void BubbleBoardLayer::onBubblePopEffects(Bubble* bubble, float delay) {
    if (!bubble) return;
    delay = std::max(delay, 0.0f);
    // Read now and captured by value, so the delayed step acts on the overlay the bubble had when
    // it was popped, even if it changes during the wait.
    const BubbleType overlay = bubble->getOverlayType();
    if (overlay == kOverlayElves) {
        playElvesHit(bubble->getPosition(), delay);
        if (eng::Node* elf = bubble->getChildByTag(kOverlayElves))
            elf->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::Hide::create()));
    }
    // The captured reference keeps the bubble alive until the step has run, as the board may let
    // go of it during the delay; that is why the step uses b without a null test.
    eng::RefPtr<Bubble> held(bubble);
    // The board runs the step, not the bubble, so it still runs when the bubble leaves at the same moment.
    runAction(
        eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([this, held, overlay] {
                                  Bubble* b = held.get();
                                  if (isTicketOverlay(overlay)) {
                                      if (eng::Node* ticket = b->getChildByTag(overlay)) {
                                          switch (overlay) {
                                              case kOverlayTicketMagicPair:
                                                  flyPairTicket(ticket);
                                                  break;
                                              case kOverlayTicketMerge:
                                                  flyMergeTicket(ticket);
                                                  break;
                                              case kOverlayTicketWishWheel:
                                                  flyWishWheelTicket(ticket);
                                                  break;
                                              default:
                                                  flyTreasureExpressTicket(ticket);
                                                  break;
                                          }
                                          // Hidden only after its position has been taken for the
                                          // flight.
                                          ticket->setVisible(false);
                                      }
                                  }
                                  // Runs for every bubble, with or without a ticket.
                                  showPopParticles(b, true);
                              })));
}

// --- the win hand-off -------------------------------------------------------------------------------------

bool BubbleBoardLayer::piggyBankTakesCoins(int timeLeft, bool bought, int coins) {
    // At least one unit of time must be left, and a bank holding exactly the full count takes no
    // more: one coin below it still passes.
    return timeLeft >= 1 && !bought && coins < LayerPiggyBank::fullCoinsCount;
}

void BubbleBoardLayer::checkShowPiggyBank() {
    eng::Node* parent = getParent();
    if (parent && piggyBankTakesCoins(LayerPiggyBank::getTimeLeft(), LayerPiggyBank::isBought(),
                                      LayerPiggyBank::count())) {
        const std::string name = getNameTableEntry(kPiggyFillNameEntry);
        // The name marks a filling layer that is already up. A repeated call then ends here,
        // adding no second layer and not jumping ahead to the win screen.
        if (parent->getChildByName(name)) return;
        if (LayerPiggyBankFill* fill = LayerPiggyBankFill::create()) {
            parent->addChild(fill, kPiggyFillZ, name);
            return;
        }
        // Without its filling layer the win still reaches its screen and rewards.
    }
    showLevelWinLayer();
}

void BubbleBoardLayer::showLevelWinLayer() {
    // The screen itself is added once per root (showOn's name test); the board reports once.
    if (!levelWinShown_) {
        // Set before the report goes out, so a call that comes back here from within
        // notifyLevelWon does not report again.
        levelWinShown_ = true;
        notifyLevelWon();
    }
    LayerWin::showOn(getParent());
}

}  // namespace qb
