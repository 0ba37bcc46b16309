#include "core/localisation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/common_helpers.h"
#include "core/user_store.h"
#include "eng/io/file_utils.h"
#include "eng/scene/label.h"
#include "eng/ui/text.h"
#include "formats/text_table_codec.h"

namespace qb {

namespace {

constexpr const char* kKeyLanguage = "lifeboat_index";
constexpr const char* kMainTable = "twostory/lifeboat.csv";

using LanguageRow = std::array<std::string, kLanguageCount>;
// The main table, filled once at start-up and then only read.
std::array<LanguageRow, kTextIdCount>& anLangStrings() {
    static std::array<LanguageRow, kTextIdCount> table;
    return table;
}

// Language list: slot -> language.
constexpr std::array<int, kLanguageCount> kSlotLanguage = {0,  2,  1,  4,  3,  5,  6,  7,  8,  9,
                                                           10, 21, 13, 17, 22, 26, 20, 24, 25, 27,
                                                           14, 16, 12, 18, 11, 23, 19, 15, 28, 29};

bool hasOwnFace(int language) {
    switch (language) {
        case 4:
        case 5:
        case 7:
        case 8:
        case 9:
        case 11:
        case 15:
        case 16:
        case 18:
        case 28:
        case 29:
            return true;
        default:
            return false;
    }
}

// The text nodes the label functions work on.
struct TextNode {
    eng::ui::Text* text = nullptr;
    eng::Label* label = nullptr;

    explicit TextNode(eng::Node* node)
        : text(dynamic_cast<eng::ui::Text*>(node)), label(text ? nullptr : dynamic_cast<eng::Label*>(node)) {}
    explicit operator bool() const { return text || label; }

    eng::Node* node() const { return text ? static_cast<eng::Node*>(text) : label; }
    const std::string& string() const { return text ? text->getString() : label->getString(); }
    void setString(const std::string& s) const {
        if (text)
            text->setString(s);
        else
            label->setString(s);
    }
    void setFont(const std::string& font) const {
        if (text)
            text->setFontName(font);
        else
            label->setTTFFont(font);
    }
    eng::Size measured() const { return node()->getContentSize(); }
};

std::function<void(const TextFitRecord&)>& fitRecorder() {
    static std::function<void(const TextFitRecord&)> recorder;
    return recorder;
}

// Hands what a label was given to the recorder, when one listens.
void record(const TextNode& target, int textId, const std::string& text, int lines, const eng::Size& box,
            bool layoutBox) {
    if (!fitRecorder()) return;
    // A composed text is traced to the table texts by their English cells.
    if (textId < 0 && getLanguageIndex() != 0) return;
    TextFitRecord r;
    r.textId = textId;
    r.text = text;
    r.fontSize = target.text ? target.text->getFontSize() : target.label->getFontSize();
    r.box = box;
    r.layoutBox = layoutBox;
    r.lines = lines;
    r.lineWidth = target.label ? target.label->getDimensions().width : 0;
    fitRecorder()(r);
}

void fit(const TextNode& target, const eng::Size& box, bool heightFactor) {
    const float s = fitScale(box, target.measured(), getLanguageIndex(), heightFactor);
    if (s > 0) target.node()->setScale(s);
}

// The layout's box, when the node has one (zero otherwise).
eng::Size layoutBoxOf(const TextNode& target) {
    eng::Size box;
    if (!parseTextBox(textBoxPropertyOf(target.node()), box)) return eng::Size();
    return box;
}

void fitToLayoutBox(const TextNode& target) {
    eng::Size box;
    if (parseTextBox(textBoxPropertyOf(target.node()), box)) fit(target, box, true);
}

void setAndFit(eng::Node* label, int textId, const std::string& text, int lines) {
    const TextNode target(label);
    if (!target) return;
    const std::string shown = lines > 0 ? wrapTextToLines(text, lines) : text;
    target.setString(shown);
    applyLanguageFont(label);
    target.setString(shown);
    fitToLayoutBox(target);
    record(target, textId, text, lines, layoutBoxOf(target), true);
}

uint32_t codePointAt(const std::string& text, size_t i, size_t n) {
    const auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(text[i + k])); };
    if (n == 1) return b(0);
    uint32_t cp = b(0) & (0x7Fu >> n);
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (b(k) & 0x3Fu);
    return cp;
}

