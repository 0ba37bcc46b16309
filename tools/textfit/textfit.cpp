// textfit: measures every language's texts in the boxes of the labels that show them, with the
// language's font at the label's size and the game's own fit and wrap rules, and checks that the
// faces draw every character.
//
//   textfit --texts DIR --labels FILE --fonts FILE [--min-scale F] [--quiet]
//
// DIR holds the readable text tables (NAME.tsv, as textc reads them). FILE (--labels) lists what the
// labels were given, one label a line as `quimbo --text-fit-log` writes it: text id (-1 for a composed
// text), font size, box width and height (0 0: no box), 1 for a layout box, lines, line width, text.
// A composed text is traced to the table texts it contains (by their English cells), and each
// language shows it with its own cells in their place.
//
// A text does not fit when the scale that fits it into its box is below --min-scale (default 0.5):
// drawn at less than half its label's size, it is no longer read with ease. (English needs 0.61 at
// the least; the faces of scripts that stack letters, Javanese's the most, take more line height for
// glyphs of the same size, so a short text on two lines in a low box may need a little less.) A text of a
// label without a box does not fit when it is wider than its English text by more than the same factor's
// inverse would allow. Every character of every text must be drawn by the language's face (or, for a
// character it lacks, by the "*" face); one neither draws shows as a box and is listed.
//
// Prints a line per misfit and per missing character, then a summary per language; exits 1 when
// anything is listed, 2 on bad arguments or unreadable files.
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/text_source.h"
#include "core/localisation.h"
#include "eng/base/ref.h"
#include "eng/base/utf8.h"
#include "eng/render/font_cache.h"
#include "eng/scene/label.h"

namespace {

constexpr int kLanguages = qb::kLanguageCount;
constexpr const char* kMainTable = "lifeboat";

std::string lineBreaks(std::string s) {
    std::replace(s.begin(), s.end(), '#', '\n');
    return s;
}

std::string shown(std::string s) {
    std::replace(s.begin(), s.end(), '\n', '#');
    return s;
}

// One text of a table: its cells in every language (an empty cell shows English, as in the game).
struct Text {
    std::string table;
    int id = 0;
    std::array<std::string, kLanguages> cells;
};

struct Tables {
    std::vector<Text> texts;
    std::map<std::pair<std::string, int>, size_t> index;
    std::vector<std::string> codes;

    const Text* find(const std::string& table, int id) const {
        const auto it = index.find({table, id});
        return it == index.end() ? nullptr : &texts[it->second];
    }
};

bool readTables(const std::string& dir, Tables& out) {
    std::vector<std::string> names;
    for (const char* n :
         {"lifeboat", "lifeboat_sales", "lifeboat_treasure_express", "lifeboat_treasure_wheel"})
        names.emplace_back(n);
    for (const std::string& name : names) {
        std::string data;
        if (!tools::readFile(dir + "/" + name + ".tsv", data)) {
            std::cerr << "textfit: cannot read " << dir << "/" << name << ".tsv\n";
            return false;
        }
        bool header = false;
        for (std::string line : tools::split(data, '\n')) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (tools::isCommentLine(line)) continue;
            const std::vector<std::string> f = tools::split(line, '\t');
            if (!header) {
                header = true;
                if (out.codes.empty()) out.codes.assign(f.begin() + 1, f.end());
                continue;
            }
            if (f.size() < 2 || f[1].empty()) continue;
            Text t;
            t.table = name;
            t.id = std::atoi(f[0].c_str());
            for (int c = 0; c < kLanguages; ++c) {
                const size_t k = static_cast<size_t>(c) + 1;
                t.cells[static_cast<size_t>(c)] = lineBreaks(k < f.size() && !f[k].empty() ? f[k] : f[1]);
            }
            out.index[{name, t.id}] = out.texts.size();
            out.texts.push_back(std::move(t));
        }
    }
    if (out.codes.size() != static_cast<size_t>(kLanguages)) {
        std::cerr << "textfit: the tables' header does not name 30 languages\n";
        return false;
    }
    return true;
}

