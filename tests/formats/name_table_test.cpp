/*
 * Checks a table of 3000 fixed-size name slots from three sides: the in-memory class, the
 * program's own table and the command-line compiler that builds one from a text file. Stored bytes
 * are shifted by a constant, and names become readable only after a restore that rewrites the
 * caller's own buffer. The tests therefore go in the order scramble, restore, read, and compare
 * the result with the plain names.
 */
#include "formats/name_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/tool_run.h"

namespace {

using qb::kNameTableBytes;
using qb::kNameTableEntrySize;
using qb::NameTable;

// Copies the name without a terminator and relies on the buffer being zero-filled for one. The
// entry must be below 3000 and the name must fit its slot, as nothing here checks either.
void putName(std::vector<std::uint8_t>& bytes, int entry, const std::string& name) {
    std::memcpy(bytes.data() + static_cast<std::size_t>(entry) * kNameTableEntrySize, name.data(),
                name.size());
}

TEST(NameTable, ScrambledTableRestoresOnceInPlace) {
    std::vector<std::uint8_t> bytes(kNameTableBytes, 0);
    const std::string longest(qb::kNameTableMaxNameLength, 'x');
    putName(bytes, 0, "Panel_Backdrop");
    putName(bytes, 1570, "LayerLives.csb");
    putName(bytes, 2999, longest);
    const std::vector<std::uint8_t> plain = bytes;

    NameTable::scramble(bytes.data(), bytes.size());
    // Samples every 997th byte; the cast wraps the sum at 256 just as the stored byte does.
    for (std::size_t i = 0; i < bytes.size(); i += 997) {
        ASSERT_EQ(bytes[i], static_cast<std::uint8_t>(plain[i] + qb::kNameTableByteOffset)) << "byte " << i;
    }
    const std::string stored(bytes.begin(), bytes.end());
    EXPECT_EQ(stored.find("LayerLives"), std::string::npos) << "names must not read as plain text";

    NameTable table(bytes.data());
    EXPECT_STREQ(table.entry(1570), "") << "nothing is readable before the restore";
    table.restore();
    EXPECT_EQ(bytes, plain);
    table.restore();  // a second call must not take the offset off again
    EXPECT_EQ(bytes, plain);

    EXPECT_STREQ(table.entry(0), "Panel_Backdrop");
    EXPECT_STREQ(table.entry(1570), "LayerLives.csb");
    // 2999 is the last valid index, so this reads a name of full length in the final slot; -1 and
    // 3000 lie just outside and read as empty.
    EXPECT_EQ(table.entry(2999), longest);
    EXPECT_STREQ(table.entry(1), "");
    EXPECT_STREQ(table.entry(-1), "");
    EXPECT_STREQ(table.entry(3000), "");
}

TEST(NameTable, RestoredEntriesAlwaysEndWithinTheirSlot) {
    // A table whose stored bytes have no terminating zeros (a damaged file) still reads entry by entry.
    std::vector<std::uint8_t> bytes(kNameTableBytes,
                                    static_cast<std::uint8_t>('A' + qb::kNameTableByteOffset));
    NameTable table(bytes.data());
    table.restore();
    // Each stored byte restores to 'A', so without a zero forced at the slot's end strlen would
    // run on into the following slots.
    EXPECT_EQ(std::strlen(table.entry(7)), static_cast<std::size_t>(qb::kNameTableMaxNameLength));
}

TEST(ProgramNameTable, EveryEntryMatchesItsLineOfNamesTxt) {
    const std::string text = qbtest::readAll(QUIMBO_NAMES_TXT);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Blank lines count as entries, but a final line end adds none: "A\n\nB" and "A\n\nB\n" both
    // give "A", "" and "B".
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    // Must stop the test on a mismatch, because the loop below indexes lines by entry number.
    ASSERT_EQ(lines.size(), 3000u);
    qb::restoreNameTable();
    qb::restoreNameTable();
    for (int n = 0; n < qb::kNameTableEntryCount; ++n) {
        ASSERT_EQ(qb::getNameTableEntry(n), lines[static_cast<std::size_t>(n)]) << "entry " << n;
    }
    EXPECT_STREQ(qb::getNameTableEntry(2136), "NodeSwapHint.csb");
}

TEST(NamesCompiler, RefusesFaultyTablesAndKeepsThePreviousOutput) {
    const std::filesystem::path dir = qbtest::makeScratchDir("quimbo-namesc");
    ASSERT_FALSE(dir.empty());
    const auto out = dir / "names.bin";
    struct Case {
        const char* what;
        std::string source;
        std::string message;  // part of the error that names the fault's line
    };
    // Messages count lines from 1 and entries from 0, so the second line is reported as ":2: entry
    // 1".
    const Case cases[] = {
        {"name too long", "ok\n" + std::string(64, 'n') + "\n", ":2: entry 1: name of 64 bytes"},
        {"same name twice", "A\nB\nA\n", ":3: entry 2: \"A\" is already entry 0"},
        {"control character", "A\tB\n", ":1: entry 0: control character"},
        {"too many lines", std::string(3001, '\n'), "3001 lines"},
    };
    for (const Case& c : cases) {
        qbtest::writeAll(dir / "names.txt", c.source);
        // Rewritten for each case, so a compiler that truncates its output before checking the
        // source is caught.
        qbtest::writeAll(out, "previous");
        const auto result =
            qbtest::runTool(QUIMBO_NAMESC_PATH, {(dir / "names.txt").string(), out.string()}, dir);
        EXPECT_EQ(result.status, 1) << c.what;
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << c.what << ": " << result.errors;
        EXPECT_EQ(qbtest::readAll(out), "previous") << c.what;
    }

    // A good table: scrambled on disk, readable after the restore.
    qbtest::writeAll(dir / "names.txt", "First\n\nThird.csb\r\n");
    ASSERT_EQ(qbtest::runTool(QUIMBO_NAMESC_PATH, {(dir / "names.txt").string(), out.string()}, dir).status,
              0);
    std::string stored = qbtest::readAll(out);
    // NameTable receives a bare pointer without a length, so a short file has to stop the test
    // before the restore.
    ASSERT_EQ(stored.size(), kNameTableBytes);
    NameTable table(reinterpret_cast<std::uint8_t*>(stored.data()));
    table.restore();
    EXPECT_STREQ(table.entry(0), "First");
    EXPECT_STREQ(table.entry(1), "");
    EXPECT_STREQ(table.entry(2), "Third.csb");
    EXPECT_STREQ(table.entry(3), "");
    std::filesystem::remove_all(dir);
}

}  // namespace
