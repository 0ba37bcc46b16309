// The rows of the kind table. Each row names one kind number; a kind, or a fact about one, is added
// by adding or changing its row, never by a range test elsewhere.
#include "board/kind_table.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "board/bubble.h"

namespace qb {

namespace {

// Pairs a kind or overlay number with its facts in a sparse list that is easy to edit. At compile
// time the two lists are checked for repeated or negative numbers and spread into arrays indexed
// by number, so a lookup at run time is one bounds test and one array read. The queries further
// down read a single flag, or take the kind's row and the overlay's row and let the earlier enum
// value win. Reordering those enums, or changing a default away from the last value, therefore
// changes which rule applies.
struct Row {
    BubbleType number;
    KindTraits traits;
};

// The loops live at namespace scope because rows store their addresses in KindTraits::loop, and a
// constexpr table can only hold pointers to objects of static storage.
constexpr LoopFrames kBombLoop{"ani_unhea_Illinois", 7, 0.08f, 7};
constexpr LoopFrames kRowBlastLoop{"rou_laugh_south", 7, 0.1f, 7};
// A start drawn from 0..18 and taken modulo 5 frames lands on frames 0 to 3 four times in 19 each,
// and on frame 4 three times in 19.
constexpr LoopFrames kColumnBlastLoop{"ada_egg_comparative", 5, 0.15f, 19};
constexpr LoopFrames kSmallBlastLoop{"far_avoid_second", 5, 0.15f, 5};
constexpr LoopFrames kCloudLoop{"cli_equiv_Sorting", 12, 0.13f, 12};

// --- families ------------------------------------------------------------------------------------

constexpr KindTraits blasted(Blasted step, KindTraits t = {}) {
    // Each helper takes the traits by value, changes its own fields and hands the copy on, so
    // calls nest freely. Where two helpers set the same field, the outer one wins.
    t.blasted = step;
    return t;
}

// Leaves frameNumber alone. At its default 0 the picture takes the row's own number, so kind 12
// shows picture 12, while a row that sets frameNumber shows that picture instead.
constexpr KindTraits numbered(KindTraits t) {
    t.frame = FrameRule::kNumbered;
    return t;
}

// Only the pointer is kept, so name has to outlive the table. The rows pass string literals or
// kBlankFrame, which do.
constexpr KindTraits fixedFrame(const char* name, KindTraits t = {}) {
    t.frame = FrameRule::kFixed;
    t.frameName = name;
    return t;
}

// Kinds that the group search and the colour choice both leave out.
constexpr KindTraits refused(KindTraits t) {
    // The two flags are read apart, groupRefused by canJoinGroup and colourRefused by
    // isRefusedForColour, so a kind that sets just one would stay visible to the other search.
    t.groupRefused = true;
    t.colourRefused = true;
    return t;
}

// The slot also feeds slotColours, which turns it back into this row's number, so it must lie in
// 0..5 and belong to one row only. The cast is needed because braces reject narrowing an int.
constexpr KindTraits plainColour(int slot) {
    return numbered({.colourSlot = static_cast<std::int8_t>(slot)});
}

// kUntouchable is the first Blasted value, so no overlay can change the outcome: blasts skip these
// bubbles whatever lies over them.
constexpr KindTraits variantColour(PictureTurn turn = PictureTurn::kNone) {
    return numbered(blasted(Blasted::kUntouchable, {.variantColour = true, .turn = turn}));
}

// Sets the level-code flag and nothing else, so as bubbles 42..44 behave like the other variant
// colours.
constexpr KindTraits bringsElves(KindTraits t) {
    t.elvesCode = true;
    return t;
}

// The blasts: they go off next to a landing and run their loop.
constexpr KindTraits blast(SpecialBlast kind, const LoopFrames* loop, KindTraits look) {
    // The look is passed in first and the blast fields are written over it, so it should bring
    // only the picture. kSetsOff and kBlast lead the NextToShot and SetOff orders and beat any
    // overlay there. In Blasted, kUntouchable comes earlier, so a bomb under lock overlay 17 is
    // skipped by another blast.
    look.special = true;
    look.elfRefused = true;
    look.nextToShot = NextToShot::kSetsOff;
    look.setOff = SetOff::kBlast;
    look.loop = loop;
    look.idle = true;
    look.blasted = Blasted::kSetsOff;
    look.setsOffBlast = kind;
    return look;
}

constexpr KindTraits covered(CoverPiece cover) {
    // All covered kinds share one picture, and the cover field tells the two pairs apart. Kinds 73
    // and 74 get identical traits, as do 77 and 78. They are not refused, so they can still join a
    // colour group.
    return fixedFrame("bra_hand_Approximate.png", {.special = true,
                                                   .cover = cover,
                                                   .nextToShot = NextToShot::kCover,
                                                   .hitFlag = HitFlag::kCover,
                                                   .setOff = SetOff::kCover,
                                                   .struck = Struck::kCover,
                                                   .blasted = Blasted::kTraveller});
}

constexpr KindTraits cannon(int index) {
    // Names no blast step, so the default kPops holds and a blast pops a cannon that has no
    // overlay with an earlier step. The index is the kind's number less 79, so 82 has index 3.
    KindTraits t = refused({.cannon = static_cast<std::int8_t>(index), .elfRefused = true});
    return fixedFrame("ene_twice_rainy.png", t);
}

constexpr KindTraits counter(int index) {
    // The index is the kind's number less 125, so 128 has index 3. elfRefused stays false, unlike
    // for cannons, so a counter does not turn an elf away by its kind.
    return numbered(refused({.counter = static_cast<std::int8_t>(index)}));
}

constexpr KindTraits giftBag() {
    // The setOff rule and the giftBag flag serve different moments: classifyBlastCell copies the
    // flag out when the blast reaches the cell, and setOffRule names the opening once the delay
    // has run. A bag needs both.
    KindTraits t = blasted(Blasted::kTraveller, refused({.elfRefused = true, .setOff = SetOff::kGiftBag}));
    t.giftBag = true;
    return fixedFrame("mex_HTTP_her.png", t);
}

constexpr KindTraits gear() {
    // With kUntouchable no blast reaches a gear, and setOff keeps its default because nothing
    // would set it off that way.
    return fixedFrame("sin_proje_noisygear_1.png", blasted(Blasted::kUntouchable, refused({.gear = true})));
}

// Overlays that lock a bubble: it joins no group and takes no elf.
constexpr KindTraits lockOverlay(int picture, PictureTurn turn = PictureTurn::kNone) {
    // The picture is passed in because turned variants borrow another row's: overlays 17, 18 and
    // 19 all draw picture 17, unturned, turned right and turned left. kUntouchable beats every
    // step a kind can name, so the lock shields whatever is under it from blasts.
    return refused({.lock = true,
                    .elfRefused = true,
                    .blasted = Blasted::kUntouchable,
                    .frame = FrameRule::kNumbered,
                    .frameNumber = static_cast<std::int16_t>(picture),
                    .turn = turn});
}

// Chains: the chained bubble joins its colour group, but the group does not grow through it.
constexpr KindTraits chainOverlay(int picture, PictureTurn turn = PictureTurn::kNone) {
    // How far the chain overrides the kind depends on each enum's order. For a jewel under overlay
    // 20, an elf's landing gives kChain, first in Struck. A blast gives kTraveller, which precedes
    // Blasted::kChain, and then SetOff::kJewel, which precedes SetOff::kChain.
    return {.chain = true,
            .stopsFill = true,
            .setOff = SetOff::kChain,
            .struck = Struck::kChain,
            .blasted = Blasted::kChain,
            .frame = FrameRule::kNumbered,
            .frameNumber = static_cast<std::int16_t>(picture),
            .turn = turn};
}

// All reactions stay at their defaults, the last value of each enum, so the kind beneath decides
// them alone.
constexpr KindTraits elfRefusedOverlay() { return {.elfRefused = true}; }

// --- bubble kinds --------------------------------------------------------------------------------

constexpr Row kKindRows[] = {
    {kKindNone, fixedFrame(kBlankFrame)},
    // Plain colours.
    {kKindBlue, plainColour(0)},
    {kKindRed, plainColour(1)},
    {kKindYellow, plainColour(2)},
    {kKindGreen, plainColour(3)},
    {kKindPurple, plainColour(4)},
    {kKindCyan, plainColour(5)},
    // Blasts.
    {kKindBomb, blast(SpecialBlast::kBomb, &kBombLoop, numbered({}))},
    {kKindRowBlast, blast(SpecialBlast::kRow, &kRowBlastLoop, numbered({}))},
    {kKindColumnBlast, blast(SpecialBlast::kColumn, &kColumnBlastLoop, numbered({}))},
    {kKindSmallBlast, blast(SpecialBlast::kSmall, &kSmallBlastLoop, fixedFrame("opa_rule_splitter.png"))},
    {10, fixedFrame("dau_trous_compete.png", {.elfRefused = true})},
    // The neutral bubble, the fixed specials and the jewel.
    {kKindNeutral,
     numbered(blasted(Blasted::kLeftAlone, refused({.elfRefused = true, .nextToShot = NextToShot::kInert})))},
    {12, numbered(blasted(Blasted::kUntouchable, refused({.special = true,
                                                          .elfRefused = true,
                                                          .nextToShot = NextToShot::kTakesShot,
                                                          .hitFlag = HitFlag::kKind12})))},
    {kKindJewel, numbered(blasted(Blasted::kTraveller, refused({.nextToShot = NextToShot::kInert,
                                                                .setOff = SetOff::kJewel,
                                                                .struck = Struck::kJewel})))},
    {kKindLinked, numbered(blasted(Blasted::kTraveller, {.special = true,
                                                         .elfRefused = true,
                                                         .nextToShot = NextToShot::kLinked,
                                                         .hitFlag = HitFlag::kLinked,
                                                         .setOff = SetOff::kLinked}))},
    // Fixed bubbles with pictures of their own; as level codes 42..44 they bring elves.
    {23, variantColour()},
    {24, variantColour()},
    {30, variantColour(PictureTurn::kRight)},
    {31, variantColour(PictureTurn::kLeft)},
    {34, variantColour(PictureTurn::kRight)},
    {35, variantColour(PictureTurn::kLeft)},
    {42, bringsElves(variantColour())},
    {43, bringsElves(variantColour(PictureTurn::kRight))},
    {44, bringsElves(variantColour(PictureTurn::kLeft))},
    // Clouds and their kin.
    {kKindCloud, numbered({.special = true,
                           .nextToShot = NextToShot::kCloud,
                           .hitFlag = HitFlag::kCloud,
                           .setOff = SetOff::kCloud,
                           .struck = Struck::kCloud,
                           .blasted = Blasted::kEffect,
                           .loop = &kCloudLoop})},
    {kKindMeterDrain, numbered(blasted(Blasted::kTraveller, {.special = true,
                                                             .elfRefused = true,
                                                             .nextToShot = NextToShot::kDrain,
                                                             .hitFlag = HitFlag::kDrain,
                                                             .setOff = SetOff::kDrain}))},
    // Gift bags.
    {66, giftBag()},
    {67, giftBag()},
    {68, giftBag()},
    {69, giftBag()},
    // Covered bubbles.
    {73, covered(CoverPiece::kCover74)},
    {74, covered(CoverPiece::kCover74)},
    {77, covered(CoverPiece::kCover78)},
    {78, covered(CoverPiece::kCover78)},
    // Cannons.
    {79, cannon(0)},
    {80, cannon(1)},
    {81, cannon(2)},
    {82, cannon(3)},
    {83, cannon(4)},
    {84, cannon(5)},
    // Two-state bubbles.
    {85, numbered(refused({.special = true,
                           .nextToShot = NextToShot::kTakesShot,
                           .hitFlag = HitFlag::kSpike,
                           .setOff = SetOff::kSpike,
                           .struck = Struck::kSpike,
                           .blasted = Blasted::kTraveller}))},
    {86,
     numbered(refused({.setOff = SetOff::kSpike, .struck = Struck::kSpike, .blasted = Blasted::kTraveller}))},
    {kKindRescueHolder, fixedFrame(kBlankFrame)},
    // The wild ball and the colour booster balls.
    {kKindWildBall, fixedFrame("mix_opera_in_place.png", {.boosterBall = true})},
    {106, {.boosterBall = true}},
    {107, {.boosterBall = true}},
    {108, fixedFrame("opa_rule_splitter.png", {.boosterBall = true, .blasted = Blasted::kSweptAway})},
    {109, {.boosterBall = true}},
    // Leaves.
    {kKindLeaf, fixedFrame("exc_Match_guess.png", refused({.special = true,
                                                           .elfRefused = true,
                                                           .nextToShot = NextToShot::kLeaf,
                                                           .blasted = Blasted::kLeaf}))},
    // Counters.
    {125, counter(0)},
    {126, counter(1)},
    {127, counter(2)},
    {128, counter(3)},
    {129, counter(4)},
    {130, counter(5)},
    // Gears.
    {kKindGear135, gear()},
    {kKindGear136, gear()},
};

// --- overlay kinds -------------------------------------------------------------------------------

constexpr Row kOverlayRows[] = {
    // Overlays under which a bubble joins its group but the fill stops.
    {5, {.stopsFill = true}},
    {6, {.stopsFill = true}},
    {7, {.stopsFill = true}},
    {30, {.stopsFill = true}},
    {31, {.stopsFill = true}},
    {32, {.stopsFill = true}},
    {33, {.stopsFill = true}},
    {34, {.stopsFill = true}},
    {35, {.stopsFill = true}},
    // Shot targets.
    {kOverlayShotTargetMinusTwo,
     {.elfRefused = true, .setOff = SetOff::kTargetMinusTwo, .blasted = Blasted::kEffect}},
    {kOverlayShotTargetPlusTwo,
     {.setOff = SetOff::kTargetPlusTwo, .struck = Struck::kCollects, .blasted = Blasted::kEffect}},
    // Locks.
    {17, lockOverlay(17)},
    {18, lockOverlay(17, PictureTurn::kRight)},
    {19, lockOverlay(17, PictureTurn::kLeft)},
    {36, lockOverlay(36)},
    {37, lockOverlay(17, PictureTurn::kRight)},
    {38, lockOverlay(17, PictureTurn::kLeft)},
    {39, lockOverlay(39)},
    {40, lockOverlay(17, PictureTurn::kRight)},
    {41, lockOverlay(17, PictureTurn::kLeft)},
    // Chains.
    {20, chainOverlay(20)},
    {21, chainOverlay(20, PictureTurn::kRight)},
    {22, chainOverlay(20, PictureTurn::kLeft)},
    {45, chainOverlay(18)},
    {46, chainOverlay(18, PictureTurn::kRight)},
    {47, chainOverlay(18, PictureTurn::kLeft)},
    {48, chainOverlay(19)},
    {49, chainOverlay(19, PictureTurn::kRight)},
    {50, chainOverlay(19, PictureTurn::kLeft)},
    // Elves and the overlays next to them.
    {kOverlayElves, elfRefusedOverlay()},
    {43, elfRefusedOverlay()},
    {44, elfRefusedOverlay()},
    {kOverlayMeterCharge, {.elfRefused = true, .setOff = SetOff::kCharge, .blasted = Blasted::kEffect}},
    {kOverlayRescueTarget, {.freesTarget = true}},
    // Cages and the leaf cover.
    {kOverlayCageClosed, blasted(Blasted::kUntouchable, refused({.elfRefused = true}))},
    {kOverlayCageOpen, elfRefusedOverlay()},
    {kOverlayLeafCover, blasted(Blasted::kLeaf, refused({.elfRefused = true}))},
    {kOverlayRock, refused({.nextToShot = NextToShot::kRock,
                            .hitFlag = HitFlag::kRock,
                            .struck = Struck::kRock,
                            .blasted = Blasted::kRock})},
    // Two-state overlays, dice and lanterns.
    {kOverlayToggleSolid, elfRefusedOverlay()},
    {kOverlayToggleGhost, blasted(Blasted::kUntouchable, refused({.ghost = true, .elfRefused = true}))},
    {kOverlayDice, {.elfRefused = true, .nextToShot = NextToShot::kDice}},
    {kOverlayLantern, elfRefusedOverlay()},
    {891, elfRefusedOverlay()},
};

// --- dense tables --------------------------------------------------------------------------------

template <std::size_t N>
constexpr std::size_t tableSize(const Row (&rows)[N]) {
    // The size follows the highest number and not the count of rows: overlay 891 alone makes that
    // table at least 892 entries long. Negative numbers are passed over here and rejected by
    // eachNumberOnce.
    BubbleType highest = 0;
    for (const Row& r : rows) highest = r.number > highest ? r.number : highest;
    return static_cast<std::size_t>(highest) + 1;
}

// Guards what dense relies on. With two rows for one number the later would silently replace the
// earlier, and a negative number would become a huge index. The pairwise comparison is used only
// in static assertions, so it costs nothing at run time.
template <std::size_t N>
constexpr bool eachNumberOnce(const Row (&rows)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (rows[i].number < 0) return false;
        for (std::size_t j = i + 1; j < N; ++j)
            if (rows[i].number == rows[j].number) return false;
    }
    return true;
}

template <std::size_t Size, std::size_t N>
constexpr std::array<KindTraits, Size> dense(const Row (&rows)[N]) {
    // The empty braces give each entry the KindTraits defaults, so numbers between rows read the
    // same as kDefault.
    std::array<KindTraits, Size> table{};
    for (const Row& r : rows) table[static_cast<std::size_t>(r.number)] = r.traits;
    return table;
}

// These assertions stand before the tables are built, so that a bad row is reported here by name.
// They check each list by itself, since a kind and an overlay may share a number: kind 43 is a
// variant colour, overlay 43 merely refuses elves.
static_assert(eachNumberOnce(kKindRows), "a kind has two rows");
static_assert(eachNumberOnce(kOverlayRows), "an overlay has two rows");

// Sized from the very list it is filled from, so a new row with a higher number enlarges the table
// by itself. Being constexpr, it is ready before any start-up code can ask for it.
constexpr auto kKinds = dense<tableSize(kKindRows)>(kKindRows);
constexpr auto kOverlays = dense<tableSize(kOverlayRows)>(kOverlayRows);
// Has a fixed address so that rowOf can return a reference to it.
constexpr KindTraits kDefault{};

// Numbers below zero or past the end give kDefault, so callers need no range check. The reference
// points into constant static data and stays valid for the whole run.
template <std::size_t Size>
const KindTraits& rowOf(const std::array<KindTraits, Size>& table, BubbleType number) {
    return number >= 0 && static_cast<std::size_t>(number) < Size ? table[static_cast<std::size_t>(number)]
                                                                  : kDefault;
}

// Inverts the colourSlot column, so the slot order is stated once, in the rows. A slot that no row
// named would be left at 0.
constexpr std::array<BubbleType, 6> slotColours() {
    std::array<BubbleType, 6> colours{};
    for (const Row& r : kKindRows)
        if (r.traits.colourSlot >= 0) colours[static_cast<std::size_t>(r.traits.colourSlot)] = r.number;
    return colours;
}

constexpr auto kSlotColours = slotColours();

}  // namespace

