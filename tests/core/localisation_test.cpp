#include "core/localisation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/user_store.h"
#include "eng/io/file_utils.h"
#include "eng/ui/text.h"
#include "formats/text_table_codec.h"
#include "harness.h"

namespace {

using Rows = qb::TextTable::Rows;

std::string mixed(std::string plain) {
    qb::TextTableCodec::mix(plain);
    return plain;
}

std::string signature() { return std::string(qb::TextTableCodec::kSignature); }

// A harness whose resource root is a temporary folder with our own text tables.
class TextTableFiles : public ::testing::Test {
  protected:
    TextTableFiles() {
        qbtest::Harness::Options o;
        o.runScene = false;
        o.useAssets = false;
        harness_ = std::make_unique<qbtest::Harness>(o);
        root_ = harness_->dataDir() + "/assets";
        std::filesystem::create_directories(root_ + "/twostory");
        eng::FileUtils::getInstance()->setResourceRoot(root_);
    }
    void write(const std::string& name, const std::string& stored) const {
        std::ofstream(root_ + "/twostory/" + name, std::ios::binary) << stored;
    }
    std::unique_ptr<qbtest::Harness> harness_;
    std::string root_;
};

TEST(TextTableParse, CellsRowsBreaksAndSignature) {
    const std::string plain =
        "a#b\tsecond\n\tonly second\nlast row\n"
        "text after the last line end";
    const Rows rows = qb::TextTable::parse(mixed(signature() + plain));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"a\nb", "second"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"", "only second"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"last row"}));

    EXPECT_EQ(qb::TextTable::parse(mixed(plain)), rows) << "a table without the signature reads the same";
    EXPECT_TRUE(qb::TextTable::parse("").empty());
    EXPECT_TRUE(qb::TextTable::parse(mixed(signature())).empty());
}

TEST_F(TextTableFiles, FeatureTableLookupByLanguage) {
    write("lifeboat_sales.csv", mixed(signature() + "zero\tnull\n"
                                                    "one\n"
                                                    "two\tzwei\n"));
    qb::setLanguageIndex(0);
    EXPECT_EQ(qb::TextTable::getString("lifeboat_sales.csv", 0), "zero");
    qb::setLanguageIndex(1);
    EXPECT_EQ(qb::TextTable::getString("lifeboat_sales.csv", 2), "zwei");
    EXPECT_EQ(qb::TextTable::getString("lifeboat_sales.csv", 1), "") << "a short row reads as empty";
    EXPECT_EQ(qb::TextTable::getString("lifeboat_sales.csv", 3), "") << "past the last row";
    EXPECT_EQ(qb::TextTable::getString("lifeboat_sales.csv", -1), "");
    EXPECT_EQ(qb::TextTable::getString("missing.csv", 0), "");

    // Read anew on every call: a changed file shows at once.
    write("lifeboat_sales.csv", mixed(signature() + "zero\tnul\n"));
    EXPECT_EQ(qb::TextTable::getString("lifeboat_sales.csv", 0), "nul");
}

// Copies of the game's main table, cut short and overwritten in the middle, each say so once on
// stderr however often they are read; the sound copy says nothing.
TEST_F(TextTableFiles, ADamagedTableSaysSoOnce) {
    std::ifstream in(std::string(QUIMBO_ASSETS_DIR) + "/twostory/lifeboat.csv", std::ios::binary);
    const std::string real((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(real.size(), 1000u);
    std::string corrupted = real;
    corrupted.replace(real.size() / 2, 16, std::string(16, '\0'));
    // Cut where a character starts (the stored bytes are mixed with the table key): a cut inside a
    // character is damage of another kind.
    size_t cut = real.size() / 2 + 7;
    while (cut > 0 &&
           ((static_cast<unsigned char>(real[cut]) ^ qb::TextTableCodec::kTextTableKey) & 0xC0) == 0x80)
        --cut;
    struct Case {
        const char* name;
        std::string stored;
        const char* damage;  // nullptr: no message
    };
    const Case cases[] = {
        {"sound.csv", real, nullptr},
        {"truncated.csv", real.substr(0, cut), "last row is cut short"},
        {"corrupted.csv", corrupted, "is not text"},
    };
    qb::setLanguageIndex(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.stored);
        testing::internal::CaptureStderr();
        for (int i = 0; i < 3; ++i) qb::TextTable::getString(c.name, 1);
        const std::string said = testing::internal::GetCapturedStderr();
        if (!c.damage) {
            EXPECT_EQ(said, "");
            continue;
        }
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(std::string("twostory/") + c.name), std::string::npos) << said;
        EXPECT_NE(said.find(c.damage), std::string::npos) << said;
    }
    EXPECT_FALSE(qb::TextTable::getString("sound.csv", 1).empty()) << "the copy is a real table";
}

