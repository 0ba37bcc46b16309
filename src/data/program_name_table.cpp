// The program's name table: the scrambled bytes linked in by name_table.S, restored in place once.
#include <cstdio>
#include <mutex>

#include "formats/name_table.h"

extern "C" std::uint8_t qb_name_table[];
extern "C" const std::uint8_t qb_name_table_end[];

namespace qb {
namespace {

NameTable& programTable() {
    static NameTable table(qb_name_table);
    return table;
}

}  // namespace

void restoreNameTable() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The names compiler writes exactly kNameTableBytes; a table of another size is not read at all.
        const auto size = static_cast<std::size_t>(qb_name_table_end - qb_name_table);
        if (size == kNameTableBytes) {
            programTable().restore();
        } else {
            std::fprintf(stderr,
                         "quimbo: the linked name table has %zu bytes instead of %zu; names read as empty\n",
                         size, kNameTableBytes);
        }
    });
}

const char* getNameTableEntry(int n) {
    restoreNameTable();
    return programTable().entry(n);
}

}  // namespace qb
