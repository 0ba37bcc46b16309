// Pre-level boosters. The intro applies the chosen boosters here once the shooter is shown; the
// boosters themselves (start bombs, extra shots, lightning, the third ball) come with them. Set-up
// already keeps the start-bomb cells.
#include "board/bubble_board_layer.h"

namespace qb {

void BubbleBoardLayer::applyPreLevelBoosters() {}

}  // namespace qb
