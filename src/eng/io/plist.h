#pragma once

#include <string>

#include "eng/base/value.h"

namespace eng::plist {

// Property-list XML: dict, array, string, integer, real, true, false (also date and data, as strings).
// On malformed input returns an empty value and sets `error` to a readable message.
Value parse(const std::string& xml, std::string* error = nullptr);
ValueMap parseDictionary(const std::string& xml, std::string* error = nullptr);
// Writes a value back as property-list XML (tools use it to write settings files).
std::string write(const Value& root);

}  // namespace eng::plist
