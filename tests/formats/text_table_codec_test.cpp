/*
 * Checks the stored form of the text tables and the command-line compiler that makes it from
 * tab-separated sources. A stored table is a UTF-8 signature followed by lines of tab-separated
 * cells, with the bytes mixed. Decoding undoes the mixing, requires the signature and splits rows
 * and cells; encoding goes the other way and refuses cells that would not read back the same. A
 * separate damage check names faults that decoding lets pass, such as a last row cut short.
 */
#include "formats/text_table_codec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "formats/tool_run.h"

namespace {

using qb::TextTableCodec;
using Rows = TextTableCodec::Rows;

// Takes a copy, since mix works in place. The same call serves both ways: it makes stored input
// from plain text here and turns a compiled file's first bytes back into plain ones.
std::string mixed(std::string plain) {
    TextTableCodec::mix(plain);
    return plain;
}

// These three bytes count in reported offsets, so the first byte of content is byte 3.
const std::string kBom = "\xEF\xBB\xBF";

TEST(TextTableCompiler, FixtureReadsBackCellByCell) {
    const std::filesystem::path dir = qbtest::makeScratchDir("quimbo-textc");
    ASSERT_FALSE(dir.empty());
    // The "twostory" folder does not exist yet; the compiler has to create it.
    const auto out = dir / "twostory" / "sample.csv";
    const auto result = qbtest::runTool(
        QUIMBO_TEXTC_PATH,
        {"--max-rows", "620", std::string(QUIMBO_TEST_FIXTURES) + "/texts/sample.tsv", out.string()}, dir);
    ASSERT_EQ(result.status, 0) << result.errors;

    const std::string stored = qbtest::readAll(out);
    ASSERT_GE(stored.size(), 3u);
    EXPECT_EQ(mixed(stored.substr(0, 3)), kBom) << "the unmixed file starts with the UTF-8 signature";
    EXPECT_EQ(stored.find("Hello"), std::string::npos) << "the stored bytes are mixed";

    std::string error;
    const auto rows = TextTableCodec::decode(stored, &error);
    ASSERT_TRUE(rows) << error;
    // The table ends at the highest id used, 4, and is not padded to the 620 rows allowed.
    ASSERT_EQ(rows->size(), 5u);
    for (const auto& row : *rows) ASSERT_EQ(row.size(), 30u);

    // Untranslated cells show the English text; ids left out are empty rows; "#" is a line break.
    auto expectRow = [&](std::size_t id, std::map<std::size_t, std::string> own, const std::string& english) {
        // Cells leave out the id column, so cell 0 is English, 1 French and 2 German. A cell
        // listed in own must hold that text, and the others must hold the fallback.
        for (std::size_t c = 0; c < 30; ++c) {
            const auto it = own.find(c);
            EXPECT_EQ((*rows)[id][c], it != own.end() ? it->second : english)
                << "row " << id << " cell " << c;
        }
    };
    expectRow(0, {{1, "Bonjour"}, {2, "Hallo"}}, "Hello");
    expectRow(1, {}, "");
    expectRow(2, {}, "");
    expectRow(3, {{2, "Zwei\nZeilen"}, {4, "你好"}}, "Two\nlines");
    expectRow(4, {}, "Last");

    // Each language with empty cells is warned about with their count; English never is.
    EXPECT_NE(result.errors.find("warning: fr: 2 empty cells show the English text"), std::string::npos)
        << result.errors;
    // Three rows have English text: 0, 3 and 4. German fills two of them, leaving one; French
    // fills one, leaving two; Korean fills none. The empty rows 1 and 2 are not counted.
    EXPECT_NE(result.errors.find("warning: de: 1 empty cell shows the English text"), std::string::npos);
    EXPECT_NE(result.errors.find("warning: ko: 3 empty cells"), std::string::npos);
    EXPECT_EQ(result.errors.find("warning: en:"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(TextTableCodec, DecodesAsTheGameReaderDoes) {
    struct Case {
        const char* what;
        std::string plain;
        Rows rows;
    };
    // A line always holds at least one cell, so an empty line reads as one empty cell and "\t\n"
    // as two. Only a line end completes a row: "x\ny" gives the row "x" and loses "y".
    const Case cases[] = {
        {"cells and rows", kBom + "a\tb\nc\n", {{"a", "b"}, {"c"}}},
        {"text after the last line end is dropped", kBom + "x\ny", {{"x"}}},
        {"empty cells and lines", kBom + "\t\n\n", {{"", ""}, {""}}},
        {"signature only", kBom, {}},
        {"# is a line break", kBom + "one#two#\n", {{"one\ntwo\n"}}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto rows = TextTableCodec::decode(mixed(c.plain), &error);
        ASSERT_TRUE(rows) << c.what << ": " << error;
        EXPECT_EQ(*rows, c.rows) << c.what;
    }
}

// Covers no bytes at all, plain text mixed without a signature, a signature left unmixed, and one
// cut after two of its three bytes.
TEST(TextTableCodec, RefusesBytesWithoutTheSignature) {
    for (const std::string& stored :
         {std::string(), mixed("ab"), kBom + "a\n" /* not mixed */, mixed("\xEF\xBB")}) {
        std::string error;
        EXPECT_FALSE(TextTableCodec::decode(stored, &error));
        EXPECT_FALSE(error.empty());
    }
}

// Differs from decode in two ways: an empty input is not damage here though decode refuses it, and
// an unfinished last row is reported though decode drops it silently.
TEST(TextTableCodec, NamesTheDamageOfATable) {
    struct Case {
        const char* what;
        std::string stored;
        std::string damage;  // "" for a sound table
    };
    // Offsets point at the first byte of the faulty sequence. In the cut character, the signature
    // takes bytes 0 to 2, "a" and the line end 3 and 4, so the broken sequence starts at 5.
    const Case cases[] = {
        {"a sound table", mixed(kBom + "a\tb\n中文\tπ\n"), ""},
        {"signature only", mixed(kBom), ""},
        {"nothing (a missing file)", "", ""},
        {"no signature", mixed("a\tb\n"), "UTF-8 signature"},
        {"not mixed", kBom + "a\n", "UTF-8 signature"},
        {"cut inside a row", mixed(kBom + "a\tb\nc\td"), "last row is cut short"},
        {"cut inside a character", mixed(kBom + "a\n\xE4\xB8"), "byte 5 is not text"},
        {"a stray byte", mixed(kBom + "a\xFF\n"), "byte 4 is not text"},
        {"a zero byte", mixed(kBom + "a\n" + std::string(1, '\0') + "\n"), "byte 5 is not text"},
        {"a carriage return", mixed(kBom + "a\r\n"), "byte 4 is not text"},
        {"a surrogate", mixed(kBom + "\xED\xA0\x80\n"), "byte 3 is not text"},
        {"an overlong form", mixed(kBom + "\xC0\xAF\n"), "byte 3 is not text"},
    };
    for (const Case& c : cases) {
        const std::string damage = TextTableCodec::damage(c.stored);
        // Needs its own branch, because find with an empty string succeeds on whatever message
        // comes back.
        if (c.damage.empty()) {
            EXPECT_EQ(damage, "") << c.what;
        } else {
            EXPECT_NE(damage.find(c.damage), std::string::npos) << c.what << ": " << damage;
        }
    }
}

TEST(TextTableCodec, EncodesLineBreaksAndRefusesWhatItCannotStore) {
    const Rows rows = {{"Two\nlines", "", "中文"}, {}, {"x"}};
    const auto stored = TextTableCodec::encode(rows);
    ASSERT_TRUE(stored);
    // A row without cells is stored as an empty line, so it comes back with one empty cell.
    EXPECT_EQ(*TextTableCodec::decode(*stored), (Rows{{"Two\nlines", "", "中文"}, {""}, {"x"}}));

    // A tab would split the cell, "#" would read back as a line break, and a carriage return
    // counts as damage in a stored table.
    for (const char* cell : {"a\tb", "50#", "line\r"}) {
        std::string error;
        EXPECT_FALSE(TextTableCodec::encode({{"ok", cell}}, &error)) << cell;
        EXPECT_NE(error.find("row 0, cell 1"), std::string::npos) << error;
    }
}

TEST(TextTableCompiler, RefusesFaultySourcesWithTheirLine) {
    const std::filesystem::path dir = qbtest::makeScratchDir("quimbo-textc");
    ASSERT_FALSE(dir.empty());
    const std::string header =
        "id\ten\tfr\tde\tes\tzh-Hans\tzh-Hant\tpt-"
        "BR\tja\tth\tlo\tit\tkm\tru\ttr\tpl\tmy\tyue\tnl\tbo\tid\tvi\tuk\tsv\t"
        "cs\tro\tel\thu\tms\tjv\tko\n";
    struct Case {
        const char* what;
        std::string source;
        std::string message;
    };
    const Case cases[] = {
        {"a language missing from the header", "id\ten\tfr\n0\tHi\n", ":1: the header must be"},
        {"ids out of order", header + "5\tA\n4\tB\n", ":3: text id 4 is not above the previous id 5"},
        {"id past the table", header + "620\tA\n", ":2: text id 620 is past the table's 620 rows"},
        {"no English text", header + "0\t\tSalut\n", ":2: text id 0 has no English text"},
        {"not an id", header + "x1\tA\n", ":2: \"x1\" is not a text id"},
        {"more cells than languages", header + "0" + std::string(31, '\t') + "A\n", ":2: 31 cells"},
        {"no header", "// only a comment\n", ":1: no header line"},
    };
    const auto src = dir / "table.tsv";
    const auto out = dir / "table.csv";
    for (const Case& c : cases) {
        qbtest::writeAll(src, c.source);
        // Puts known bytes back before each case, to show that a refused source leaves the earlier
        // output alone.
        qbtest::writeAll(out, "previous");
        const auto result =
            qbtest::runTool(QUIMBO_TEXTC_PATH, {"--max-rows", "620", src.string(), out.string()}, dir);
        EXPECT_EQ(result.status, 1) << c.what;
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << c.what << ": " << result.errors;
        EXPECT_EQ(qbtest::readAll(out), "previous") << c.what;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