// What one label was given.
struct Placement {
    int id = -1;
    float fontSize = 0;
    float boxW = 0, boxH = 0;
    bool layoutBox = false;
    int lines = 0;
    float lineWidth = 0;
    std::string text;  // as given (English when recorded in English)
};

bool readPlacements(const std::string& path, std::vector<Placement>& out) {
    std::string data;
    if (!tools::readFile(path, data)) {
        std::cerr << "textfit: cannot read " << path << "\n";
        return false;
    }
    std::set<std::string> seen;
    int number = 0;
    for (const std::string& line : tools::split(data, '\n')) {
        ++number;
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        const std::vector<std::string> f = tools::split(line, '\t');
        if (f.size() != 8) {
            std::cerr << path << ":" << number << ": not 8 tab-separated fields\n";
            return false;
        }
        if (!seen.insert(line).second) continue;
        Placement p;
        p.id = std::atoi(f[0].c_str());
        p.fontSize = std::strtof(f[1].c_str(), nullptr);
        p.boxW = std::strtof(f[2].c_str(), nullptr);
        p.boxH = std::strtof(f[3].c_str(), nullptr);
        p.layoutBox = f[4] == "1";
        p.lines = std::atoi(f[5].c_str());
        p.lineWidth = std::strtof(f[6].c_str(), nullptr);
        p.text = lineBreaks(f[7]);
        out.push_back(std::move(p));
    }
    return true;
}

// A composed text as pieces: literal stretches and table texts.
struct Piece {
    const Text* text = nullptr;  // null: `literal`
    std::string literal;
};

