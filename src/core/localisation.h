#pragma once

#include <functional>
#include <string>

#include "core/text_table.h"
#include "eng/base/geometry.h"
#include "formats/name_table.h"  // getNameTableEntry

namespace eng {
class Node;
}

namespace qb {

// Thirty languages, 0..29; the current one is the stored int "lifeboat_index". Language 0 is English.
inline constexpr int kLanguageCount = 30;
// Rows of the main table ("twostory/lifeboat.csv"): text ids 0..619.
inline constexpr int kTextIdCount = 620;

inline constexpr const char* kWestFont = "since/DEFAULTall_west.ttf";

// --- tables ------------------------------------------------------------------------------------
// Reads the main table into memory (rows past 620 and cells past 30 are ignored) and makes the name
// table readable. Start-up calls it once, before any text is shown. False (with a message on stderr)
// when the main table could not be read: every text then reads empty.
bool loadLanguageTable();

// Text of the id in the current / a given language; empty for an id or language out of range.
const std::string& getStringById(int id);
const std::string& getStringById(int id, int language);

// --- the current language ----------------------------------------------------------------------
// A stored value outside 0..29 (a damaged store) is clamped into 0..29.
int getLanguageIndex();
void setLanguageIndex(int language);

// The language list's order: slot 0 is language 0, the others follow a fixed table.
int getLanguageListSlot();             // slot of the current language
int languageListSlotOf(int language);  // 0 for language 0 and anything outside 1..29
int languageAtListSlot(int slot);      // the inverse; 0 for a slot outside 0..29

// Languages written without spaces between words (4, 5, 7, 8, 9, 11, 15, 16, 18, 28).
bool languageUsesSpaces();
bool languageUsesSpaces(int language);
// "since/DEFAULT<n>.ttf" for the languages with their own face, else kWestFont.
std::string languageFont(int language);

// --- labels ------------------------------------------------------------------------------------
// The functions below take a text node: an eng::ui::Text (what layouts make) or an eng::Label; any
// other node is left alone.

// Sets the text, the language's font, then fits the label into the "W*H" box its layout gives it
// (a label without that property keeps its scale).
void setLocalizedText(eng::Node* label, int textId);
void setLocalizedText(eng::Node* label, const std::string& text);
// The same, spread over `lines` lines first (wrapTextToLines).
void setLocalizedText(eng::Node* label, const std::string& text, int lines);
void setLocalizedText(eng::Node* label, int textId, int lines);
// The text of the id, then fitTextToBox with `box`.
void setLocalizedText(eng::Node* label, int textId, const eng::Size& box);

// Language font, then the scale that fits `box` (min of both ratios, at most 1.05; 1.3 in language 29).
void fitTextToBox(eng::Node* label, const eng::Size& box);
// kWestFont for a plain-ASCII string whatever the language, else the current language's font.
void applyLanguageFont(eng::Node* label);
// The font applyLanguageFont picks for a text in a language.
std::string fontForText(const std::string& text, int language);

// --- fit records -------------------------------------------------------------------------------
// What the label functions were given, so a tool can measure every language's text in the same box.
struct TextFitRecord {
    int textId = -1;         // main-table id; -1 for a text the caller composed
    std::string text;        // the text in the current language, before it was spread over lines
    float fontSize = 0;      // the label's font size
    eng::Size box;           // the box fitted into; zero when the label keeps its scale
    bool layoutBox = false;  // the layout's "W*H" box (with the 1.3 height factor of language 29)
    int lines = 0;           // the lines the text was spread over (wrapTextToLines); 0 when not
    float lineWidth = 0;     // the label's own line width for wrapping; 0 when it has none
};
// Every text the label functions set is passed to `recorder` (none by default; empty to stop).
void setTextFitRecorder(std::function<void(const TextFitRecord&)> recorder);

// --- pure rules (the label functions use these) ------------------------------------------------
// True when every byte is a printable ASCII character (32..126).
bool isPlainAscii(const std::string& text);
// Spreads the units (words with their trailing spaces in a spaced language, characters otherwise)
// over `lines` lines, the first (units mod lines) lines taking one more. Fewer than one line, or a
// text that already holds a line break, leaves the text unchanged; in an unspaced language a text that
// is not valid UTF-8 gives "".
std::string wrapTextToLines(const std::string& text, int lines);
std::string wrapTextToLines(const std::string& text, int lines, int language);
// The "W*H" box property of a layout text node; false when it is absent or malformed.
bool parseTextBox(const std::string& property, eng::Size& box);
// Scale for a text measured as `measured` in `box` in a language: min(W / w, H / h), H / h times
// 1.3 in language 29 when heightFactor, capped at 1.05 (1.3 in language 29). 0 when the measured
// or box size is not positive: the caller then leaves the scale alone.
float fitScale(const eng::Size& box, const eng::Size& measured, int language, bool heightFactor);
// The "W*H" property of a node as the layout loader kept it ("" when none).
std::string textBoxPropertyOf(const eng::Node* label);

}  // namespace qb
