/*
 * Works out an event's remaining seconds from its stored end time and the game clock.
 */
#include "events/event_window.h"

#include "core/game_clock.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"

namespace qb {

int eventTimeLeft(const char* endKey, int window) {
    const int end = getStoredTime(endKey);
    const int left = end - getGameSeconds();
    // With a window of 100, an end 40 s ahead gives 40; one 101 s ahead gives -1.
    return left > 0 && left <= window ? left : -1;
}

}  // namespace qb
