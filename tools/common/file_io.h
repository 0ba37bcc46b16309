#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// File helpers the asset compilers share.
namespace tools {

// The whole file into `out`; false when it cannot be opened or read (a folder, say).
bool readFile(const std::filesystem::path& path, std::string& out);

// Writes beside the target and renames over it, so a reader, or the next build after a failed one,
// never finds half a file. The parent folder is made when missing. On failure the target is left as it
// was and nothing is left beside it.
bool writeFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size);

inline bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    return writeFileAtomically(path, bytes.data(), bytes.size());
}
inline bool writeFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    return writeFileAtomically(path, bytes.data(), bytes.size());
}

}  // namespace tools