// Kinds and overlays have the same C++ type, so the compiler cannot catch an overlay number passed
// here. It would simply read an unrelated row.
const KindTraits& traitsOf(BubbleType kind) { return rowOf(kKinds, kind); }

const KindTraits& overlayTraitsOf(BubbleType overlay) { return rowOf(kOverlays, overlay); }

bool isPlainColour(BubbleType kind) { return traitsOf(kind).colourSlot >= 0; }

int colourSlotOf(BubbleType kind) { return traitsOf(kind).colourSlot; }

// Takes any int, so the result of colourSlotOf can be passed straight in: a plain colour comes
// back as itself, and the -1 of another kind gives kKindNone.
BubbleType plainColourOfSlot(int slot) {
    return slot >= 0 && slot < static_cast<int>(kSlotColours.size())
               ? kSlotColours[static_cast<std::size_t>(slot)]
               : kKindNone;
}

bool isGearKind(BubbleType kind) { return traitsOf(kind).gear; }

bool isVariantColourKind(BubbleType kind) { return traitsOf(kind).variantColour; }

bool isLockOverlay(BubbleType overlay) { return overlayTraitsOf(overlay).lock; }

bool isChainOverlay(BubbleType overlay) { return overlayTraitsOf(overlay).chain; }

// True for cannons alone. Counters, gears and locked bubbles are also kept out of groups but
// answer false here; canJoinGroup is the test that covers them.
bool isUnmatchableBubble(const Bubble* bubble) { return bubble && traitsOf(bubble->getType()).isCannon(); }

