#pragma once

#include <cstdint>

#include "board/bubble_type.h"

namespace qb {

class Bubble;

// The kind table: one row per bubble kind and one per overlay kind, every fact about a kind in one
// place. Kinds and overlays are separate number spaces (kind 88 is the rescue holder, overlay 88 an
// open cage), so there are two tables; a number without a row reads as the all-default row, which
// is a plain bubble with no picture of its own. The level table's codes share the kinds' numbers.

// The picture every bubble shows before it is given one.
inline constexpr const char* kBlankFrame = "enc_hmn_local.png";

// How the picture of a kind is named.
enum class FrameRule : std::uint8_t {
    kNone,      // no picture of its own: the caller re-skins the bubble
    kNumbered,  // "sin_proje_noisy<n>.png" (plain colours add their skin set), n the row's number
    kFixed,     // the row's frameName
};

// The turn of a picture: 61 degrees clockwise (right) or anticlockwise (left).
enum class PictureTurn : std::uint8_t { kNone, kRight, kLeft };
inline constexpr float kTurnDegrees = 61;

// The cover that set-up lays over a covered kind.
enum class CoverPiece : std::uint8_t { kNone, kCover74, kCover78 };

// The three dispatches of the specials below name a rule for the kind and one for the overlay; the
// earlier rule wins, so each enum's order is the order in which its dispatch asks.

// What a bubble next to the landing cell does.
enum class NextToShot : std::uint8_t {
    kSetsOff,    // a blast bubble goes off with its own blast
    kTakesShot,  // the landed shot pops while the landing cell still holds it; the bubble stays
    kLinked,     // its whole linked group pops, and the shot with it
    kDrain,      // it pops and empties the colour meters once a shot; the shot pops
    kCover,      // its cover breaks
    kCloud,      // it pops; the turn waits half a second at least
    kRock,       // its rock takes a hit; the turn waits half a second at least
    kInert,      // nothing, and no later rule asks
    kDice,       // thrown: a new colour and a re-match
    kLeaf,       // the leaf is cleared and the shot pops
    kNothing,
};

// The per-shot flag that a reaction next to the landing raises; the resolution reads them.
enum class HitFlag : std::uint8_t { kNone, kKind12, kSpike, kLinked, kDrain, kCover, kCloud, kRock };

// What a special set off by a blast does when its delay has run.
enum class SetOff : std::uint8_t {
    kBlast,           // its own blast
    kJewel,           // hidden with the jewel burst and scored
    kSpike,           // hidden with the spikes and scored
    kGiftBag,         // opens, unless it has opened already
    kChain,           // the chain breaks along its links
    kTargetMinusTwo,  // the shot target that takes two shots collected
    kTargetPlusTwo,   // the shot target that gives two shots collected, the bubble popped
    kLinked,          // its linked group pops
    kDrain,           // it pops and empties the meters
    kCover,           // its cover breaks
    kCloud,           // it pops
    kCharge,          // its charge flies to its meter
    kNothing,
};

// What a bubble does when an elf lands on it (a rescue target is freed first, as a blast frees it).
enum class Struck : std::uint8_t {
    kChain,     // the chain breaks and the bubble pops
    kCollects,  // a shot target: collected, then popped
    kJewel,     // hidden with the jewel burst, unscored
    kSpike,     // popped unscored; its pop shows the spikes
    kCover,     // its cover breaks
    kCloud,     // it pops
    kRock,      // its rock takes a hit; the bubble stays
    kPops,      // scored and popped
};

// What a blast does with a cell it reaches. The kind and the overlay each name a step; the earlier
// step wins, so the enum's order is the order in which the rule asks.
enum class Blasted : std::uint8_t {
    kUntouchable,  // skipped: the bubble stays and nothing is scheduled
    kSetsOff,      // a blast bubble: it goes off with its own blast
    kEffect,       // an effect of its own (shot targets, charge, clouds): the turn waits for its end
    kTraveller,    // not popped: it runs its own reaction
    kChain,        // the chain group is flagged, then as an effect cell
    kSweptAway,    // a row's sweep hides it and empties its cell; other blasts pop it
    kRock,         // the rock takes a hit; the bubble stays
    kLeftAlone,    // stays, nothing scheduled, though the blast reached it
    kLeaf,         // handed to the leaf handling
    kPops,         // scored and popped, its cell emptied at once
};

// The blast a blast bubble sets off.
enum class SpecialBlast : std::uint8_t { kNone, kBomb, kRow, kColumn, kSmall };

// A looping frame animation, prefix1.png .. prefixN.png.
struct LoopFrames {
    const char* prefix;
    int frames;
    float delay;
    int startRange;  // a bubble's random start frame is drawn from 0 .. startRange - 1, modulo the frames
};

struct KindTraits {
    // --- what the kind is -----------------------------------------------------------------------
    std::int8_t colourSlot = -1;           // plain colours: 0..5 in the order 1, 2, 3, 4, 70, 71
    bool variantColour = false;            // fixed bubbles with pictures of their own
    bool special = false;                  // what isSpecialBubbleAt answers
    CoverPiece cover = CoverPiece::kNone;  // covered kinds
    std::int8_t counter = -1;              // counters: their index 0..5
    std::int8_t cannon = -1;               // cannons: their index 0..5
    bool gear = false;
    bool boosterBall = false;  // the wild ball and the colour booster balls, spent where they land
    bool elvesCode = false;    // as a level code: the level has elves
    bool lock = false;         // overlays
    bool chain = false;        // overlays
    bool ghost = false;        // overlays: the ghost of a two-state overlay

