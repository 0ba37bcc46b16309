// textc: compiles a text table from its readable source (assets/texts/NAME.tsv) into the mixed ".csv"
// that the game reads from "twostory/".
//
//   textc [--max-rows N] SOURCE.tsv OUT.csv
//
// Source form, UTF-8, lines separated by "\n":
//  - lines starting with "//" and blank lines are comments;
//  - the first other line is the header: "id" and the 30 language codes in language order;
//  - every further line is one text: its id (ascending), then a cell per language, tab-separated;
//  - "#" in a cell is a line break; an empty or missing cell shows the English text until translated,
//    and is counted in a warning per language.
// Ids left out become empty rows. Any fault stops the build with its line; the output is only replaced
// when the whole table is good.
#include <array>
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_io.h"
#include "common/text_source.h"
#include "formats/text_table_codec.h"

namespace {

constexpr int kLanguageCount = 30;
// Language codes in language order (index 0..29); docs/asset-formats.md gives names and fonts.
constexpr std::array<std::string_view, kLanguageCount> kLanguageCodes = {
    "en", "fr",  "de", "es", "zh-Hans", "zh-Hant", "pt-BR", "ja", "th", "lo", "it", "km", "ru", "tr", "pl",
    "my", "yue", "nl", "bo", "id",      "vi",      "uk",    "sv", "cs", "ro", "el", "hu", "ms", "jv", "ko"};

}  // namespace

int main(int argc, char** argv) {
    long maxRows = -1;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--max-rows" && i + 1 < argc) {
            maxRows = std::strtol(argv[++i], nullptr, 10);
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.size() != 2) {
        std::cerr << "usage: textc [--max-rows N] SOURCE.tsv OUT.csv\n";
        return 2;
    }
    const std::string& src = paths[0];
    std::string text;
    if (!tools::readFile(src, text)) {
        std::cerr << src << ": cannot read\n";
        return 1;
    }
    if (text.rfind(qb::TextTableCodec::kSignature, 0) == 0)
        text.erase(0, qb::TextTableCodec::kSignature.size());

    int errors = 0;
    auto fail = [&](std::size_t line, const std::string& what) {
        std::cerr << src << ":" << line << ": " << what << "\n";
        ++errors;
    };

    qb::TextTableCodec::Rows rows;
    // Per language, the texts English has that its cell leaves empty (they show in English).
    std::array<int, kLanguageCount> emptyCells{};
    bool haveHeader = false;
    long lastId = -1;
    const std::vector<std::string> lines = tools::split(text, '\n');
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        const std::size_t lineNo = i + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (tools::isCommentLine(line)) continue;
        const std::vector<std::string> fields = tools::split(line, '\t');

        if (!haveHeader) {
            haveHeader = true;
            bool ok = fields.size() == kLanguageCount + 1 && fields[0] == "id";
            for (int c = 0; ok && c < kLanguageCount; ++c)
                ok = fields[static_cast<std::size_t>(c) + 1] == kLanguageCodes[c];
            if (!ok) {
                std::string expected = "id";
                for (auto code : kLanguageCodes) expected += "\\t" + std::string(code);
                fail(lineNo, "the header must be: " + expected);
            }
            continue;
        }

        long id = -1;
        const std::string& idText = fields[0];
        const auto res = std::from_chars(idText.data(), idText.data() + idText.size(), id);
        if (res.ec != std::errc() || res.ptr != idText.data() + idText.size() || id < 0) {
            fail(lineNo, "\"" + idText + "\" is not a text id");
            continue;
        }
        if (id <= lastId) {
            fail(lineNo,
                 "text id " + std::to_string(id) + " is not above the previous id " + std::to_string(lastId));
            continue;
        }
        if (maxRows >= 0 && id >= maxRows) {
            fail(lineNo, "text id " + std::to_string(id) + " is past the table's " + std::to_string(maxRows) +
                             " rows");
            continue;
        }
        if (fields.size() > kLanguageCount + 1) {
            fail(lineNo, std::to_string(fields.size() - 1) + " cells; the table has " +
                             std::to_string(kLanguageCount) + " languages");
            continue;
        }
        if (fields.size() < 2 || fields[1].empty()) {
            fail(lineNo, "text id " + std::to_string(id) + " has no English text");
            continue;
        }
        lastId = id;

        while (static_cast<long>(rows.size()) < id) rows.emplace_back(kLanguageCount);
        qb::TextTableCodec::Row row(kLanguageCount);
        for (int c = 0; c < kLanguageCount; ++c) {
            const std::size_t f = static_cast<std::size_t>(c) + 1;
            const bool filled = f < fields.size() && !fields[f].empty();
            if (!filled) ++emptyCells[static_cast<std::size_t>(c)];
            std::string cell = filled ? fields[f] : fields[1];
            for (char& ch : cell) {
                if (ch == '#') ch = '\n';
            }
            row[static_cast<std::size_t>(c)] = std::move(cell);
        }
        rows.push_back(std::move(row));
    }
    if (!haveHeader) fail(1, "no header line");
    if (errors > 0) return 1;
    for (int c = 1; c < kLanguageCount; ++c) {
        const int empty = emptyCells[static_cast<std::size_t>(c)];
        if (empty > 0) {
            std::cerr << src << ": warning: " << kLanguageCodes[c] << ": " << empty
                      << (empty == 1 ? " empty cell shows" : " empty cells show") << " the English text\n";
        }
    }

    std::string error;
    const auto stored = qb::TextTableCodec::encode(rows, &error);
    if (!stored) {
        std::cerr << src << ": " << error << "\n";
        return 1;
    }
    if (!tools::writeFileAtomically(paths[1], *stored)) {
        std::cerr << paths[1] << ": cannot write\n";
        return 1;
    }
    return 0;
}
