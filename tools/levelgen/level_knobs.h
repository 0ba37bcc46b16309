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
    {701, 6, 0.0, 0.35},
    {1201, 6, 0.0, 0.35},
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
    {1001, 9, 14, 0.14, 16, 22},
    {1501, 10, 14, 0.14, 18, 22},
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
// Past 12 mascots a board is a slog of digging that no count of shots makes fair.
inline constexpr int kMaxTargets = 12;
// Targets per bubble of the level, rising with the level id (linear between the points).
struct TargetPoint {
    int level;
    double perBubble;
};
inline constexpr std::array<TargetPoint, 4> kTargetCurve = {
    {{1, 0.05}, {200, 0.07}, {800, 0.09}, {2080, 0.11}}};
// Levels 1 to 10: two or three targets.
inline constexpr int kGentleLevels = 10;

// ---- shots ("remainCount"; the board adds 5) -----------------------------------------------------------
// Shots = bubbles x perBubble + targets x perTarget + cover x perCover + colours x perColour + spare, plus
// the shots of the level's specials and of a tall board (both scaled by specialWeight), within
// kMinShots .. kMaxShots. The cover is the bubbles below the highest rescue target: what stands between
// the shooter and the last mascot. The first 150 levels keep the simple count (bubbles, targets, spare);
// from level 200 on the count follows what tools/levelcheck's greedy player needs, and the spare of each
// band of 100 levels is the room its bad draws take there (measured by playing every level).
struct ShotPoint {
    int level;
    double perBubble;
    double perTarget;
    double perCover;
    double perColour;
    double specialWeight;  // 0: the specials' and the tall board's shots do not count yet
};
inline constexpr std::array<ShotPoint, 4> kShotCurve = {{
    {1, 0.40, 0.5, 0.0, 0.0, 0.0},
    {50, 0.36, 0.5, 0.0, 0.0, 0.0},
    {150, 0.36, 0.54, 0.0, 0.0, 0.0},
    {200, 0.176, 1.18, 0.175, 4.45, 1.0},
}};
// Room for misses, by level (linear between the points; negative where the other terms overshoot).
struct SparePoint {
    int level;
    double spare;
};
inline constexpr std::array<SparePoint, 22> kSpareCurve = {{
    {1, 8},        {50, 7},       {150, 7},      {200, -31.5},  {350, -25},   {450, -30.5},
    {550, -38},    {650, -29.5},  {750, -26.5},  {850, -10},    {950, -15.5}, {1050, -15},
    {1150, 0},     {1250, -18.5}, {1350, -13},   {1450, -22.5}, {1550, 10},   {1650, -13.5},
    {1750, -11.5}, {1850, -13},   {1950, -10.5}, {2080, -6},
}};
inline constexpr int kMinShots = 10;
inline constexpr int kMaxShots = 81;  // with the board's 5 the header stays within 86
// Shots a tall board gives back: its cover counts bubbles that fall with the rows above them.
inline constexpr double kTallShots = -12.5;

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
inline constexpr std::array<MixBand, 4> kMixBands = {{{11, 0, 1}, {101, 0, 2}, {501, 1, 3}, {1201, 1, 3}}};

// Shots a special adds to (or, for the blasts that clear for the player, takes from) the level's count.
struct FeatureShots {
    Feature feature;
    double shots;
};
inline constexpr std::array<FeatureShots, 16> kFeatureShots = {{
    {Feature::Cannon, 10},
    {Feature::Cloud, 6.5},
    {Feature::Neutral, 3.5},
    {Feature::ChainsStraight, 3.3},
    {Feature::ChainsDiagonal, 3.3},
    {Feature::Rock, 2.8},
    {Feature::CoveredClosed, 2.4},
    {Feature::CoveredSmall, 2.4},
    {Feature::Spike, 2.4},
    {Feature::Spiky, 2.3},
    {Feature::Bomb, -2.75},
    {Feature::Row, -2.75},
    {Feature::Column, -2.75},
    {Feature::SmallBlast, -2.75},
    {Feature::ShotTarget, -2},
    {Feature::Elves, -2.5},
}};

}  // namespace levelgen
