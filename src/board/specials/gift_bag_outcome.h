#pragma once

#include <functional>
#include <vector>

#include "board/bubble_type.h"

namespace qb {

// What an opened gift bag becomes.
enum class GiftForm {
    kKeep,     // it stays an opened bag
    kKind,     // a bubble of the kind (a blast bubble)
    kCharged,  // a plain bubble of the colour carrying a meter charge
    kTarget,   // a plain bubble of the colour carrying a shot target
};

struct GiftOutcome {
    GiftForm form = GiftForm::kKeep;
    BubbleType kind = 0;
    bool operator==(const GiftOutcome&) const = default;
};

// The outcome of a bag of kind 66..69 on the level (0-based index). Levels of the outcome table use
// their row; the others turn every bag into one of the four blast bubbles. random gives a new random
// number for each choice. A charge takes a colour of meterColours, a target one of boardColours;
// when the list holds no colour the default rule decides instead.
GiftOutcome giftBagOutcome(int levelIndex, BubbleType bagKind, const std::function<long()>& random,
                           const std::vector<BubbleType>& meterColours,
                           const std::vector<BubbleType>& boardColours);

}  // namespace qb