TEST_F(TextTableFiles, MainTableKeepsWhatFitsAndIgnoresTheRest) {
    std::string plain;
    for (int row = 0; row < 700; ++row) {
        for (int column = 0; column < 35; ++column) {
            if (column) plain += '\t';
            plain += std::to_string(row) + ":" + std::to_string(column);
        }
        plain += '\n';
    }
    write("lifeboat.csv", mixed(signature() + plain));
    ASSERT_TRUE(qb::loadLanguageTable());
    EXPECT_EQ(qb::getStringById(619, 29), "619:29");
    EXPECT_EQ(qb::getStringById(0, 0), "0:0");
    EXPECT_EQ(qb::getStringById(620, 0), "");
    EXPECT_EQ(qb::getStringById(5, 30), "");
    EXPECT_EQ(qb::getStringById(-1), "");

    qb::setLanguageIndex(7);
    EXPECT_EQ(qb::getStringById(12), "12:7");
    // A damaged store must not index past the table.
    qb::setStoredInt("lifeboat_index", 57);
    EXPECT_EQ(qb::getLanguageIndex(), 29);
    EXPECT_EQ(qb::getStringById(12), "12:29");
    qb::setStoredInt("lifeboat_index", -3);
    EXPECT_EQ(qb::getLanguageIndex(), 0);

    write("lifeboat.csv", "");
    EXPECT_FALSE(qb::loadLanguageTable());
    EXPECT_EQ(qb::getStringById(0, 0), "") << "no stale texts from an earlier load";
}

TEST(LanguageList, SlotsAndLanguagesAreInverse) {
    std::vector<bool> seen(qb::kLanguageCount, false);
    for (int slot = 0; slot < qb::kLanguageCount; ++slot) {
        const int language = qb::languageAtListSlot(slot);
        ASSERT_TRUE(language >= 0 && language < qb::kLanguageCount);
        EXPECT_FALSE(seen[static_cast<size_t>(language)]) << "language " << language << " twice";
        seen[static_cast<size_t>(language)] = true;
        EXPECT_EQ(qb::languageListSlotOf(language), slot);
    }
    EXPECT_EQ(qb::languageAtListSlot(1), 2);
    EXPECT_EQ(qb::languageAtListSlot(11), 21);
    EXPECT_EQ(qb::languageListSlotOf(4), 3);
    EXPECT_EQ(qb::languageListSlotOf(30), 0);
    EXPECT_EQ(qb::languageListSlotOf(-1), 0);
}

TEST(LanguageFonts, OwnFacesSpacingAndPlainAscii) {
    for (int language : {4, 5, 7, 8, 9, 11, 15, 16, 18, 28}) {
        EXPECT_EQ(qb::languageFont(language), "since/DEFAULT" + std::to_string(language) + ".ttf");
        EXPECT_FALSE(qb::languageUsesSpaces(language)) << language;
    }
    EXPECT_EQ(qb::languageFont(29), "since/DEFAULT29.ttf");
    EXPECT_TRUE(qb::languageUsesSpaces(29));
    for (int language : {0, 1, 2, 3, 6, 10, 12, 30, -1}) EXPECT_EQ(qb::languageFont(language), qb::kWestFont);

    EXPECT_TRUE(qb::isPlainAscii("Level 12: OK!~"));
    EXPECT_FALSE(qb::isPlainAscii("two\nlines"));
    EXPECT_FALSE(qb::isPlainAscii("caf\xC3\xA9"));
    EXPECT_EQ(qb::fontForText("1,000", 4), qb::kWestFont);
    EXPECT_EQ(qb::fontForText("\xE7\x94\x9F\xE5\x91\xBD 5", 4), "since/DEFAULT4.ttf");
    EXPECT_EQ(qb::fontForText("\xC3\xA9t\xC3\xA9", 1), qb::kWestFont);
}

