#pragma once

#include "eng/base/geometry.h"

namespace eng {
class Node;
}  // namespace eng

namespace qb {
class BubbleBoardLayer;
}  // namespace qb

namespace levelcheck {

// How far from the shooter the finger presses and aims, in board points.
inline constexpr float kPressReach = 400;

// The board takes a shot now: no intro, flight, reload or turn is running and a ball waits.
bool readyToShoot(const qb::BubbleBoardLayer& board);

// The greedy rule's direction for the ball on the shooter: free rescue targets first, then pop and
// drop the most, else grow a group; ties go to the right-most candidate.
eng::Vec2 chooseDirection(qb::BubbleBoardLayer& board);

// A finger's shot in that direction, in world points: it presses above the shooter and drags to `aim`.
struct ShotTouch {
    eng::Vec2 press;
    eng::Vec2 aim;
};
ShotTouch shotTouch(const qb::BubbleBoardLayer& board, eng::Vec2 direction);

// The hint popup of the first levels and the tutorial overlay cover the board until their button
// (the overlay's target) is tapped: that button's centre in world points, or false when neither shows.
bool findHintButton(eng::Node* node, eng::Vec2& at);

}  // namespace levelcheck