// Signs drawn on, above, below or beside the letter before them (Thai, Lao, Tibetan, Myanmar, Khmer,
// Javanese), joiners and variation selectors; and the closing punctuation, small kana and marks that no
// line begins with.
bool attachesToPrevious(uint32_t cp) {
    struct Range {
        uint32_t first, last;
    };
    static constexpr Range kMarks[] = {
        {0x0021, 0x0021}, {0x0029, 0x0029}, {0x002C, 0x002E}, {0x003A, 0x003B}, {0x003F, 0x003F},
        {0x0E2F, 0x0E2F}, {0x0E46, 0x0E46}, {0x0F0B, 0x0F14}, {0x104A, 0x104B}, {0x17D4, 0x17D6},
        {0xA9C7, 0xA9C9}, {0x3001, 0x3002}, {0x3009, 0x3009}, {0x300B, 0x300B}, {0x300D, 0x300D},
        {0x300F, 0x300F}, {0x3011, 0x3011}, {0x3041, 0x3041}, {0x3043, 0x3043}, {0x3045, 0x3045},
        {0x3047, 0x3047}, {0x3049, 0x3049}, {0x3063, 0x3063}, {0x3083, 0x3083}, {0x3085, 0x3085},
        {0x3087, 0x3087}, {0x30A1, 0x30A1}, {0x30A3, 0x30A3}, {0x30A5, 0x30A5}, {0x30A7, 0x30A7},
        {0x30A9, 0x30A9}, {0x30C3, 0x30C3}, {0x30E3, 0x30E3}, {0x30E5, 0x30E5}, {0x30E7, 0x30E7},
        {0x30FC, 0x30FC}, {0xFF01, 0xFF01}, {0xFF09, 0xFF09}, {0xFF0C, 0xFF0C}, {0xFF0E, 0xFF0E},
        {0xFF1A, 0xFF1B}, {0xFF1F, 0xFF1F}, {0x0300, 0x036F}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A},
        {0x0E47, 0x0E4E}, {0x0EB1, 0x0EB1}, {0x0EB4, 0x0EBC}, {0x0EC8, 0x0ECD}, {0x0F18, 0x0F19},
        {0x0F35, 0x0F35}, {0x0F37, 0x0F37}, {0x0F39, 0x0F39}, {0x0F3E, 0x0F3F}, {0x0F71, 0x0F84},
        {0x0F86, 0x0F87}, {0x0F8D, 0x0FBC}, {0x0FC6, 0x0FC6}, {0x102B, 0x103E}, {0x1056, 0x1059},
        {0x105E, 0x1060}, {0x1062, 0x1064}, {0x1067, 0x106D}, {0x1071, 0x1074}, {0x1082, 0x108D},
        {0x108F, 0x108F}, {0x109A, 0x109D}, {0x17B4, 0x17D3}, {0x17DD, 0x17DD}, {0x200C, 0x200D},
        {0xA980, 0xA983}, {0xA9B3, 0xA9C0}, {0xFE00, 0xFE0F},
    };
    for (const Range& r : kMarks) {
        if (cp >= r.first && cp <= r.last) return true;
    }
    return false;
}

// Viramas that stack the next letter under this one (Myanmar, Khmer, Javanese).
bool stacksNext(uint32_t cp) { return cp == 0x1039 || cp == 0x17D2 || cp == 0xA9C0; }

}  // namespace

// --- tables ------------------------------------------------------------------------------------

