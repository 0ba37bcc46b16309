// Pre-level boosters. The intro applies the chosen boosters here once the shooter is shown; the
// boosters themselves (start bombs, extra shots, lightning, the third ball) come with them. Set-up
// already keeps the start-bomb cells.
#include "board/board_layer_impl.h"

namespace qb {

void BoardLayerImpl::applyPreLevelBoosters() {}

}  // namespace qb
