#include "level/node_tolbo_sign.h"

namespace qb {

NodeTolboSign* NodeTolboSign::create() { return eng::createAndInit<NodeTolboSign>(); }

}  // namespace qb