TEST(LanguageFonts, AppliedToALabelByItsText) {
    qbtest::Harness harness;
    qb::setLanguageIndex(4);
    eng::ui::Text* text = eng::ui::Text::create("x", qb::kWestFont, 30);
    qb::setLocalizedText(text, std::string("\xE7\x94\x9F\xE5\x91\xBD 5"));  // Chinese "lives" and a digit
    EXPECT_EQ(text->getFontName(), "since/DEFAULT4.ttf");
    qb::setLocalizedText(text, std::string("12,500"));
    EXPECT_EQ(text->getFontName(), qb::kWestFont);
}

TEST(WrapTextToLines, WordsOrCharactersSpreadOverLines) {
    struct Case {
        const char* text;
        int lines;
        int language;
        const char* wrapped;
    };
    const Case cases[] = {
        {"one two three four five six seven", 3, 0, "one two three \nfour five \nsix seven"},
        {"single", 2, 0, "single"},
        {"  lead a b", 2, 0, "  lead \na b"},  // the leading blanks are a unit of their own
        {"a b", 1, 0, "a b"},
        {"a b", 0, 0, "a b"},
        {"a b", -2, 0, "a b"},
        // Five Chinese characters over two lines: three, then two.
        {"\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C\xE5\x95\x8A", 2, 4,
         "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\n\xE7\x95\x8C\xE5\x95\x8A"},
        {"ab c", 4, 4, "a\nb\n \nc"},  // spaces are characters too in an unspaced language
        {"\xFF\xFE", 2, 4, ""},
        {"\xE4\xBD", 1, 4, ""},  // cut off in the middle of a character
        // Khmer "ចាកចេញពីកម្រិត": vowel signs and the stacked letter after the coeng stay with their letter.
        {"ចាកចេញពីកម្រិត", 2, 11, "ចាកចេញ\nពីកម្រិត"},
        // Thai "ไปเล่น": the tone mark stays on its letter.
        {"ไปเล่น", 2, 8, "ไปเ\nล่น"},
        // Japanese: no line begins with a full stop; it stays with the character before it.
        {"ねらって。発射", 2, 7, "ねらって。\n発射"},
        // Tibetan "བཀྲ་ཤིས": the subjoined ra and the vowel sign stay with their letters.
        {"བཀྲ་ཤིས", 2, 18, "བཀྲ་\nཤིས"},
        // Thai "เล็งแล้วยิง สีเดียวกันแตก": the line ends at the space between the phrases, not in a word.
        {"เล็งแล้วยิง สีเดียวกันแตก", 2, 8, "เล็งแล้วยิง\nสีเดียวกันแตก"},
        // A space too far from the even share leaves the characters' split.
        {"\xE4\xBD\xA0 \xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C\xE5\x95\x8A\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96",
         2, 4,
         "\xE4\xBD\xA0 "
         "\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C\n\xE5\x95\x8A\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96"},
        // Thai "ออกจาก ด่าน" on a two-line button: "ออกจา" and "ก ด่าน" would cut the first word.
        {"ออกจาก ด่าน", 2, 8, "ออกจาก\nด่าน"},
        {"", 3, 4, ""},
        // The table's own line break stands: no third line, no word cut in two.
        {"Win a level to join\nthe star race!", 2, 0, "Win a level to join\nthe star race!"},
        {"รางวัล\nทัวร์นาเมนต์", 2, 8, "รางวัล\nทัวร์นาเมนต์"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qb::wrapTextToLines(c.text, c.lines, c.language), c.wrapped)
            << '"' << c.text << "\" over " << c.lines << " in language " << c.language;
    }
}