bool isCounterBubble(const Bubble* bubble) { return bubble && traitsOf(bubble->getType()).isCounter(); }

bool isCoveredBubble(const Bubble* bubble) { return bubble && traitsOf(bubble->getType()).isCovered(); }

bool isVariantColourBubble(const Bubble* bubble) { return bubble && isVariantColourKind(bubble->getType()); }

bool isGhostOverlay(const Bubble* bubble) {
    return bubble && overlayTraitsOf(bubble->getOverlayType()).ghost;
}

// Not the exact opposite of isGhostOverlay, as both are false for a null bubble. Any overlay that
// is not a ghost counts as solid, including a number without a row, and not just
// kOverlayToggleSolid.
bool isSolidOverlay(const Bubble* bubble) {
    return bubble && !overlayTraitsOf(bubble->getOverlayType()).ghost;
}

BlastCell classifyBlastCell(BubbleType kind, BubbleType overlay, bool rowSweep) {
    const KindTraits& k = traitsOf(kind);
    const KindTraits& o = overlayTraitsOf(overlay);
    // The step is contested between the two rows, but freesTarget comes from the overlay alone and
    // giftBag from the kind alone. Both therefore survive when the other row's step wins.
    BlastCell cell{std::min(k.blasted, o.blasted), o.freesTarget, k.giftBag};
    // Kind 108 with no special overlay yields kSweptAway, the earlier of that and kPops. A row's
    // sweep keeps it, and other blasts turn it into an ordinary pop.
    if (cell.step == Blasted::kSweptAway && !rowSweep) cell.step = Blasted::kPops;
    // A cell the blast skips is not reached at all.
    if (cell.step == Blasted::kUntouchable) cell.freesTarget = cell.giftBag = false;
    return cell;
}

