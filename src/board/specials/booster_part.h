#pragma once

#include <array>

#include "board/board_part.h"
#include "board/bubble_type.h"

namespace qb {

class Bubble;

// The colours of the four boosters, in the order of their meters under the board.
enum class BoosterColour : int { kRed = 0, kBlue = 1, kGreen = 2, kYellow = 3 };
inline constexpr int kBoosterColours = 4;

// What each colour booster is: its ball, the plain colour and blast kind of its overlay on the ball,
// and the overlay's tag and z-order there.
struct BoosterLook {
    BubbleType ball;
    BubbleType overlayColour;
    BubbleType overlayBlast;
    int overlayTag;
};
const BoosterLook& boosterLook(BoosterColour colour);

// What two, three or four colour boosters armed together make.
enum class Combination {
    kNone,
    kRedGreen,
    kRedYellow,
    kRedBlue,
    kGreenYellow,
    kGreenBlue,
    kYellowBlue,
    kRedGreenYellow,
    kRedGreenBlue,
    kRedYellowBlue,
    kGreenYellowBlue,
    kAllFour,
};
// The combination of the armed colours, the first of each count's list whose colours are all armed.
Combination chooseCombination(int armedCount, const std::array<bool, kBoosterColours>& armed);

// The boosters and tools a shooter ball can carry, and what one booster shot's blasts have done so
// far. The board arms and spends them; a new board starts with nothing armed.
class BoosterPart final : public BoardPart {
  public:
    // --- colour boosters ---
    std::array<bool, kBoosterColours> armed{};
    // Colours armed on this ball; each colour counts once.
    int armedCount = 0;
    // All four came from the booster item: only then can they be taken back.
    bool fromItem = false;
    bool suppressMaskFade = false;
    BubbleType savedShooterKind = 0, savedNextKind = 0, savedThirdKind = 0;
    // A meter's particle is on its way to the shooter: no tool can be taken meanwhile.
    bool meterBusy = false;

    bool isArmed(BoosterColour c) const { return armed[static_cast<int>(c)]; }
    bool anyArmed() const { return armedCount > 0; }
    void disarmColours() {
        armed = {};
        armedCount = 0;
        fromItem = false;
    }

    // --- tools ---
    bool wildArmed = false;
    // The wild ball stays for the rest of the level (level 12).
    bool wildPersists = false;
    bool lineToolArmed = false;

    // --- one booster shot's blasts ---
    bool giftBagHit = false;
    float lastTravellerDelay = 0;
    float blastStartOffset = 0;
    int specialsTriggered = 0;
    bool fourWayRunning = false;
    bool threeWayRunning = false;
    // The red+green bomb and the red+yellow bombs before the last: they leave the turn to what follows.
    bool bombPending = false;
    bool bombsRunning = false;
    // Green+yellow: only the column of its last ball ends the turn.
    bool columnsPending = false;
    bool smallBlastSpecial = false;
    float smallBlastEffectMax = 0;
    bool rowBandSpecial = false;
    float rowBandEffectMax = 0;

    // A landed shot starts resolving: nothing of the previous shot's blasts holds any more.
    void startShot() {
        giftBagHit = false;
        lastTravellerDelay = 0;
        blastStartOffset = 0;
        fourWayRunning = threeWayRunning = false;
        bombPending = bombsRunning = columnsPending = false;
        smallBlastSpecial = rowBandSpecial = false;
        smallBlastEffectMax = rowBandEffectMax = 0;
    }
};

}  // namespace qb
