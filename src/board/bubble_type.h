#pragma once

namespace qb {

// The kind of a bubble, used alike for a bubble's main kind, its overlay kind and the codes of the
// level table. A plain int: the kinds are numbers shared with the level data.
using BubbleType = int;

// Kinds that several parts of the board name.
enum BubbleKind : BubbleType {
    kKindNone = 0,
    kKindBlue = 1,
    kKindRed = 2,
    kKindYellow = 3,
    kKindGreen = 4,
    kKindBomb = 6,
    kKindRowBlast = 7,
    kKindColumnBlast = 8,
    kKindSmallBlast = 9,
    kKindNeutral = 11,
    kKindJewel = 13,
    kKindLinked = 14,
    kKindCloud = 64,
    kKindMeterDrain = 65,
    kKindPurple = 70,
    kKindCyan = 71,
    kKindRescueHolder = 88,
    kKindWildBall = 105,
    kKindLeaf = 116,
    kKindGear135 = 135,
    kKindGear136 = 136,
};

// Overlay kinds that set-up gives.
enum OverlayKind : BubbleType {
    kOverlayShotTargetMinusTwo = 15,
    kOverlayShotTargetPlusTwo = 16,
    kOverlayElves = 42,
    kOverlayRescueTarget = 52,
    kOverlayMeterCharge = 63,
    kOverlayCageClosed = 87,
    kOverlayCageOpen = 88,
    kOverlayLeafCover = 89,
    kOverlayRock = 124,
    kOverlayToggleSolid = 131,
    kOverlayToggleGhost = 132,
    kOverlayDice = 133,
    kOverlayLantern = 134,
    kOverlayTicketMagicPair = 1000,
    kOverlayTicketMerge = 1001,
    kOverlayTicketWishWheel = 1002,
    kOverlayTicketTreasureExpress = 1003,
};

// What each kind is and does: board/kind_table.h.

}  // namespace qb