NeighbourRule neighbourRule(BubbleType kind, BubbleType overlay) {
    const KindTraits& k = traitsOf(kind);
    const KindTraits& o = overlayTraitsOf(overlay);
    // Takes the winning row whole, so the reaction keeps its own flag; choosing the flag by a
    // separate minimum would let kNone win. A neutral bubble under a rock gives kRock with its
    // flag, as kRock precedes kInert. Under dice it gives kInert, which precedes kDice, and
    // nothing happens.
    const KindTraits& won = k.nextToShot <= o.nextToShot ? k : o;
    NeighbourRule rule{won.nextToShot, won.hitFlag, false};
    // Judges the winning reaction, so an overlay that outranks the kind also decides whether the
    // shot pops. A new NextToShot value leaves the shot in place unless it is listed here.
    switch (rule.reaction) {
        case NextToShot::kTakesShot:
        case NextToShot::kLinked:
        case NextToShot::kDrain:
        case NextToShot::kLeaf:
            rule.takesShot = true;
            break;
        default:
            break;
    }
    return rule;
}

// kNothing is last, so it results only when neither row names a reaction: a blue bubble under the
// meter charge gives kCharge, the same bubble without an overlay kNothing.
SetOff setOffRule(BubbleType kind, BubbleType overlay) {
    return std::min(traitsOf(kind).setOff, overlayTraitsOf(overlay).setOff);
}

