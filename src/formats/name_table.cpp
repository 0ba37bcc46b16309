#include "formats/name_table.h"

namespace qb {

void NameTable::scramble(std::uint8_t* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(bytes[i] + kNameTableByteOffset);
}

void NameTable::restore() {
    if (restored_) return;
    for (std::size_t i = 0; i < kNameTableBytes; ++i) {
        bytes_[i] = static_cast<std::uint8_t>(bytes_[i] - kNameTableByteOffset);
    }
    // Every entry ends in a zero whatever the stored bytes said, so no read runs into the next entry.
    for (int n = 0; n < kNameTableEntryCount; ++n) {
        bytes_[static_cast<std::size_t>(n) * kNameTableEntrySize + kNameTableMaxNameLength] = 0;
    }
    restored_ = true;
}

const char* NameTable::entry(int n) const {
    if (!restored_ || n < 0 || n >= kNameTableEntryCount) return "";
    return reinterpret_cast<const char*>(bytes_ + static_cast<std::size_t>(n) * kNameTableEntrySize);
}

}  // namespace qb
