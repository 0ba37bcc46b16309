#include "events/boards/layer_piggy_bank_fill.h"

namespace qb {

LayerPiggyBankFill* LayerPiggyBankFill::create() { return nullptr; }

}  // namespace qb