// The table texts whose English cells make up `s`, longest first, without overlaps. Empty when no
// table text is found in it.
// Words only: line breaks and runs of spaces are one space, none at the ends.
std::string words(const std::string& s) {
    std::string out;
    for (const char c : s) {
        const bool space = c == ' ' || c == '\n' || c == '\t';
        if (space && (out.empty() || out.back() == ' ')) continue;
        out += space ? ' ' : c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::vector<Piece> trace(const std::string& given, const Tables& tables) {
    // The whole text of one table text, spread over lines by its caller.
    for (const Text& t : tables.texts) {
        if (words(t.cells[0]) == words(given)) return {Piece{&t, {}}};
    }
    // A line break a caller put in (spreading the text over lines) stands where English has a space.
    auto flat = [](std::string x) {
        std::replace(x.begin(), x.end(), '\n', ' ');
        return x;
    };
    const std::string s = flat(given);
    std::vector<const Text*> byLength;
    for (const Text& t : tables.texts) {
        const std::string& en = t.cells[0];
        if (en.size() >= 2 && s.find(flat(en)) != std::string::npos) byLength.push_back(&t);
    }
    std::stable_sort(byLength.begin(), byLength.end(),
                     [](const Text* a, const Text* b) { return a->cells[0].size() > b->cells[0].size(); });
    std::vector<std::pair<size_t, const Text*>> found;  // start, text
    std::vector<bool> taken(s.size(), false);
    for (const Text* t : byLength) {
        const std::string en = flat(t->cells[0]);
        for (size_t at = s.find(en); at != std::string::npos; at = s.find(en, at + 1)) {
            if (std::any_of(taken.begin() + static_cast<long>(at),
                            taken.begin() + static_cast<long>(at + en.size()), [](bool b) { return b; }))
                continue;
            std::fill(taken.begin() + static_cast<long>(at),
                      taken.begin() + static_cast<long>(at + en.size()), true);
            found.emplace_back(at, t);
        }
    }
    std::vector<Piece> pieces;
    if (found.empty()) return pieces;
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    size_t at = 0;
    for (const auto& [start, t] : found) {
        if (start > at) pieces.push_back({nullptr, given.substr(at, start - at)});
        pieces.push_back({t, {}});
        at = start + t->cells[0].size();
    }
    if (at < s.size()) pieces.push_back({nullptr, s.substr(at)});
    return pieces;
}

std::string compose(const std::vector<Piece>& pieces, int language) {
    std::string out;
    for (const Piece& p : pieces) out += p.text ? p.text->cells[static_cast<size_t>(language)] : p.literal;
    return out;
}

// Measures texts as the game's labels do.
class Measure {
  public:
    Measure() : label_(eng::Label::createWithTTF("", qb::kWestFont, 20)) {}

    eng::Size size(const std::string& text, const std::string& font, float fontSize, float lineWidth) {
        label_->setTTFFont(font);
        label_->setFontSize(fontSize);
        label_->setDimensions(lineWidth, 0);
        label_->setString(text);
        return label_->getContentSize();
    }

  private:
    eng::RefPtr<eng::Label> label_;
};

bool drawsItself(uint32_t cp) {
    return cp == '\n' || cp == ' ' || cp == 0xA0 || (cp >= 0x200B && cp <= 0x200D);
}

struct Summary {
    int texts = 0;
    int misfits = 0;
    int missing = 0;   // characters no face draws
    int borrowed = 0;  // characters drawn by the "*" face
};

}  // namespace

int main(int argc, char** argv) {
    std::string textsDir, labelsPath, fontsPath;
    float minScale = 0.5f;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--texts" && value(textsDir)) continue;
        if (arg == "--labels" && value(labelsPath)) continue;
        if (arg == "--fonts" && value(fontsPath)) continue;
        if (arg == "--quiet") {
            quiet = true;
            continue;
        }
        if (arg == "--min-scale" && value(v)) {
            minScale = std::strtof(v.c_str(), nullptr);
            if (minScale > 0 && minScale <= 1) continue;
        }
        std::cerr << "usage: textfit --texts DIR --labels FILE --fonts FILE [--min-scale F] [--quiet]\n";
        return 2;
    }
    if (textsDir.empty() || labelsPath.empty() || fontsPath.empty()) {
        std::cerr << "usage: textfit --texts DIR --labels FILE --fonts FILE [--min-scale F] [--quiet]\n";
        return 2;
    }
    Tables tables;
    std::vector<Placement> placements;
    std::string fontsMap;
    if (!readTables(textsDir, tables) || !readPlacements(labelsPath, placements)) return 2;
    if (!tools::readFile(fontsPath, fontsMap)) {
        std::cerr << "textfit: cannot read " << fontsPath << "\n";
        return 2;
    }
    eng::FontCache* fonts = eng::FontCache::getInstance();
    if (fonts->loadMap(fontsMap) != 0) return 2;

    // A label set without a box and then fitted into one by its caller is measured in that box, with
    // the cells of the text id it was set with (the fit records the text alone: another id may have the
    // same English).
    {
        std::set<std::pair<std::string, float>> boxed;
        auto key = [](const Placement& p) { return std::make_pair(words(p.text), p.fontSize); };
        std::map<std::pair<std::string, float>, int> ids;
        for (const Placement& p : placements) {
            if (p.id >= 0 && !(p.boxW > 0 && p.boxH > 0)) ids.emplace(key(p), p.id);
        }
        for (Placement& p : placements) {
            if (!(p.boxW > 0 && p.boxH > 0)) continue;
            boxed.insert(key(p));
            const auto it = ids.find(key(p));
            if (p.id < 0 && it != ids.end()) p.id = it->second;
        }
        placements.erase(std::remove_if(placements.begin(), placements.end(),
                                        [&](const Placement& p) {
                                            return !(p.boxW > 0 && p.boxH > 0) && boxed.count(key(p)) > 0;
                                        }),
                         placements.end());
    }

    std::array<Summary, kLanguages> summary{};
    int problems = 0;
    Measure measure;

    // Fit: every placed text in every language.
    int untraced = 0;
    std::set<std::pair<std::string, int>> placed;
    for (const Placement& p : placements) {
        std::vector<Piece> pieces;
        if (p.id >= 0) {
            if (const Text* t = tables.find(kMainTable, p.id)) pieces.push_back({t, {}});
        } else {
            pieces = trace(p.text, tables);
        }
        if (pieces.empty()) {
            ++untraced;
            continue;
        }
        for (const Piece& piece : pieces) {
            if (piece.text) placed.insert({piece.text->table, piece.text->id});
        }
        // A table text the caller spread over lines before fitting it: every language is spread over
        // as many lines.
        int lines = p.lines;
        if (lines == 0 && pieces.size() == 1 && pieces[0].text &&
            pieces[0].text->cells[0].find('\n') == std::string::npos)
            lines = static_cast<int>(std::count(p.text.begin(), p.text.end(), '\n')) + 1;
        if (lines == 1) lines = 0;
        float englishExtent = 0;
        for (int lang = 0; lang < kLanguages; ++lang) {
            const std::string text = compose(pieces, lang);
            const std::string wrapped = lines > 0 ? qb::wrapTextToLines(text, lines, lang) : text;
            const std::string font = qb::fontForText(wrapped, lang);
            const eng::Size size = measure.size(wrapped, font, p.fontSize, p.lineWidth);
            float scale = 1;
            if (p.boxW > 0 && p.boxH > 0) {
                scale = qb::fitScale(eng::Size(p.boxW, p.boxH), size, lang, p.layoutBox);
                if (scale <= 0) continue;
            } else {
                // No box: the label keeps its size, so measure against the room English takes (its
                // lines' height when the label wraps them at its own width).
                const float extent = p.lineWidth > 0 ? size.height : size.width;
                if (lang == 0) englishExtent = extent;
                if (englishExtent > 0 && extent > 0) scale = std::min(1.0f, englishExtent / extent);
            }
            if (scale + 1e-4f >= minScale) continue;
            ++summary[static_cast<size_t>(lang)].misfits;
            ++problems;
            std::printf("misfit %s %s: scale %.2f in %gx%g at %g pt: %s\n",
                        tables.codes[static_cast<size_t>(lang)].c_str(),
                        pieces.size() == 1 && pieces[0].text
                            ? (pieces[0].text->table + " " + std::to_string(pieces[0].text->id)).c_str()
                            : ("composed \"" + shown(p.text) + "\"").c_str(),
                        static_cast<double>(scale), static_cast<double>(p.boxW), static_cast<double>(p.boxH),
                        static_cast<double>(p.fontSize), shown(wrapped).c_str());
        }
    }

    // Glyphs: every text of every table, in the face its language draws it with.
    for (const Text& t : tables.texts) {
        for (int lang = 0; lang < kLanguages; ++lang) {
            const std::string& text = t.cells[static_cast<size_t>(lang)];
            Summary& s = summary[static_cast<size_t>(lang)];
            ++s.texts;
            TTF_Font* face = fonts->getFont(fonts->resolve(qb::fontForText(text, lang)), 32);
            TTF_Font* other = fonts->getFont(fonts->resolve("*"), 32);
            if (!face) {
                std::cerr << "textfit: no face for " << qb::fontForText(text, lang) << "\n";
                return 2;
            }
            std::set<uint32_t> reported;
            for (const eng::CodePoint& cp : eng::decodeUtf8(text)) {
                if (drawsItself(cp.value) || TTF_GlyphIsProvided32(face, cp.value)) continue;
                if (other && TTF_GlyphIsProvided32(other, cp.value)) {
                    ++s.borrowed;
                    continue;
                }
                if (!reported.insert(cp.value).second) continue;
                ++s.missing;
                ++problems;
                std::printf("missing %s %s %d: U+%04X in \"%s\"\n",
                            tables.codes[static_cast<size_t>(lang)].c_str(), t.table.c_str(), t.id, cp.value,
                            shown(text).c_str());
            }
        }
    }

    if (!quiet || problems > 0) {
        std::printf("%-8s %6s %8s %8s %9s\n", "language", "texts", "misfits", "missing", "borrowed");
        for (int lang = 0; lang < kLanguages; ++lang) {
            const Summary& s = summary[static_cast<size_t>(lang)];
            std::printf("%-8s %6d %8d %8d %9d\n", tables.codes[static_cast<size_t>(lang)].c_str(), s.texts,
                        s.misfits, s.missing, s.borrowed);
        }
        std::printf(
            "%zu labels measured (%d composed texts not from the tables), %zu of %zu texts placed; "
            "smallest scale %.2f\n",
            placements.size(), untraced, placed.size(), tables.texts.size(), static_cast<double>(minScale));
    }
    eng::AutoreleasePool::instance().clear();
    eng::FontCache::destroyInstance();
    return problems > 0 ? 1 : 0;
}