bool loadLanguageTable() {
    const std::string stored = eng::FileUtils::getInstance()->getDataFromFile(kMainTable);
    const TextTable::Rows rows = TextTable::parse(stored, kMainTable);
    auto& table = anLangStrings();
    for (auto& row : table) row.fill(std::string());
    // The table has room for 620 ids in 30 languages; anything past that is ignored.
    const size_t rowCount = std::min(rows.size(), table.size());
    for (size_t r = 0; r < rowCount; ++r) {
        const size_t cells = std::min(rows[r].size(), table[r].size());
        for (size_t c = 0; c < cells; ++c) table[r][c] = rows[r][c];
    }
    restoreNameTable();
    if (rows.empty()) {
        std::fprintf(stderr, "quimbo: the text table %s could not be read; texts will be empty\n",
                     kMainTable);
        return false;
    }
    return true;
}

const std::string& getStringById(int id) { return getStringById(id, getLanguageIndex()); }

const std::string& getStringById(int id, int language) {
    static const std::string kEmpty;
    if (id < 0 || id >= kTextIdCount || language < 0 || language >= kLanguageCount) return kEmpty;
    return anLangStrings()[static_cast<size_t>(id)][static_cast<size_t>(language)];
}

// --- the current language ----------------------------------------------------------------------

int getLanguageIndex() {
    // The store is outside input: a damaged value must not index past the table.
    return std::clamp(getStoredInt(kKeyLanguage, 0), 0, kLanguageCount - 1);
}

void setLanguageIndex(int language) { setStoredInt(kKeyLanguage, language); }

int getLanguageListSlot() { return languageListSlotOf(getLanguageIndex()); }

int languageListSlotOf(int language) {
    if (language < 1 || language >= kLanguageCount) return 0;
    const auto it = std::find(kSlotLanguage.begin(), kSlotLanguage.end(), language);
    return static_cast<int>(it - kSlotLanguage.begin());
}

int languageAtListSlot(int slot) {
    if (slot < 0 || slot >= kLanguageCount) return 0;
    return kSlotLanguage[static_cast<size_t>(slot)];
}

bool languageUsesSpaces() { return languageUsesSpaces(getLanguageIndex()); }

bool languageUsesSpaces(int language) { return language == 29 || !hasOwnFace(language); }

std::string languageFont(int language) {
    if (language < 0 || language >= kLanguageCount || !hasOwnFace(language)) return kWestFont;
    return "since/DEFAULT" + std::to_string(language) + ".ttf";
}

std::string fontForText(const std::string& text, int language) {
    return isPlainAscii(text) ? std::string(kWestFont) : languageFont(language);
}

// --- labels ------------------------------------------------------------------------------------

void setLocalizedText(eng::Node* label, int textId) { setAndFit(label, textId, getStringById(textId), 0); }

void setLocalizedText(eng::Node* label, const std::string& text) { setAndFit(label, -1, text, 0); }

void setLocalizedText(eng::Node* label, const std::string& text, int lines) {
    setAndFit(label, -1, text, std::max(lines, 0));
}

void setLocalizedText(eng::Node* label, int textId, int lines) {
    setAndFit(label, textId, getStringById(textId), std::max(lines, 0));
}

void setLocalizedText(eng::Node* label, int textId, const eng::Size& box) {
    const TextNode target(label);
    if (!target) return;
    target.setString(getStringById(textId));
    applyLanguageFont(label);
    fit(target, box, false);
    record(target, textId, target.string(), 0, box, false);
}

void fitTextToBox(eng::Node* label, const eng::Size& box) {
    const TextNode target(label);
    if (!target) return;
    applyLanguageFont(label);
    fit(target, box, false);
    record(target, -1, target.string(), 0, box, false);
}

void setTextFitRecorder(std::function<void(const TextFitRecord&)> recorder) {
    fitRecorder() = std::move(recorder);
}

void applyLanguageFont(eng::Node* label) {
    const TextNode target(label);
    if (!target) return;
    target.setFont(fontForText(target.string(), getLanguageIndex()));
}

// --- pure rules --------------------------------------------------------------------------------

bool isPlainAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 32 && b <= 126;
    });
}

std::string wrapTextToLines(const std::string& text, int lines) {
    return wrapTextToLines(text, lines, getLanguageIndex());
}