// Falls back to kPops when neither row says otherwise. It does not consult elfRefused, so whether
// an elf may land there has to be settled beforehand.
Struck struckRule(BubbleType kind, BubbleType overlay) {
    return std::min(traitsOf(kind).struck, overlayTraitsOf(overlay).struck);
}

// Passing false for rowSweep does not matter, since that only turns kSweptAway into kPops. True
// does not mean the bubble goes: a neutral bubble gives kLeftAlone and counts as reached, though
// it stays.
bool canBlastBubble(const Bubble* bubble) {
    return bubble && classifyBlastCell(bubble->getType(), bubble->getOverlayType(), false).step !=
                         Blasted::kUntouchable;
}

// Either row can refuse. Colours are not compared here, and a chained bubble passes, because
// chains limit the fill through stopsGroupFill instead.
bool canJoinGroup(BubbleType kind, BubbleType overlay) {
    return !traitsOf(kind).groupRefused && !overlayTraitsOf(overlay).groupRefused;
}

// Needs only the overlay, as no kind row sets stopsFill.
bool stopsGroupFill(BubbleType overlay) { return overlayTraitsOf(overlay).stopsFill; }

// A null bubble gives false, which reads as not refused, so callers must rule out an empty cell
// themselves.
bool isRefusedForColour(const Bubble* bubble) {
    return bubble && (traitsOf(bubble->getType()).colourRefused ||
                      overlayTraitsOf(bubble->getOverlayType()).colourRefused);
}

}  // namespace qb
