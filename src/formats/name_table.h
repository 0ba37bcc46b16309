#pragma once

#include <cstddef>
#include <cstdint>

namespace qb {

// The name table: 3,000 fixed-size entries, each a zero-terminated name of at most 63 bytes (layout
// files, nodes inside layouts, other resources). The program carries it with an offset added to every
// byte so the names do not read as plain text in the binary; it is made readable once, in place.
inline constexpr int kNameTableEntryCount = 3000;
inline constexpr int kNameTableEntrySize = 64;
inline constexpr int kNameTableMaxNameLength = kNameTableEntrySize - 1;
inline constexpr std::size_t kNameTableBytes =
    static_cast<std::size_t>(kNameTableEntryCount) * kNameTableEntrySize;
// Added (modulo 256) to every stored byte. Obfuscation only: the names are not secret.
inline constexpr std::uint8_t kNameTableByteOffset = 0x5D;

// The table's layout over storage of kNameTableBytes bytes that the caller owns.
class NameTable {
  public:
    explicit NameTable(std::uint8_t* bytes) : bytes_(bytes) {}

    // What the names compiler does: adds the offset to every byte.
    static void scramble(std::uint8_t* bytes, std::size_t size);

    // Takes the offset off every byte, once; a second call does nothing.
    void restore();

    // The text of entry n; "" for n outside 0..2999 or while the table is still scrambled.
    const char* entry(int n) const;

  private:
    std::uint8_t* bytes_;
    bool restored_ = false;
};

// The program's own table, linked from the generated names library (quimbo::names, which defines these
// two). The first call of either restores it; later calls of restoreNameTable do nothing.
void restoreNameTable();
const char* getNameTableEntry(int n);

}  // namespace qb
