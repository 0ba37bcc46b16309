/*
 * Creates touches whose two locations start equal, so the first delta is zero.
 */
#include "eng/runtime/touch.h"

namespace eng {

Touch* Touch::create(int id, Vec2 location) { return createAndInit<Touch>(id, location); }

}  // namespace eng