    // --- the searches ---------------------------------------------------------------------------
    bool groupRefused = false;   // the group search never takes it
    bool stopsFill = false;      // overlays: the bubble joins its group but the fill stops there
    bool colourRefused = false;  // the shooter's colour choice neither counts it nor grows through it
    bool elfRefused = false;     // no elf lands on it

    // --- reactions ------------------------------------------------------------------------------
    NextToShot nextToShot = NextToShot::kNothing;
    HitFlag hitFlag = HitFlag::kNone;  // raised with the nextToShot rule
    SetOff setOff = SetOff::kNothing;
    Struck struck = Struck::kPops;
    Blasted blasted = Blasted::kPops;
    SpecialBlast setsOffBlast = SpecialBlast::kNone;
    bool giftBag = false;      // a blast that reaches it stretches the turn for the bag's opening
    bool freesTarget = false;  // overlays: a blast sends the rescue target to the goal first

    // --- looks ----------------------------------------------------------------------------------
    FrameRule frame = FrameRule::kNone;
    const char* frameName = nullptr;  // kFixed
    std::int16_t frameNumber = 0;     // kNumbered: the picture's number, 0 for the row's own number
    PictureTurn turn = PictureTurn::kNone;
    const LoopFrames* loop = nullptr;  // the loop a new bubble of the kind runs
    bool idle = false;                 // getIdleAnimationByType gives the loop from its first frame

    bool isCounter() const { return counter >= 0; }
    bool isCannon() const { return cannon >= 0; }
    bool isCovered() const { return cover != CoverPiece::kNone; }
    float turnDegrees() const {
        return turn == PictureTurn::kRight ? kTurnDegrees : turn == PictureTurn::kLeft ? -kTurnDegrees : 0;
    }
    // The number of a kNumbered picture for the row of this number.
    int pictureNumber(BubbleType number) const { return frameNumber != 0 ? frameNumber : number; }
};

const KindTraits& traitsOf(BubbleType kind);
const KindTraits& overlayTraitsOf(BubbleType overlay);

// --- kinds ---------------------------------------------------------------------------------------
bool isPlainColour(BubbleType kind);
// The slot 0..5 of a plain colour, -1 for other kinds; and the colour of a slot (0 outside 0..5).
int colourSlotOf(BubbleType kind);
BubbleType plainColourOfSlot(int slot);
bool isGearKind(BubbleType kind);
bool isVariantColourKind(BubbleType kind);

// --- overlays ------------------------------------------------------------------------------------
bool isLockOverlay(BubbleType overlay);
bool isChainOverlay(BubbleType overlay);

// --- bubbles (all false for no bubble) -------------------------------------------------------------
// Cannons.
bool isUnmatchableBubble(const Bubble* bubble);
bool isCounterBubble(const Bubble* bubble);
bool isCoveredBubble(const Bubble* bubble);
bool isVariantColourBubble(const Bubble* bubble);
bool isGhostOverlay(const Bubble* bubble);
bool isSolidOverlay(const Bubble* bubble);

// --- blasts --------------------------------------------------------------------------------------
struct BlastCell {
    Blasted step = Blasted::kPops;
    bool freesTarget = false;
    bool giftBag = false;
};
// What every blast does with a cell of this kind and overlay; a row's sweep (rowSweep) is the one
// blast that sweeps the yellow booster ball away.
BlastCell classifyBlastCell(BubbleType kind, BubbleType overlay, bool rowSweep);
// Whether a blast touches the bubble at all (false for none).
bool canBlastBubble(const Bubble* bubble);

// --- reactions -----------------------------------------------------------------------------------
struct NeighbourRule {
    NextToShot reaction = NextToShot::kNothing;
    HitFlag flag = HitFlag::kNone;
    bool takesShot = false;  // the landed shot pops with the reaction
};
// The rule for a bubble of this kind and overlay next to the landing cell.
NeighbourRule neighbourRule(BubbleType kind, BubbleType overlay);
// The reaction of a bubble set off after a blast's delay.
SetOff setOffRule(BubbleType kind, BubbleType overlay);
// The reaction of a bubble an elf lands on.
Struck struckRule(BubbleType kind, BubbleType overlay);

// --- the searches --------------------------------------------------------------------------------
// Whether a bubble of this kind and overlay can join a colour group, and whether the fill goes on
// through it (a bubble under a fill-stopping overlay joins but stops it).
bool canJoinGroup(BubbleType kind, BubbleType overlay);
bool stopsGroupFill(BubbleType overlay);
// Whether the shooter's colour choice leaves the bubble out.
bool isRefusedForColour(const Bubble* bubble);

}  // namespace qb
