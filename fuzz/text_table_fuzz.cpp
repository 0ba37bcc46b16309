// A stored text table, read as the game reads it and as the tools do, from its mixed bytes and from
// the same bytes unmixed (a plain text file in the table's place).
#include "core/text_table.h"
#include "formats/text_table_codec.h"
#include "fuzz_input.h"

namespace {

void read(const std::string& stored) {
    std::string error;
    if (auto rows = qb::TextTableCodec::decode(stored, &error))
        (void)qb::TextTableCodec::encode(*rows, &error);
    (void)qb::TextTable::parse(stored);
    (void)qb::TextTable::parse(stored, "fuzz.csv");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string stored = fuzz::text(data, size);
    read(stored);
    qb::TextTableCodec::mix(stored);
    read(stored);
    return 0;
}
