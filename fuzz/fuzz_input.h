#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "eng/base/ref.h"

namespace fuzz {

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Frees what a run created (nodes and actions come autoreleased), so one run leaves nothing for the next.
inline void endRun() { eng::AutoreleasePool::instance().clear(); }

}  // namespace fuzz
