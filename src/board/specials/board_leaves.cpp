// Leaves. The intro asks for the leaves' start states here; they come with the leaves.
#include "board/board_layer_impl.h"

namespace qb {

void BoardLayerImpl::initLeafStates() {}

}  // namespace qb