std::string wrapTextToLines(const std::string& text, int lines, int language) {
    if (lines < 1) return text;  // no line to put the text on: leave it as it is
    // A text the table already breaks into lines keeps them: spread again, it would get more lines than
    // asked for, and a break in the middle of a word.
    if (text.find('\n') != std::string::npos) return text;
    std::vector<std::string> units;
    if (languageUsesSpaces(language)) {
        // A word starts at a non-space that follows a space and keeps its trailing spaces.
        for (size_t i = 0; i < text.size(); ++i) {
            if (units.empty() || (text[i] != ' ' && text[i - 1] == ' ')) units.emplace_back();
            units.back().push_back(text[i]);
        }
    } else {
        // A vowel sign or stacked letter stays with the letter it belongs to: a line that began with
        // it would draw it on a dotted circle.
        bool joinNext = false;
        for (size_t i = 0; i < text.size();) {
            const size_t n = TextTableCodec::utf8Length(text, i);
            if (n == 0) return {};
            const uint32_t cp = codePointAt(text, i, n);
            if (!units.empty() && (joinNext || attachesToPrevious(cp)))
                units.back() += text.substr(i, n);
            else
                units.push_back(text.substr(i, n));
            joinNext = stacksNext(cp);
            i += n;
        }
    }
    const size_t count = units.size();
    const size_t base = count / static_cast<size_t>(lines);
    const size_t extra = count % static_cast<size_t>(lines);
    // Where each line ends: an even share of the units.
    std::vector<size_t> ends;
    for (size_t line = 0, end = 0; line < static_cast<size_t>(lines); ++line) {
        end += base + (line < extra ? 1 : 0);
        ends.push_back(end);
    }
    std::vector<bool> atSpace(ends.size(), false);
    if (!languageUsesSpaces(language)) {
        // Thai, Lao, Khmer and Burmese put a space between phrases: a line that ends at a space near
        // its even share keeps a word whole.
        const size_t reach = base / 2;
        for (size_t line = 0; reach > 0 && line + 1 < ends.size(); ++line) {
            const size_t lo = line == 0 ? 2 : ends[line - 1] + 2;
            const size_t hi = ends[line + 1] - 1;
            for (size_t d = 0; d <= reach; ++d) {
                const size_t later = ends[line] + d, earlier = ends[line] >= d ? ends[line] - d : 0;
                if (later <= hi && units[later - 1] == " ") {
                    ends[line] = later;
                    atSpace[line] = true;
                    break;
                }
                if (earlier >= lo && units[earlier - 1] == " ") {
                    ends[line] = earlier;
                    atSpace[line] = true;
                    break;
                }
            }
        }
    }
    std::string out;
    size_t next = 0;
    for (size_t line = 0; line < ends.size() && next < count; ++line) {
        const size_t end = std::min(ends[line], count);
        if (end == next) continue;
        // The space a line was ended at is not drawn.
        for (; next < end; ++next) {
            if (!(atSpace[line] && next + 1 == end)) out += units[next];
        }
        if (next < count) out += '\n';
    }
    return out;
}

bool parseTextBox(const std::string& property, eng::Size& box) {
    if (property.size() < 3) return false;
    const std::vector<std::string> pieces = splitString(property, "*", false);
    if (pieces.size() < 2) return false;
    box = eng::Size(static_cast<float>(std::atoi(pieces[0].c_str())),
                    static_cast<float>(std::atoi(pieces[1].c_str())));
    return true;
}

float fitScale(const eng::Size& box, const eng::Size& measured, int language, bool heightFactor) {
    // Nothing measured (an empty text) or no room: a ratio would be infinite or zero, so leave the scale.
    if (measured.width <= 0 || measured.height <= 0 || box.width <= 0 || box.height <= 0) return 0;
    const bool tallScript = language == 29;
    const float sx = box.width / measured.width;
    float sy = box.height / measured.height;
    if (heightFactor && tallScript) sy *= 1.3f;
    return std::min({sx, sy, tallScript ? 1.3f : 1.05f});
}

std::string textBoxPropertyOf(const eng::Node* label) {
    return label ? label->getCustomProperty() : std::string();
}

}  // namespace qb
