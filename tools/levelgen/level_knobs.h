#pragma once

// Every tuning knob of the level generator, in one place. Changing a value here changes the generated
// levels (deterministically); a playing checker that tunes shots should only need this file.

#include <array>
#include <cstdint>

namespace levelgen {

// The fixed seed of the whole table; each level draws from its own stream derived from it.
inline constexpr std::uint64_t kSeed = 0x51B0'2080'C01D'5EEDull;

// ---- colours ------------------------------------------------------------------------------------------
// Plain colours in the order levels take them up: blue, red, yellow, green, purple, cyan.
inline constexpr std::array<int, 6> kColourOrder = {1, 2, 3, 4, 70, 71};

// Colours of a level by level id: three at first, rising to six.
struct ColourBand {
    int fromLevel;
    int colours;     // usual count
    double oneMore;  // chance of one colour more (up to six)
    double oneLess;  // chance of one colour less (down to three)
};
inline constexpr std::array<ColourBand, 7> kColourBands = {{
    {1, 3, 0.0, 0.0},
    {16, 4, 0.0, 0.0},
    {81, 4, 0.35, 0.0},
    {151, 5, 0.0, 0.15},
    {401, 5, 0.35, 0.10},
    {701, 5, 0.05, 0.0},
    {1201, 5, 0.0, 0.0},
}};

// ---- board size -----------------------------------------------------------------------------------------
struct RowBand {
    int fromLevel;
    int minRows, maxRows;  // rows of bubbles of an ordinary level
    double tallChance;     // chance of a tall level (the board scrolls)
    int tallMin, tallMax;
};
inline constexpr std::array<RowBand, 7> kRowBands = {{
    {1, 4, 6, 0.0, 0, 0},
    {11, 6, 9, 0.0, 0, 0},
    {51, 7, 11, 0.06, 13, 16},
    {151, 8, 12, 0.14, 14, 22},
    {401, 9, 13, 0.18, 16, 22},
    {1001, 9, 13, 0.07, 16, 20},
    {1501, 9, 13, 0.07, 16, 20},
}};

// Share of cells a level's shape must keep at least (else it falls back to a full block).
inline constexpr double kMinFill = 0.45;

// ---- colour clusters ------------------------------------------------------------------------------------
// Clusters grow over mirror pairs of cells; a size of n pairs is up to 2n bubbles.
struct ClusterBand {
    int fromLevel;
    int minPairs, maxPairs;
};
inline constexpr std::array<ClusterBand, 4> kClusterBands = {{
    {1, 2, 4},
    {31, 2, 3},
    {201, 1, 3},
    {801, 1, 2},
}};

// ---- rescue targets -------------------------------------------------------------------------------------
inline constexpr int kMinTargets = 2;
// Past 9 mascots a board is a slog of digging whose need for shots no count foresees.
inline constexpr int kMaxTargets = 9;
// Targets per bubble of the level, rising with the level id (linear between the points).
struct TargetPoint {
    int level;
    double perBubble;
};
inline constexpr std::array<TargetPoint, 4> kTargetCurve = {
    {{1, 0.05}, {200, 0.07}, {800, 0.075}, {2080, 0.08}}};
// Levels 1 to 10: two or three targets.
inline constexpr int kGentleLevels = 10;

// ---- shots ("remainCount"; the board adds 5) -----------------------------------------------------------
// Counted = bubbles x perBubble + targets x perTarget + cover x perCover + colours x perColour + rows x
// perRow, plus the shots of the level's specials and of a tall board (both scaled by specialWeight); shots
// = counted x (1 + scale) + spare, within kMinShots .. kMaxShots. The cover is the bubbles below the
// highest rescue target: what stands between the shooter and the last mascot. The first 150 levels keep
// the simple count (bubbles, targets, spare); from level 200 on the terms are fitted to what
// tools/levelcheck's greedy player needs (`levelcheck --extra-shots` beside `levelgen --features`), and
// each band of 100 levels has the spare and scale that its bad draws take there.
struct ShotPoint {
    int level;
    double perBubble;
    double perTarget;
    double perCover;
    double perColour;
    double perRow;
    double specialWeight;  // 0: the specials' and the tall board's shots do not count yet
};
inline constexpr std::array<ShotPoint, 5> kShotCurve = {{
    {1, 0.40, 0.5, 0.0, 0.0, 0.0, 0.0},
    {50, 0.36, 0.5, 0.0, 0.0, 0.0, 0.0},
    {150, 0.36, 0.54, 0.0, 0.0, 0.0, 0.0},
    {200, 0.17, 0.75, 0.17, 3.46, -1.6, 1.0},
    {2080, 0.26, 0.52, 0.35, 3.33, -2.05, 1.0},
}};
// Room for misses up to level 200, by level (linear between the points; negative where the other terms
// overshoot).
struct SparePoint {
    int level;
    double spare;
};
inline constexpr std::array<SparePoint, 4> kSpareCurve = {{{1, 8}, {50, 7}, {150, 7}, {200, -18}}};
// From level 200 on, by band of 100 levels: the room for misses, and the share of the counted shots added
// on top (for bands whose need varies with the size of the level).
struct SpareBand {
    int fromLevel;
    double spare;
    double scale;
};
inline constexpr std::array<SpareBand, 19> kSpareBands = {{
    {201, -18, 0.31},    {301, -22, 0.51},    {401, -19.7, 0.39},  {501, -17.7, 0.16},  {601, -12.1, 0.08},
    {701, -5.6, -0.06},  {801, -3.6, 0.11},   {901, -10.1, 0.24},  {1001, -6, 0.19},    {1101, -14.3, 0.34},
    {1201, 4.8, -0.14},  {1301, -13.5, 0.25}, {1401, -9.1, 0.15},  {1501, -16.1, 0.24}, {1601, -17.5, 0.33},
    {1701, -12.4, 0.21}, {1801, 5.2, -0.28},  {1901, -15.3, 0.22}, {2001, -3.2, -0.09},
}};
inline constexpr int kMinShots = 10;
inline constexpr int kMaxShots = 81;  // with the board's 5 the header stays within 86
// Shots a tall board adds beyond what its bubbles, cover and rows count (negative: takes away).
inline constexpr double kTallShots = -1.14;

// ---- star scores ----------------------------------------------------------------------------------------
// Points a level can be expected to give: 20 a popped bubble, 510 a freed target; the stars are
// fractions of that, rounded to 50.
inline constexpr int kPointsPerBubble = 20;
inline constexpr int kPointsPerTarget = 510;
inline constexpr std::array<double, 3> kStarFractions = {0.35, 0.7, 1.05};
inline constexpr int kMinStar1 = 300;

// ---- colour meters ("bombFill") ------------------------------------------------------------------------
// Fill of a meter per clear, for meters whose colour is in the level (0 hides the meter).
struct FillBand {
    int fromLevel;
    double fill;
};
inline constexpr std::array<FillBand, 3> kFillBands = {{{1, 0.34}, {121, 0.25}, {601, 0.2}}};

// ---- row parity -----------------------------------------------------------------------------------------
inline constexpr double kParityChance = 0.5;

// ---- specials -------------------------------------------------------------------------------------------
enum class Feature {
    Bomb,            // 6
    Row,             // 7
    Column,          // 8
    SmallBlast,      // 9
    Neutral,         // 11
    Spiky,           // 12
    Jewel,           // 13
    Linked,          // 14
    ChainsStraight,  // 20 with locks 17, 36, 39; one-way 45, 48
    ChainsDiagonal,  // 21, 22 with locks 18, 19, 37, 38, 40, 41; one-way 46, 47, 49, 50
    QuestionMark,    // 27
    RuntimeGroups,   // group colour codes 28, 29, 53..58, 60..62, 76 (colour chosen at set-up)
    RandomColours,   // 23, 24, 30, 31, 34, 35, 51, 59 and the other group codes (random colours)
    Elves,           // 42, 43, 44
    Cloud,           // 64
    MeterDrain,      // 65
    GiftBag,         // 66..69
    CoveredClosed,   // 73, 74
    CoveredSmall,    // 77, 78
    Cannon,          // 79..84
    Spike,           // 85, 86
    Leaf,            // 116 (with leaf covers, overlay 89)
    Counter,         // 125..130
    Gear,            // 135, 136
    ShotTarget,      // overlays 15, 16
    Charge,          // overlay 63
    Cage,            // overlays 87, 88
    Rock,            // overlay 124
    Ghost,           // overlays 131, 132
    Dice,            // overlay 133
    Lantern,         // overlay 134
    Count
};
inline constexpr int kFeatureCount = static_cast<int>(Feature::Count);

// The level id at which each special first appears: a few at a time through the first several hundred
// levels. A new special features in most of the levels that follow its introduction.
struct FeatureIntro {
    Feature feature;
    int level;
};
inline constexpr std::array<FeatureIntro, kFeatureCount> kFeatureIntros = {{
    {Feature::Bomb, 11},           {Feature::RuntimeGroups, 16},   {Feature::Row, 21},
    {Feature::Rock, 31},           {Feature::Column, 41},          {Feature::Neutral, 51},
    {Feature::ChainsStraight, 61}, {Feature::SmallBlast, 71},      {Feature::Jewel, 81},
    {Feature::Charge, 91},         {Feature::Cage, 101},           {Feature::Linked, 116},
    {Feature::Cloud, 131},         {Feature::ShotTarget, 146},     {Feature::CoveredClosed, 161},
    {Feature::QuestionMark, 176},  {Feature::ChainsDiagonal, 191}, {Feature::GiftBag, 206},
    {Feature::Counter, 221},       {Feature::Spike, 236},          {Feature::Spiky, 251},
    {Feature::Ghost, 266},         {Feature::Dice, 281},           {Feature::MeterDrain, 296},
    {Feature::Lantern, 311},       {Feature::CoveredSmall, 331},   {Feature::Cannon, 361},
    {Feature::Elves, 381},         {Feature::Leaf, 401},           {Feature::RandomColours, 421},
    {Feature::Gear, 441},
}};
// Levels after an introduction that show the new special (every one of them has it).
inline constexpr int kIntroRun = 5;
// Further specials per level, drawn from those already introduced, by level id.
struct MixBand {
    int fromLevel;
    int minExtra, maxExtra;
};
// Share of its draws that a special keeps when it comes up as an extra special of a level: how much a
// cannon covers depends on the turn it fires, so it comes up less often than the rest.
struct FeatureShare {
    Feature feature;
    double keep;
};
inline constexpr std::array<FeatureShare, 1> kFeatureShares = {{{Feature::Cannon, 0.35}}};
inline constexpr std::array<MixBand, 4> kMixBands = {{{11, 0, 1}, {101, 0, 2}, {501, 1, 3}, {1201, 1, 3}}};

// Levels past this id may get a second kind of cannon, with this chance: two kinds fire twice as much at
// the board, and how much they cover is the least foreseeable thing of a level.
inline constexpr int kSecondCannonFrom = 600;
inline constexpr double kSecondCannonChance = 0.15;

// Shots a special adds to (or, for the blasts that clear for the player, takes from) the level's count.
struct FeatureShots {
    Feature feature;
    double shots;
};
inline constexpr std::array<FeatureShots, 28> kFeatureShots = {{
    {Feature::Cannon, 6.6},         {Feature::Leaf, 2.87},           {Feature::Cloud, 2.78},
    {Feature::CoveredClosed, 2.55}, {Feature::CoveredSmall, 2.54},   {Feature::Rock, 2.47},
    {Feature::Lantern, 2.47},       {Feature::ChainsDiagonal, 2.33}, {Feature::Neutral, 2.24},
    {Feature::Jewel, 2.16},         {Feature::ChainsStraight, 2.16}, {Feature::Linked, 1.61},
    {Feature::Spike, 1.41},         {Feature::Spiky, 1.34},          {Feature::Counter, 1.11},
    {Feature::Gear, 0.09},          {Feature::SmallBlast, -0.15},    {Feature::ShotTarget, -0.25},
    {Feature::Charge, -0.44},       {Feature::RandomColours, -0.46}, {Feature::Cage, -0.47},
    {Feature::Dice, -0.58},         {Feature::Ghost, -1.21},         {Feature::GiftBag, -1.7},
    {Feature::Elves, -1.72},        {Feature::Bomb, -1.82},          {Feature::Column, -2.97},
    {Feature::Row, -3.01},
}};

}  // namespace levelgen
