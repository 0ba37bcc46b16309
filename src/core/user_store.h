#pragma once

#include <string>

namespace qb {

// Single values of the settings store, read and written the moment they are needed: the game keeps
// no copy. A key that was never written reads as the default the caller passes.
int getStoredInt(const std::string& key, int defaultValue);
void setStoredInt(const std::string& key, int value);
bool getStoredBool(const std::string& key, bool defaultValue);
void setStoredBool(const std::string& key, bool value);
// A time on the game clock stored as a double (an event's end): 0 when never written. A value outside
// 0..INT_MAX (damage) reads as its nearest bound, so differences with the clock cannot overflow.
int getStoredTime(const std::string& key);

// Whether a stored "*"-joined list holds only whole numbers of the int range (an optional '-' and
// digits); an empty text is an empty list. `trailingSeparator`: the writer ends every entry with "*".
bool isStoredNumberList(const std::string& text, bool trailingSeparator = false);
// A stored value that could not be read as written: one message per key and run on stderr, saying
// the game goes on from the defaults. The caller has already put the defaults in its place.
void reportDamagedValue(const std::string& key);

}  // namespace qb
