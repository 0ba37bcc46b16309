#pragma once

#include <string>

namespace qb {

// Single values of the settings store, read and written the moment they are needed: the game keeps
// no copy. A key that was never written reads as the default the caller passes.
int getStoredInt(const std::string& key, int defaultValue);
void setStoredInt(const std::string& key, int value);
bool getStoredBool(const std::string& key, bool defaultValue);
void setStoredBool(const std::string& key, bool value);

}  // namespace qb
