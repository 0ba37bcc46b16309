// The kind table: which kinds and overlays carry each fact, the indices of counters and cannons, the
// searches' refusals, the reactions and the pictures.
#include "board/kind_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "board/bubble.h"
#include "eng/base/ref.h"
#include "harness.h"

namespace {

using qb::BubbleType;
using qb::KindTraits;

// Every number of a table with rows, and a margin past the last one.
constexpr BubbleType kKindSweep = 300;
// Overlay numbers run much higher than kinds: the sweep has to pass 891, the highest overlay
// expected below, and the ticket overlays from 1000 on, so that a fact set on one of those by
// mistake shows up as an extra number.
constexpr BubbleType kOverlaySweep = 1100;

// Asks the fact of each number below end and returns those that hold it. Comparing the whole set
// catches a number that gained a fact as well as one that lost it. The lookup comes in as a
// function, so the kind table and the overlay table share this sweep.
std::set<BubbleType> numbersWhere(const std::function<const KindTraits&(BubbleType)>& table, BubbleType end,
                                  const std::function<bool(const KindTraits&)>& fact) {
    std::set<BubbleType> numbers;
    // Starting at -5 also sends negative numbers through the lookup, which has to answer them
    // without a row. The end is left out, so the kind sweep stops at 299.
    for (BubbleType n = -5; n < end; ++n)
        if (fact(table(n))) numbers.insert(n);
    return numbers;
}

// Both ends are included. The extra set is taken by value and returned enlarged, so calls nest
// into unions: range(79, 84, range(125, 130, {11})) holds 79 to 84, 125 to 130 and 11.
std::set<BubbleType> range(BubbleType first, BubbleType last, std::set<BubbleType> more = {}) {
    for (BubbleType n = first; n <= last; ++n) more.insert(n);
    return more;
}

// One fact with the complete set of numbers that may carry it; the name only labels a failure.
struct Column {
    const char* name;
    std::function<bool(const KindTraits&)> fact;
    std::set<BubbleType> numbers;
};

// A new kind, or a fact added to an existing one, has to be entered in the matching set here,
// because a set that differs by a single number fails.
TEST(KindTable, EachKindColumnHoldsExactlyItsKinds) {
    // The group search and the colour choice refuse the same 24 kinds, so they share one set. The
    // elves' refusals are a different set: they add 6 to 10, 14 and 65, and leave out 13, 85, 86,
    // the counters and the gears.
    const std::set<BubbleType> searchRefused =
        range(79, 84, range(125, 130, {11, 12, 13, 66, 67, 68, 69, 85, 86, 116, 135, 136}));
    // A colour slot counts from 0, so the test for having one is >= 0: kind 1 holds slot 0 and
    // would be lost with a plain truth test.
    const Column columns[] = {
        {"plain colour", [](const KindTraits& t) { return t.colourSlot >= 0; }, {1, 2, 3, 4, 70, 71}},
        {"variant colour",
         [](const KindTraits& t) { return t.variantColour; },
         {23, 24, 30, 31, 34, 35, 42, 43, 44}},
        {"special",
         [](const KindTraits& t) { return t.special; },
         {6, 7, 8, 9, 12, 14, 64, 65, 73, 74, 77, 78, 85, 116}},
        {"covered", [](const KindTraits& t) { return t.isCovered(); }, {73, 74, 77, 78}},
        {"counter", [](const KindTraits& t) { return t.isCounter(); }, range(125, 130)},
        {"cannon", [](const KindTraits& t) { return t.isCannon(); }, range(79, 84)},
        {"gear", [](const KindTraits& t) { return t.gear; }, {135, 136}},
        {"booster ball", [](const KindTraits& t) { return t.boosterBall; }, range(105, 109)},
        {"elves code", [](const KindTraits& t) { return t.elvesCode; }, {42, 43, 44}},
        {"group refused", [](const KindTraits& t) { return t.groupRefused; }, searchRefused},
        {"colour refused", [](const KindTraits& t) { return t.colourRefused; }, searchRefused},
        {"elf refused", [](const KindTraits& t) { return t.elfRefused; },
         range(6, 12, range(65, 69, range(79, 84, {14, 116})))},
        {"idle loop", [](const KindTraits& t) { return t.idle; }, {6, 7, 8, 9}},
        {"loop", [](const KindTraits& t) { return t.loop != nullptr; }, {6, 7, 8, 9, 64}},
        {"turned",
         [](const KindTraits& t) { return t.turn != qb::PictureTurn::kNone; },
         {30, 31, 34, 35, 43, 44}},
        // Overlay facts never sit on a kind row.
        {"lock, chain, ghost or fill stop",
         [](const KindTraits& t) { return t.lock || t.chain || t.ghost || t.stopsFill; },
         {}},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports each column that differs.
    for (const Column& c : columns)
        EXPECT_EQ(numbersWhere(qb::traitsOf, kKindSweep, c.fact), c.numbers) << c.name;
}

// Kinds and overlays are numbered separately, and the same number can mean different things: kind
// 6 is a blast bubble, while overlay 6 stops a group's fill. That is why the sweep here goes
// through overlayTraitsOf.
TEST(KindTable, EachOverlayColumnHoldsExactlyItsOverlays) {
    // These nine locks turn up again in the group, colour and elf refusals below, so a new lock
    // number belongs in all of those sets.
    const std::set<BubbleType> locks = range(36, 41, {17, 18, 19});
    // The locks plus 87, 89, 124 and 132. The chains, 20 to 22 and 45 to 50, must stay out, or a
    // chained bubble could no longer count towards its group.
    const std::set<BubbleType> searchRefused = range(36, 41, {17, 18, 19, 87, 89, 124, 132});
    const Column columns[] = {
        {"lock", [](const KindTraits& t) { return t.lock; }, locks},
        {"chain", [](const KindTraits& t) { return t.chain; }, range(45, 50, {20, 21, 22})},
        {"ghost", [](const KindTraits& t) { return t.ghost; }, {132}},
        // Chained bubbles join their group but stop its fill.
        {"fill stop", [](const KindTraits& t) { return t.stopsFill; },
         range(30, 35, range(45, 50, {5, 6, 7, 20, 21, 22}))},
        {"group refused", [](const KindTraits& t) { return t.groupRefused; }, searchRefused},
        {"colour refused", [](const KindTraits& t) { return t.colourRefused; }, searchRefused},
        {"elf refused", [](const KindTraits& t) { return t.elfRefused; },
         range(36, 44, range(131, 134, {15, 17, 18, 19, 63, 87, 88, 89, 891}))},
        // Kind facts never sit on an overlay row.
        {"kind facts",
         [](const KindTraits& t) {
             // One true term is enough to put an overlay in the set, which must stay empty. The
             // picture's turn is not among the terms because overlays do carry it: 18 is drawn
             // turned by 61 degrees.
             return t.colourSlot >= 0 || t.special || t.isCovered() || t.isCounter() || t.isCannon() ||
                    t.gear || t.boosterBall || t.elvesCode || t.loop != nullptr;
         },
         {}},
    };
    for (const Column& c : columns)
        EXPECT_EQ(numbersWhere(qb::overlayTraitsOf, kOverlaySweep, c.fact), c.numbers) << c.name;
}

// Counters and cannons are indexed by their distance from the first of their run, so 125 and 79
// both give 0, and 130 and 84 both give 5.
TEST(KindTable, CountersCannonsColoursAndCoversCarryTheirIndex) {
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(qb::traitsOf(125 + i).counter, i) << "counter " << 125 + i;
        EXPECT_EQ(qb::traitsOf(79 + i).cannon, i) << "cannon " << 79 + i;
    }
    // The slot is not the kind minus one throughout: slots 0 to 3 are kinds 1 to 4, but slot 4 is
    // kind 70 and slot 5 is kind 71. Both directions are checked, so the two lookups stay inverses
    // of each other.
    const BubbleType colours[6] = {1, 2, 3, 4, 70, 71};
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(qb::colourSlotOf(colours[slot]), slot);
        EXPECT_EQ(qb::plainColourOfSlot(slot), colours[slot]);
    }
    // Kind 5 has no slot and answers -1. That -1 can be passed back to plainColourOfSlot, which
    // gives kKindNone for it, as it does for 6, the first slot past the end.
    EXPECT_EQ(qb::colourSlotOf(5), -1);
    EXPECT_EQ(qb::plainColourOfSlot(6), qb::kKindNone);
    EXPECT_EQ(qb::plainColourOfSlot(-1), qb::kKindNone);
    // Two kinds share each cover piece, so the piece cannot be worked out from the kind's number
    // alone.
    for (BubbleType k : {73, 74}) EXPECT_EQ(qb::traitsOf(k).cover, qb::CoverPiece::kCover74) << k;
    for (BubbleType k : {77, 78}) EXPECT_EQ(qb::traitsOf(k).cover, qb::CoverPiece::kCover78) << k;
}

