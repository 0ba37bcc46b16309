#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct CodePoint {
    uint32_t value;
    size_t offset;  // byte offset in the string
};

// Lenient UTF-8 decoding: a malformed byte stands for itself, so nothing is lost from the text.
std::vector<CodePoint> decodeUtf8(const std::string& s);

}  // namespace eng