TEST(FitRules, BoxPropertyAndScaleArithmetic) {
    eng::Size box;
    ASSERT_TRUE(qb::parseTextBox("300*60", box));
    EXPECT_EQ(box, eng::Size(300, 60));
    EXPECT_FALSE(qb::parseTextBox("", box));
    EXPECT_FALSE(qb::parseTextBox("3*", box)) << "shorter than 3 characters";
    EXPECT_FALSE(qb::parseTextBox("300", box));

    struct Case {
        eng::Size box, measured;
        int language;
        bool heightFactor;
        float scale;
    };
    const Case cases[] = {
        {{300, 60}, {600, 40}, 0, true, 0.5f},
        {{300, 60}, {100, 20}, 0, true, 1.05f},   // may grow a little, not to 3
        {{300, 60}, {200, 60}, 29, true, 1.3f},   // min(1.5, 1.3) within the cap of 1.3
        {{300, 60}, {200, 60}, 29, false, 1.0f},  // no height factor when fitting to a given box
        {{300, 60}, {150, 30}, 29, false, 1.3f},
        {{300, 60}, {0, 40}, 0, true, 0.0f},  // nothing measured: leave the scale
        {{300, 60}, {100, 0}, 0, true, 0.0f},
        {{0, 0}, {100, 20}, 0, true, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(qb::fitScale(c.box, c.measured, c.language, c.heightFactor), c.scale)
            << c.measured.width << "x" << c.measured.height << " in " << c.box.width << "x" << c.box.height;
    }
}

TEST(FitRules, RealTextShrinksIntoItsLayoutBox) {
    qbtest::Harness harness;
    qb::setLanguageIndex(0);
    eng::ui::Text* text = eng::ui::Text::create("", qb::kWestFont, 40);
    text->setCustomProperty("300*60");
    qb::setLocalizedText(text, std::string("A sentence far too long for its little box"));
    const eng::Size measured = text->getContentSize();
    ASSERT_GT(measured.width, 300) << "measured with the real face";
    EXPECT_LT(text->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(text->getScale(), qb::fitScale(eng::Size(300, 60), measured, 0, true));
    EXPECT_LE(measured.width * text->getScale(), 300.01f);
    EXPECT_FLOAT_EQ(text->getScaleY(), text->getScaleX());

    // No box property: the scale stays.
    eng::ui::Text* plain = eng::ui::Text::create("", qb::kWestFont, 40);
    plain->setScale(0.7f);
    qb::setLocalizedText(plain, std::string("A sentence far too long for its little box"));
    EXPECT_FLOAT_EQ(plain->getScale(), 0.7f);

    // An empty text measures nothing and keeps its scale too.
    text->setScale(0.8f);
    qb::setLocalizedText(text, std::string());
    EXPECT_FLOAT_EQ(text->getScale(), 0.8f);
}

TEST(FormatThousands, GroupsOfThreeFromTheRight) {
    struct Case {
        int value;
        const char* text;
    };
    const Case cases[] = {{0, "0"},          {999, "999"},           {1000, "1,000"},
                          {12345, "12,345"}, {1234567, "1,234,567"}, {100000, "100,000"},
                          {-1234, "-1,234"}, {-123, "-123"}};
    for (const Case& c : cases) EXPECT_EQ(qb::TextTable::formatThousands(c.value), c.text) << c.value;
    EXPECT_EQ(qb::TextTable::formatThousands(std::string("5000000")), "5,000,000");
}

}  // namespace

// What the fit check measures every language against: one record per text, with its id where it has
// one and the box it was fitted into; a composed text only in English, whose cells it is traced by.
TEST(TextFitRecords, IdsBoxesAndComposedTextsInEnglishOnly) {
    qbtest::Harness harness;
    std::vector<qb::TextFitRecord> records;
    qb::setTextFitRecorder([&](const qb::TextFitRecord& r) { records.push_back(r); });
    // A failed assertion leaves early: the recorder must not outlive the records it writes to.
    struct StopRecording {
        ~StopRecording() { qb::setTextFitRecorder({}); }
    } stop;
    eng::ui::Text* text = eng::ui::Text::create("", qb::kWestFont, 30);

    qb::setLocalizedText(text, 29, eng::Size(300, 60));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].textId, 29);
    EXPECT_EQ(records[0].box.width, 300);
    EXPECT_EQ(records[0].box.height, 60);
    EXPECT_FALSE(records[0].layoutBox);

    qb::setLocalizedText(text, std::string("Level 7"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].textId, -1);
    EXPECT_EQ(records[1].text, "Level 7");

    qb::setLanguageIndex(2);
    qb::setLocalizedText(text, std::string("Level 7"));
    qb::fitTextToBox(text, eng::Size(200, 40));
    EXPECT_EQ(records.size(), 2u) << "a composed text in German cannot be traced to the English cells";
    qb::setLocalizedText(text, 29, 2);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2].textId, 29);
    EXPECT_EQ(records[2].lines, 2);
}
