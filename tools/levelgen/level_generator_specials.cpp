// Specials: which a level gets, and placing the simple ones and the overlays.
#include <algorithm>
#include <cstddef>
#include <map>
#include <vector>

#include "levelgen/level_generator_internal.h"

namespace levelgen::internal {

// Level indices (0-based) whose cannon kinds fire only every other turn; these levels get cannons of
// exactly those kinds so the rule has something to act on.
const std::map<int, std::vector<int>>& alternatingCannonLevels() {
    // Keyed by index_, not id_. placeCannons hands out the kinds in listed order, one per free
    // pair, so on a crowded board the last ones are dropped first.
    static const std::map<int, std::vector<int>> levels = {
        {360, {80, 83, 84}},
        {361, {83}},
        {363, {79, 81}},
        {555, {79, 81}},
        {1150, {79, 81}},
        {365, {79}},
        {403, {79}},
        {531, {79}},
        {366, {80, 82}},
        {383, {82}},
        {477, {82}},
        {387, {79, 80, 81}},
        {439, {79, 80, 81}},
        {393, {79, 80, 82}},
        {396, {81}},
        {940, {81}},
        {412, {80, 83}},
        {415, {80, 81}},
        {497, {80, 81}},
        {441, {79, 80, 81, 82, 83}},
        {627, {79, 80, 81, 82, 83}},
        {711, {79, 80, 81, 82, 83}},
        {517, {82, 83}},
        {527, {79, 83, 84}},
        {753, {79, 80, 81, 82}},
        {1098, {79, 80, 81, 82}},
        {838, {79, 80, 81, 82, 83, 84}},
        {915, {81, 82, 83, 84}},
        {985, {80}},
        {1013, {79, 80, 83}},
        {1138, {84}},
    };
    return levels;
}

// Level ids whose tutorial lesson points at the lowest bubble of a special: a bomb on level 6, a column
// bubble on level 9 and a row bubble on level 16. Those levels get that special, so the lesson has
// something to point at and the lessons after it are reached.
namespace {
const std::map<int, Feature>& lessonSpecialLevels() {
    static const std::map<int, Feature> levels = {
        {6, Feature::Bomb}, {9, Feature::Column}, {16, Feature::Row}};
    return levels;
}
}  // namespace

// ---- specials -----------------------------------------------------------------------------------------

std::vector<Feature> Generator::chooseFeatures() {
    // Features in chosen are certain to be used, while those in known are only candidates for the
    // random extras.
    std::vector<Feature> chosen;
    std::vector<Feature> known;
    for (const FeatureIntro& intro : kFeatureIntros) {
        // The two tests split at the end of the run: with an introduction at level 20 and a run of
        // 3, levels 20 to 22 are sure to get the special, and from 23 on it is a candidate.
        if (id_ >= intro.level && id_ < intro.level + kIntroRun) chosen.push_back(intro.feature);
        if (id_ >= intro.level + kIntroRun) known.push_back(intro.feature);
    }
    // Group codes only mean something below level index 200.
    std::erase(known, Feature::RuntimeGroups);
    if (const auto lesson = lessonSpecialLevels().find(id_); lesson != lessonSpecialLevels().end())
        chosen.push_back(lesson->second);
    // The first ten levels stop here with just their introduced and lesson specials; no extras are
    // drawn.
    if (id_ < 11) return chosen;

    const MixBand& mix = bandFor(kMixBands, id_);
    // Right after an introduction the new special has the stage mostly to itself.
    int extra = rng_.range(mix.minExtra, mix.maxExtra);
    // Applies to a lesson special as well as an introduced one, since both are already in chosen.
    if (!chosen.empty()) extra = std::min(extra, 1);
    rng_.shuffle(known);
    int added = 0;
    for (Feature f : known) {
        if (added >= extra) break;
        const auto share = std::find_if(kFeatureShares.begin(), kFeatureShares.end(),
                                        [f](const FeatureShare& s) { return s.feature == f; });
        // A feature without a share entry is accepted outright. A rejected one does not count
        // towards extra, so the next candidate gets its turn, and the level may end up with fewer
        // extras than drawn.
        if (share != kFeatureShares.end() && !rng_.chance(share->keep)) continue;
        chosen.push_back(f);
        ++added;
    }
    // Runtime groups were erased from known, so beyond their introduction this is the one way in.
    // They come on top of the extras, not out of their number.
    if (index_ < 200 && colours_.size() >= 4 && id_ >= 16 && rng_.chance(0.5))
        chosen.push_back(Feature::RuntimeGroups);

    if (alternatingCannonLevels().count(index_) &&
        std::find(chosen.begin(), chosen.end(), Feature::Cannon) == chosen.end()) {
        chosen.push_back(Feature::Cannon);
    }
    // Structures first, so the simple specials do not take the cells they need.
    auto rank = [](Feature f) {
        // A lower rank goes earlier in the list. Gears lead because each needs a plain bubble on
        // all six sides, which is hard to find once other specials are down.
        switch (f) {
            case Feature::Gear:
                return 0;
            case Feature::ChainsStraight:
            case Feature::ChainsDiagonal:
                return 1;
            case Feature::Cannon:
            case Feature::Leaf:
                return 2;
            case Feature::RuntimeGroups:
                return 3;
            default:
                return 4;
        }
    };
    std::vector<Feature> unique;
    for (Feature f : chosen) {
        // A feature can arrive twice, for example as both an introduction and a lesson; the first
        // entry is kept.
        if (std::find(unique.begin(), unique.end(), f) == unique.end()) unique.push_back(f);
    }
    // Stability keeps the order of arrival within a rank: Bomb, Cannon, Jewel, Gear becomes Gear,
    // Cannon, Bomb, Jewel.
    std::stable_sort(unique.begin(), unique.end(), [&](Feature a, Feature b) { return rank(a) < rank(b); });
    return unique;
}

// Counts pairs, not bubbles, so n = 2 changes up to four cells. Each pair draws its own kind and
// both of its cells share it. When fewer plain pairs are left than asked for, it places what fits
// and reports nothing.
void Generator::placeSimple(const std::vector<int>& kinds, int minRow, int lo, int hi) {
    std::vector<int> options = plainPairs(minRow, rows_ - 1);
    rng_.shuffle(options);
    const int n = units(lo, hi);
    for (int i = 0; i < n && i < static_cast<int>(options.size()); ++i) {
        setPair(pairs_[static_cast<std::size_t>(options[static_cast<std::size_t>(i)])], rng_.pick(kinds), 0,
                0);
    }
}

void Generator::placeCluster(int kind, int lo, int hi, int clusterMin, int clusterMax) {
    const int n = units(lo, hi);
    for (int i = 0; i < n; ++i) {
        // Collected again for every cluster, because the one before has changed some of the pairs.
        std::vector<int> options = plainPairs(1, rows_ - 1);
        // Leaves before rng_.pick would have to choose from an empty list.
        if (options.empty()) return;
        // A mask by pair index that tells growCluster which pairs it may spread to; row 0 and
        // pairs already taken stay 0.
        std::vector<int> allowed(pairs_.size(), 0);
        for (int p : options) allowed[static_cast<std::size_t>(p)] = 1;
        for (int p : growCluster(rng_.pick(options), rng_.range(clusterMin, clusterMax), allowed)) {
            setPair(pairs_[static_cast<std::size_t>(p)], kind, 0, 0);
        }
    }
}

void Generator::placeOverlay(const std::vector<int>& overlays, int lo, int hi, bool basicColoursOnly) {
    std::vector<int> options;
    for (int p : plainPairs(0, rows_ - 1)) {
        const int k =
            grid_.at(pairs_[static_cast<std::size_t>(p)].row, pairs_[static_cast<std::size_t>(p)].col).kind;
        // Kinds 1 to 4 are the same four colours that fillSettings ties to the meters.
        if (!basicColoursOnly || (k >= 1 && k <= 4)) options.push_back(p);
    }
    rng_.shuffle(options);
    const int n = units(lo, hi);
    for (int i = 0; i < n && i < static_cast<int>(options.size()); ++i) {
        const Pair& p = pairs_[static_cast<std::size_t>(options[static_cast<std::size_t>(i)])];
        const int ov = rng_.pick(overlays);
        // Writes the overlay alone, so the bubble keeps its colour underneath. The pair stops
        // being plain from here on, which means it cannot get a second overlay or be replaced by a
        // later simple special.
        for (int c : {p.col, p.mirror}) grid_.at(p.row, c).ov = ov;
    }
}

// Maps each feature to its kind or overlay codes, its first allowed row and its range of units.
// The ranges are base values that units scales up: a bomb's 1 to 2 becomes 2 or 4 pairs on a board
// of 100 pairs. Most simple specials start at row 1, which leaves the ceiling row to ordinary
// bubbles.
void Generator::placeFeature(Feature f) {
    switch (f) {
        case Feature::Bomb:
            placeSimple({6}, 1, 1, 2);
            break;
        case Feature::Row:
            placeSimple({7}, 1, 1, 2);
            break;
        case Feature::Column:
            placeSimple({8}, 1, 1, 2);
            break;
        case Feature::SmallBlast:
            placeSimple({9}, 1, 1, 2);
            break;
        case Feature::Neutral:
            placeSimple({11}, 0, 2, 4);
            break;
        case Feature::Spiky:
            placeSimple({12}, 1, 1, 2);
            break;
        case Feature::Jewel:
            placeSimple({13}, 1, 1, 3);
            break;
        case Feature::Linked:
            // Asks for one or two clusters before scaling, each two to three pairs in size.
            placeCluster(14, 1, 2, 2, 3);
            break;
        case Feature::ChainsStraight:
            placeStraightChains();
            break;
        case Feature::ChainsDiagonal:
            placeDiagonalChains();
            break;
        case Feature::QuestionMark:
            placeSimple({27}, 1, 1, 2);
            break;
        case Feature::RuntimeGroups:
            useRuntimeGroups();
            break;
        case Feature::RandomColours: {
            std::vector<int> codes = {23, 24, 30, 31, 34, 35, 51, 59};
            // The boundary matches the one for runtime groups in chooseFeatures: below index 200
            // only the eight codes above are used, from 200 on the longer list joins them.
            if (index_ >= 200) {
                for (int c : {28,  29,  53,  54,  55,  56,  57,  58,  60,  61,  62,  76,  139, 140, 142,
                              143, 144, 145, 146, 151, 152, 153, 154, 155, 174, 175, 176, 177, 178, 179,
                              181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193}) {
                    codes.push_back(c);
                }
            }
            placeSimple(codes, 0, 2, 5);
            break;
        }
        case Feature::Elves:
            placeSimple({42, 43, 44}, 1, 1, 2);
            break;
        case Feature::Cloud:
            placeCluster(64, 1, 1, 1, 3);
            break;
        case Feature::MeterDrain:
            // With both bounds at 1 the count is the board scale itself: one pair up to 89 pairs,
            // two from 90.
            placeSimple({65}, 1, 1, 1);
            break;
        case Feature::GiftBag:
            placeSimple({66, 67, 68, 69}, 1, 1, 2);
            break;
        case Feature::CoveredClosed:
            placeSimple({73, 74}, 1, 1, 3);
            break;
        case Feature::CoveredSmall:
            placeSimple({77, 78}, 1, 1, 3);
            break;
        case Feature::Cannon:
            placeCannons();
            break;
        case Feature::Spike:
            placeSimple({85, 86}, 1, 1, 3);
            break;
        case Feature::Leaf:
            placeLeaves();
            break;
        case Feature::Counter:
            placeSimple({125, 126, 127, 128, 129, 130}, 1, 1, 3);
            break;
        case Feature::Gear:
            placeGears();
            break;
        case Feature::ShotTarget:
            // Listing 16 twice weights the draw, so an even pick takes it two times in three on
            // levels below 400.
            placeOverlay(id_ < 400 ? std::vector<int>{16, 16, 15} : std::vector<int>{15, 16}, 1, 2);
            break;
        case Feature::Charge:
            // The final argument limits this overlay to bubbles of colours 1 to 4.
            placeOverlay({63}, 1, 1, true);
            break;
        case Feature::Cage:
            placeOverlay({87, 88}, 1, 3);
            break;
        case Feature::Rock:
            placeOverlay({124}, 1, 3);
            break;
        case Feature::Ghost:
            placeOverlay({131, 132}, 1, 3);
            break;
        case Feature::Dice:
            placeOverlay({133}, 1, 2);
            break;
        case Feature::Lantern:
            placeOverlay({134}, 1, 2);
            break;
        // Places nothing.
        case Feature::Count:
            break;
    }
}

}  // namespace levelgen::internal