// The lookups must answer any number, since callers get a reference and have no null to test. The
// samples are a negative number, a gap between low kinds, a number past the kinds listed above and
// one far beyond.
TEST(KindTable, NumbersWithoutARowReadAsAPlainBubble) {
    for (BubbleType n : {-1, 5, 200, 100000}) {
        const KindTraits& t = qb::traitsOf(n);
        EXPECT_FALSE(t.special || t.groupRefused || t.colourRefused || t.elfRefused) << n;
        EXPECT_EQ(t.frame, qb::FrameRule::kNone) << n;
        EXPECT_EQ(t.nextToShot, qb::NextToShot::kNothing) << n;
        EXPECT_EQ(t.setOff, qb::SetOff::kNothing) << n;
        // The default for a struck bubble is to pop, unlike the other two dispatches, whose
        // default is to do nothing. Without it a bubble of an unlisted kind would stay on the
        // board when struck.
        EXPECT_EQ(t.struck, qb::Struck::kPops) << n;
    }
    // Ticket overlays and numbers past the overlay rows join groups and take elves.
    for (BubbleType n : {-1, 1000, 1003, 5000}) {
        EXPECT_TRUE(qb::canJoinGroup(qb::kKindRed, n)) << n;
        EXPECT_FALSE(qb::stopsGroupFill(n)) << n;
        EXPECT_FALSE(qb::overlayTraitsOf(n).elfRefused) << n;
    }
}

