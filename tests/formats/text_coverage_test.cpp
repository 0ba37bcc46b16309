// Every text English has is written in every other language, in every text table; and the script that
// folds translators' files into the tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "formats/tool_run.h"

namespace {

// getline gives no cell after a final tab, so that one is added by hand: "a\t" gives "a" and "",
// while an empty line gives no cells.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) cells.push_back(cell);
    if (!line.empty() && line.back() == '\t') cells.emplace_back();
    return cells;
}

// Collects the gaps of every table before judging, so one run reports the count for each language
// along with a few examples.
TEST(TextCoverage, EveryEnglishTextIsTranslatedInEveryTable) {
    const std::filesystem::path dir = QUIMBO_TEXTS_SOURCE_DIR;
    std::vector<std::filesystem::path> tables;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == ".tsv") tables.push_back(entry.path());
    }
    // Too few tables stops the test here, since a wrong folder would otherwise leave little or
    // nothing to check.
    ASSERT_GE(tables.size(), 4u) << "the text tables are read from " << dir;

    std::map<std::string, int> missingByLanguage;
    std::string firstMissing;
    int texts = 0;
    for (const auto& path : tables) {
        std::ifstream in(path);
        ASSERT_TRUE(in) << path;
        std::vector<std::string> header;
        std::string line;
        while (std::getline(in, line)) {
            // With a CRLF line end the carriage return would stay in the last cell and make an
            // empty translation look filled.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("//", 0) == 0 || line.find_first_not_of(" \t") == std::string::npos) continue;
            const std::vector<std::string> cells = splitTabs(line);
            // The first line that is neither blank nor a comment is the header; it is declared
            // inside the file loop, so each table brings its own.
            if (header.empty()) {
                header = cells;
                ASSERT_EQ(header.size(), 31u) << path << ": id and 30 languages";
                continue;
            }
            // Column 1 is taken as the English text; a row without it asks for no translations and
            // is not counted.
            if (cells.size() < 2 || cells[1].empty()) continue;
            ++texts;
            for (size_t c = 2; c < header.size(); ++c) {
                // A row may stop early, so columns past its last cell count as missing just like
                // empty ones.
                if (c < cells.size() && !cells[c].empty()) continue;
                // The old count is compared, so the first three gaps of a language are listed
                // while counting goes on. Only a gap creates a map key, which is why an empty map
                // means full coverage.
                if (missingByLanguage[header[c]]++ < 3) {
                    firstMissing += "  " + path.stem().string() + " " + cells[0] + " " + header[c] + "\n";
                }
            }
        }
    }
    EXPECT_GT(texts, 300);
    std::string summary;
    for (const auto& [code, count] : missingByLanguage) summary += " " + code + ":" + std::to_string(count);
    EXPECT_TRUE(missingByLanguage.empty()) << "texts missing per language:" << summary << "\nfor example:\n"
                                           << firstMissing;
}

// Runs the script twice on the same table: first without --replace, then with it on the already
// folded result. One refused line does not hold back the good lines of its file.
TEST(FoldTexts, FillsEachLanguagesCellsAndReportsWhatItLeavesOut) {
    const std::filesystem::path dir = qbtest::makeScratchDir("quimbo-fold");
    ASSERT_FALSE(dir.empty());
    std::filesystem::create_directories(dir / "texts");
    std::filesystem::create_directories(dir / "tr");
    const std::string header =
        "id\ten\tfr\tde\tes\tzh-Hans\tzh-Hant\tpt-"
        "BR\tja\tth\tlo\tit\tkm\tru\ttr\tpl\tmy\tyue\tnl\tbo\tid\tvi\tuk\tsv\t"
        "cs\tro\tel\thu\tms\tjv\tko\n";
    qbtest::writeAll(dir / "texts" / "lifeboat.tsv", "// a comment stays\n" + header +
                                                         "0\tLives\tVies\n"
                                                         "4\tLevel %d\n");
    // "id" is Indonesian's code and also the name of the first column: the ids must stay.
    qbtest::writeAll(dir / "tr" / "id.tsv",
                     "lifeboat\t0\tNyawa\nlifeboat\t4\tLevel %d\nlifeboat\t9\tTidak ada\n");
    qbtest::writeAll(dir / "tr" / "fr.tsv", "lifeboat\t0\tLes vies\nlifeboat\t4\tNiveau %s\n");
    const std::string script = std::string(QUIMBO_SCRIPTS_DIR) + "/fold-texts";
    const auto result = qbtest::runTool(
        script, {"--dir", (dir / "tr").string(), "--texts", (dir / "texts").string(), "id", "fr"}, dir);
    EXPECT_EQ(result.status, 1) << "texts were left out";
    EXPECT_NE(result.errors.find("id.tsv:3: lifeboat has no text 9"), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find("fr.tsv:2: placeholders"), std::string::npos) << result.errors;
    const std::string folded = qbtest::readAll(dir / "texts" / "lifeboat.tsv");
    // Indonesian is column 20. Row 0 already reaches column 2, so 18 tabs lead there; row 4
    // reaches only column 1 and needs 19. Its French cell stays empty because "%s" does not match
    // the English "%d".
    EXPECT_EQ(folded, "// a comment stays\n" + header + "0\tLives\tVies" + std::string(18, '\t') + "Nyawa\n" +
                          "4\tLevel %d" + std::string(19, '\t') + "Level %d\n")
        << "French's filled cell is kept without --replace; Indonesian fills column 20";

    const auto replaced = qbtest::runTool(
        script, {"--replace", "--dir", (dir / "tr").string(), "--texts", (dir / "texts").string(), "fr"},
        dir);
    // Still 1, because the French line with the wrong placeholder is refused again.
    EXPECT_EQ(replaced.status, 1);
    EXPECT_NE(qbtest::readAll(dir / "texts" / "lifeboat.tsv").find("0\tLives\tLes vies\t"),
              std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
