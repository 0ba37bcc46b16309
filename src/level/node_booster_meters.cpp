#include "level/node_booster_meters.h"

namespace qb {

NodeBoosterMeters* NodeBoosterMeters::create() { return eng::createAndInit<NodeBoosterMeters>(); }

}  // namespace qb