// One refusal is enough, from either side. Kind 2 is refused under lock 17, and kind 11 is refused
// even under chain 20, an overlay that lets kind 2 in.
TEST(KindTable, GroupSearchTakesAKindOnlyWhenNeitherItNorItsOverlayRefuses) {
    struct Case {
        BubbleType kind, overlay;
        bool joins;
    };
    // Overlays 5, 20 and 45 stop a fill and still let their bubble join. Joining a group and
    // passing the fill on to further neighbours are separate questions, asked through canJoinGroup
    // and stopsGroupFill.
    const Case cases[] = {
        {2, 0, true},   {10, 0, true},  {14, 0, true},  {64, 0, true},   {73, 0, true},   {11, 0, false},
        {13, 0, false}, {69, 0, false}, {84, 0, false}, {86, 0, false},  {130, 0, false}, {136, 0, false},
        {2, 20, true},  {2, 45, true},  {2, 88, true},  {2, 131, true},  {2, 5, true},    {2, 17, false},
        {2, 41, false}, {2, 87, false}, {2, 89, false}, {2, 124, false}, {2, 132, false}, {11, 20, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qb::canJoinGroup(c.kind, c.overlay), c.joins)
            << "kind " << c.kind << " overlay " << c.overlay;
}

// Unlike canJoinGroup, this check takes a bubble and not two numbers, so each case sets the kind
// and overlay on a real one.
TEST(KindTable, ColourChoiceRefusesByKindOrOverlayAndNeverReadsThroughNoBubble) {
    // Declared before the loop, the harness exists before the first bubble is created and outlives
    // the last one, whose RefPtr ends with its pass.
    qbtest::Harness harness;
    struct Case {
        BubbleType kind, overlay;
        bool refused;
    };
    // Overlays 42 and 131 refuse elves but not the colour choice, so these two cases fail if the
    // two refusals are ever merged.
    const Case cases[] = {
        {1, 0, false},  {10, 0, false}, {73, 0, false}, {2, 20, false}, {2, 131, false},
        {2, 42, false}, {12, 0, true},  {66, 0, true},  {79, 0, true},  {85, 0, true},
        {116, 0, true}, {125, 0, true}, {135, 0, true}, {2, 19, true},  {2, 36, true},
        {2, 87, true},  {2, 89, true},  {2, 124, true}, {2, 132, true},
    };
    for (const Case& c : cases) {
        eng::RefPtr<qb::Bubble> bubble(qb::Bubble::create());
        bubble->setType(c.kind);
        bubble->setOverlayType(c.overlay);
        EXPECT_EQ(qb::isRefusedForColour(bubble.get()), c.refused)
            << "kind " << c.kind << " overlay " << c.overlay;
    }
    // Null answers false, so false alone does not tell a caller that there is a bubble to read.
    EXPECT_FALSE(qb::isRefusedForColour(nullptr));
}

// The three dispatches each have their own order of rules, so one pair can be decided by its kind
// in one and by its overlay in another. Kind 13 under chain 20 is inert beside a shot and a jewel
// when set off, both from the kind, but a chain when struck, from the overlay.
TEST(KindTable, EachDispatchTakesTheFirstRuleOfTheKindAndTheOverlay) {
    using N = qb::NextToShot;
    using F = qb::HitFlag;
    using O = qb::SetOff;
    using S = qb::Struck;
    // Flag and takesShot are listed apart because neither follows from the other: kind 116 takes
    // the shot and raises no flag, while kind 73 raises its flag and leaves the shot alone.
    struct Case {
        BubbleType kind, overlay;
        N next;
        F flag;
        bool takesShot;
        O setOff;
        S struck;
    };
    // The mixed pairs at the end pin the order. Beside a shot, cover goes before rock (73 under
    // 124), rock before inert (11 under 124) and inert before dice (11 under 133). When struck,
    // chain goes before jewel (13 under 20) and jewel before rock (13 under 124). Moving a rule
    // changes one of these answers.
    const Case cases[] = {
        // Plain bubbles and glass react to nothing and pop when struck.
        {2, 0, N::kNothing, F::kNone, false, O::kNothing, S::kPops},
        {10, 0, N::kNothing, F::kNone, false, O::kNothing, S::kPops},
        // The blasts.
        {6, 0, N::kSetsOff, F::kNone, false, O::kBlast, S::kPops},
        {7, 0, N::kSetsOff, F::kNone, false, O::kBlast, S::kPops},
        {8, 0, N::kSetsOff, F::kNone, false, O::kBlast, S::kPops},
        {9, 0, N::kSetsOff, F::kNone, false, O::kBlast, S::kPops},
        // The shot-consuming kinds.
        {12, 0, N::kTakesShot, F::kKind12, true, O::kNothing, S::kPops},
        {85, 0, N::kTakesShot, F::kSpike, true, O::kSpike, S::kSpike},
        {14, 0, N::kLinked, F::kLinked, true, O::kLinked, S::kPops},
        {65, 0, N::kDrain, F::kDrain, true, O::kDrain, S::kPops},
        {116, 0, N::kLeaf, F::kNone, true, O::kNothing, S::kPops},
        // Obstacles.
        {73, 0, N::kCover, F::kCover, false, O::kCover, S::kCover},
        {78, 0, N::kCover, F::kCover, false, O::kCover, S::kCover},
        {64, 0, N::kCloud, F::kCloud, false, O::kCloud, S::kCloud},
        {2, 124, N::kRock, F::kRock, false, O::kNothing, S::kRock},
        {86, 0, N::kNothing, F::kNone, false, O::kSpike, S::kSpike},
        // Inert kinds stop the dispatch; the jewel reacts only when set off or struck.
        {11, 0, N::kInert, F::kNone, false, O::kNothing, S::kPops},
        {13, 0, N::kInert, F::kNone, false, O::kJewel, S::kJewel},
        // Overlays: dice, chains, shot targets and charges.
        {2, 133, N::kDice, F::kNone, false, O::kNothing, S::kPops},
        {2, 20, N::kNothing, F::kNone, false, O::kChain, S::kChain},
        {2, 50, N::kNothing, F::kNone, false, O::kChain, S::kChain},
        {2, 15, N::kNothing, F::kNone, false, O::kTargetMinusTwo, S::kPops},
        {2, 16, N::kNothing, F::kNone, false, O::kTargetPlusTwo, S::kCollects},
        {2, 63, N::kNothing, F::kNone, false, O::kCharge, S::kPops},
        {66, 0, N::kNothing, F::kNone, false, O::kGiftBag, S::kPops},
        {69, 0, N::kNothing, F::kNone, false, O::kGiftBag, S::kPops},
        // The first rule wins: a kind rule before a later overlay rule and the other way round.
        {73, 124, N::kCover, F::kCover, false, O::kCover, S::kCover},
        {11, 124, N::kRock, F::kRock, false, O::kNothing, S::kRock},
        {13, 124, N::kRock, F::kRock, false, O::kJewel, S::kJewel},
        {13, 20, N::kInert, F::kNone, false, O::kJewel, S::kChain},
        {11, 133, N::kInert, F::kNone, false, O::kNothing, S::kPops},
        {6, 20, N::kSetsOff, F::kNone, false, O::kBlast, S::kChain},
        {64, 16, N::kCloud, F::kCloud, false, O::kTargetPlusTwo, S::kCollects},
        {116, 124, N::kRock, F::kRock, false, O::kNothing, S::kRock},
    };
    for (const Case& c : cases) {
        const qb::NeighbourRule rule = qb::neighbourRule(c.kind, c.overlay);
        EXPECT_EQ(rule.reaction, c.next) << "kind " << c.kind << " overlay " << c.overlay;
        EXPECT_EQ(rule.flag, c.flag) << "kind " << c.kind << " overlay " << c.overlay;
        EXPECT_EQ(rule.takesShot, c.takesShot) << "kind " << c.kind << " overlay " << c.overlay;
        // Set-off is asked separately because a bubble can ignore a shot beside it and still react
        // here: kind 2 under chain 20 gives kNothing above and kChain now.
        EXPECT_EQ(qb::setOffRule(c.kind, c.overlay), c.setOff)
            << "kind " << c.kind << " overlay " << c.overlay;
        EXPECT_EQ(qb::struckRule(c.kind, c.overlay), c.struck)
            << "kind " << c.kind << " overlay " << c.overlay;
    }
}

// The overlays come in threes: one upright, one turned by 61 degrees and one by -61.
TEST(KindTable, LockAndChainOverlaysShareTurnedPictures) {
    struct Case {
        BubbleType overlay;
        int picture;
        float degrees;
    };
    // Picture numbers are not overlay numbers: overlay 18 draws picture 17, while picture 18
    // belongs to overlays 45 to 47. The turned locks 37, 38, 40 and 41 all reuse picture 17
    // although 36 and 39 have their own, whereas a turned chain keeps the picture of its upright
    // form.
    const Case cases[] = {
        {17, 17, 0}, {18, 17, 61}, {19, 17, -61}, {36, 36, 0}, {37, 17, 61}, {38, 17, -61},
        {39, 39, 0}, {40, 17, 61}, {41, 17, -61}, {20, 20, 0}, {21, 20, 61}, {22, 20, -61},
        {45, 18, 0}, {46, 18, 61}, {47, 18, -61}, {48, 19, 0}, {49, 19, 61}, {50, 19, -61},
    };
    for (const Case& c : cases) {
        const KindTraits& t = qb::overlayTraitsOf(c.overlay);
        EXPECT_EQ(t.frame, qb::FrameRule::kNumbered) << "overlay " << c.overlay;
        EXPECT_EQ(t.pictureNumber(c.overlay), c.picture) << "overlay " << c.overlay;
        EXPECT_FLOAT_EQ(t.turnDegrees(), c.degrees) << "overlay " << c.overlay;
    }
    // The turned variant bubbles.
    for (BubbleType k : {30, 34, 43}) EXPECT_FLOAT_EQ(qb::traitsOf(k).turnDegrees(), 61) << k;
    // These are kinds, read through traitsOf. Overlays 31 and 35 are other things that stop a
    // fill, so the wrong lookup would miss the turn.
    for (BubbleType k : {31, 35, 44}) EXPECT_FLOAT_EQ(qb::traitsOf(k).turnDegrees(), -61) << k;
}

// A cell can match several steps, and the earliest wins. Kind 14 under overlay 16 is an effect
// before it is a traveller, kind 7 under 124 goes off before it is a rock, and kind 11 under 124
// is a rock before it is left alone.
TEST(KindTable, EveryBlastTreatsACellByTheEarliestStepItsKindOrOverlayNames) {
    using qb::Blasted;
    // The two flags default to false, so most cases leave them out. Since giftBag comes last, a
    // gift bag's case has to spell out freesTarget as well.
    struct Case {
        BubbleType kind, overlay;
        bool rowSweep;
        Blasted step;
        bool freesTarget = false;
        bool giftBag = false;
    };
    // Freeing a target is a flag beside the step, since a cell can do both: kind 6 under 52 frees
    // its target and still goes off. Kind 12 under 52 frees nothing, so the untouchable check has
    // to come before the target's.
    const Case cases[] = {
        {2, 0, false, Blasted::kPops},
        {71, 0, false, Blasted::kPops},
        // Skipped: kind 12, gears, variant colours, locks, the closed cage, the ghost.
        {12, 0, false, Blasted::kUntouchable},
        {135, 0, false, Blasted::kUntouchable},
        {23, 0, false, Blasted::kUntouchable},
        {44, 0, false, Blasted::kUntouchable},
        {2, 17, false, Blasted::kUntouchable},
        {2, 41, false, Blasted::kUntouchable},
        {2, 87, false, Blasted::kUntouchable},
        {2, 132, false, Blasted::kUntouchable},
        // A skipped cell frees nothing, even under a rescue target's overlay rule.
        {12, 52, false, Blasted::kUntouchable, false},
        // A rescue target goes to the goal, then the cell goes on by its kind.
        {2, 52, false, Blasted::kPops, true},
        {6, 52, false, Blasted::kSetsOff, true},
        {13, 52, false, Blasted::kTraveller, true},
        // The blast bubbles go off; a blast bubble's overlay is not asked after its kind.
        {6, 0, false, Blasted::kSetsOff},
        {9, 0, true, Blasted::kSetsOff},
        {7, 124, false, Blasted::kSetsOff},
        // Effect cells: shot targets, charge, clouds.
        {2, 15, false, Blasted::kEffect},
        {3, 16, false, Blasted::kEffect},
        {4, 63, false, Blasted::kEffect},
        {64, 0, false, Blasted::kEffect},
        // Travellers, with the gift bags marked.
        {13, 0, false, Blasted::kTraveller},
        {14, 0, false, Blasted::kTraveller},
        {65, 0, false, Blasted::kTraveller},
        {85, 0, false, Blasted::kTraveller},
        {86, 0, false, Blasted::kTraveller},
        {73, 0, false, Blasted::kTraveller},
        {78, 0, false, Blasted::kTraveller},
        {66, 0, false, Blasted::kTraveller, false, true},
        {69, 0, false, Blasted::kTraveller, false, true},
        // A traveller under a shot target takes the effect path first.
        {14, 16, false, Blasted::kEffect},
        {2, 20, false, Blasted::kChain},
        {3, 50, false, Blasted::kChain},
        // The yellow booster ball: a row's sweep carries it off, other blasts pop it.
        {108, 0, true, Blasted::kSweptAway},
        {108, 0, false, Blasted::kPops},
        {2, 124, false, Blasted::kRock},
        {11, 0, false, Blasted::kLeftAlone},
        {11, 124, false, Blasted::kRock},
        {116, 0, false, Blasted::kLeaf},
        {2, 89, false, Blasted::kLeaf},
    };
    for (const Case& c : cases) {
        // The trace lasts until the end of this pass and adds the pair to a failure of any of the
        // three checks.
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", overlay " << c.overlay);
        // The sweep flag changes the answer for kind 108, swept away by a row and popped by other
        // blasts; kind 9 goes off in a row's sweep as well.
        const qb::BlastCell cell = qb::classifyBlastCell(c.kind, c.overlay, c.rowSweep);
        EXPECT_EQ(cell.step, c.step);
        EXPECT_EQ(cell.freesTarget, c.freesTarget);
        EXPECT_EQ(cell.giftBag, c.giftBag);
    }
    // Each blast bubble sets off its own blast.
    EXPECT_EQ(qb::traitsOf(6).setsOffBlast, qb::SpecialBlast::kBomb);
    // Kinds 6 to 9 all classify as kSetsOff, so the step does not say which blast follows; that
    // comes from this field of the kind's row.
    EXPECT_EQ(qb::traitsOf(7).setsOffBlast, qb::SpecialBlast::kRow);
    EXPECT_EQ(qb::traitsOf(8).setsOffBlast, qb::SpecialBlast::kColumn);
    EXPECT_EQ(qb::traitsOf(9).setsOffBlast, qb::SpecialBlast::kSmall);
}

}  // namespace
