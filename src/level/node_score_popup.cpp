#include "level/node_score_popup.h"

namespace qb {

NodeScorePopup* NodeScorePopup::create() { return eng::createAndInit<NodeScorePopup>(); }

}  // namespace qb
