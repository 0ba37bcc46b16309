#include "events/event_window.h"

#include "core/game_clock.h"
#include "eng/io/key_value_store.h"

namespace qb {

int eventTimeLeft(const char* endKey, int window) {
    const int end = static_cast<int>(eng::KeyValueStore::getInstance()->getDoubleForKey(endKey, 0.0));
    const int left = end - getGameSeconds();
    return left > 0 && left <= window ? left : -1;
}

}  // namespace qb
