/*
 * Turns a font name into a face on disk, a face into an open SDL_ttf font, and a text into
 * stretches that each use one open font. Names go through resolve, which first brings the map in
 * line with the current resource root and then remembers its answer. getFont keeps what it opens
 * until the cache is destroyed, and textRuns relies on it for the fallback font. When a name or a
 * file fails, the fallback face takes its place.
 */
#include "eng/render/font_cache.h"

#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <system_error>

#include "eng/base/utf8.h"
#include "eng/io/file_utils.h"

namespace eng {
namespace {

FontCache* gInstance = nullptr;

// The error_code form reports failure by returning false instead of throwing, so an unreadable
// path or a directory counts as missing.
bool fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Starts the font engine on first need, and again after destroyInstance has shut it down. A failed
// start is retried on each call but printed once.
bool ensureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        static bool reported = false;
        if (!reported) std::fprintf(stderr, "fonts: cannot start the font engine: %s\n", TTF_GetError());
        reported = true;
        return false;
    }
    return true;
}

// "size=36" -> 36; false on anything else.
bool parseSizeField(const std::string& field, int& out) {
    if (field.rfind("size=", 0) != 0) return false;
    try {
        size_t used = 0;
        int v = std::stoi(field.substr(5), &used);
        // stoi stops at the first character it cannot use, so the count must cover the whole rest:
        // "size=36px" uses 2 of 4 characters and is refused.
        if (used != field.size() - 5 || v <= 0 || v > 1000) return false;
        out = v;
        return true;
    } catch (...) {
        return false;
    }
}

struct ScriptRange {
    uint32_t first, last;
    const char* tag;
};

// Both ends are inclusive and no ranges overlap, so their order does not matter. ASCII digits and
// punctuation lie in none of them and get no tag.
constexpr ScriptRange kScripts[] = {
    {0x0041, 0x005A, "Latn"}, {0x0061, 0x007A, "Latn"}, {0x00C0, 0x024F, "Latn"}, {0x1E00, 0x1EFF, "Latn"},
    {0x0370, 0x03FF, "Grek"}, {0x1F00, 0x1FFF, "Grek"}, {0x0400, 0x052F, "Cyrl"}, {0x0E00, 0x0E7F, "Thai"},
    {0x0E80, 0x0EFF, "Laoo"}, {0x0F00, 0x0FFF, "Tibt"}, {0x1000, 0x109F, "Mymr"}, {0xA9E0, 0xA9FF, "Mymr"},
    {0xAA60, 0xAA7F, "Mymr"}, {0x1780, 0x17FF, "Khmr"}, {0x19E0, 0x19FF, "Khmr"}, {0xA980, 0xA9DF, "Java"},
    {0x1100, 0x11FF, "Hang"}, {0x3130, 0x318F, "Hang"}, {0xAC00, 0xD7AF, "Hang"}, {0x3040, 0x309F, "Hira"},
    {0x30A0, 0x30FF, "Kana"}, {0x3400, 0x4DBF, "Hani"}, {0x4E00, 0x9FFF, "Hani"}, {0xF900, 0xFAFF, "Hani"},
};

const char* scriptOfCodePoint(uint32_t cp) {
    for (const ScriptRange& r : kScripts) {
        if (cp >= r.first && cp <= r.last) return r.tag;
    }
    return nullptr;
}

// Spaces and joiners belong to whichever stretch they are in.
bool joinsAnyRun(uint32_t cp) { return cp == ' ' || cp == 0xA0 || (cp >= 0x200B && cp <= 0x200D); }

}  // namespace

const char* FontCache::scriptOf(const std::string& text) {
    for (const CodePoint& cp : decodeUtf8(text)) {
        if (const char* tag = scriptOfCodePoint(cp.value)) return tag;
    }
    return "Zyyy";
}

std::vector<TextRun> FontCache::textRuns(TTF_Font* font, int pixelSize, const std::string& text) {
    std::vector<TextRun> runs;
    if (text.empty() || !font) return runs;
    TTF_Font* other = getFont(fallback(), pixelSize);
    // getFont returns the same pointer for the same face and size, so this comparison detects a
    // text already drawn with the fallback; it then stays in one run.
    if (other == font) other = nullptr;
    const std::vector<CodePoint> cps = decodeUtf8(text);
    for (size_t i = 0; i < cps.size(); ++i) {
        const uint32_t cp = cps[i].value;
        TTF_Font* face = font;
        if (!runs.empty() && joinsAnyRun(cp)) {
            face = runs.back().font;
        } else if (other && !TTF_GlyphIsProvided32(font, cp) && TTF_GlyphIsProvided32(other, cp)) {
            face = other;
        }
        // A character's bytes reach to the offset of the next one, or to the end of the text, so
        // multi-byte characters are copied whole.
        const size_t end = i + 1 < cps.size() ? cps[i + 1].offset : text.size();
        if (runs.empty() || runs.back().font != face) runs.push_back({face, std::string(), nullptr});
        runs.back().text.append(text, cps[i].offset, end - cps[i].offset);
    }
    // Runs break where the face changes, not the script, so tagging waits until each is complete:
    // "12 ab" gets "Latn" from its "a".
    for (TextRun& run : runs) run.script = scriptOf(run.text);
    return runs;
}

FontCache* FontCache::getInstance() {
    if (!gInstance) gInstance = new FontCache();
    return gInstance;
}

// Closes every font handed out by getFont, so no TTF_Font pointer or TextRun obtained earlier may
// be used afterwards.
void FontCache::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

FontCache::~FontCache() {
    // Fonts must be closed before TTF_Quit. Null entries stand for faces that failed to open.
    for (auto& [key, font] : open_) {
        if (font) TTF_CloseFont(font);
    }
    if (TTF_WasInit()) TTF_Quit();
}

// Starts from an empty map and the built-in fallback, so nothing carries over from the previous
// text. Open fonts stay, since they are keyed by file and not by game name.
int FontCache::loadMap(const std::string& text) {
    map_.clear();
    resolved_.clear();
    fallbackPath_ = kFallbackPath;
    fallbackIndex_ = 0;
    mapLoaded_ = true;
    // Recording the root here makes loadMapFromResources leave this map alone until the root
    // changes or reset is called.
    mapRoot_ = FileUtils::getInstance()->getResourceRoot();
    int bad = 0;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string w; fields >> std::quoted(w);) f.push_back(w);  // "a path with spaces"
        if (f.empty()) continue;
        FontFace face;
        bool ok = f.size() >= 2 && f.size() <= 4;
        if (ok) face.path = f[1];
        // The optional fields may come in either order: "title a.ttc 2 size=36" gives index 2 and
        // size 36. What is not a valid size must be a whole non-negative number, or the line is
        // rejected.
        for (size_t i = 2; ok && i < f.size(); ++i) {
            if (parseSizeField(f[i], face.size)) continue;
            try {
                size_t used = 0;
                face.index = std::stoi(f[i], &used);
                ok = used == f[i].size() && face.index >= 0;
            } catch (...) {
                ok = false;
            }
        }
        if (!ok) {
            std::fprintf(stderr, "fonts.map:%d: expected \"name file [index] [size=N]\", got \"%s\"\n",
                         lineNo, line.c_str());
            ++bad;
            continue;
        }
        // A "*" line sets the default face, and its size is not kept. When a name is listed twice,
        // the later line replaces the earlier.
        if (f[0] == "*") {
            fallbackPath_ = face.path;
            fallbackIndex_ = face.index;
        } else {
            map_[f[0]] = face;
        }
    }
    return bad;
}

void FontCache::reset() {
    mapLoaded_ = false;
    resolved_.clear();
}

void FontCache::loadMapFromResources() {
    FileUtils* files = FileUtils::getInstance();
    if (mapLoaded_ && mapRoot_ == files->getResourceRoot()) return;
    std::string text = files->getDataFromFile("fonts.map");
    if (text.empty())
        warnOnce("fonts.map", "fonts: no fonts.map in the resources; every font is drawn with DejaVu");
    // Empty text is loaded too: that marks the map as read, so a missing file is not looked up
    // again for each name.
    loadMap(text);
}

void FontCache::warnOnce(const std::string& key, const std::string& message) {
    // Keys outlive loadMap and reset, so a name already warned about stays quiet after a reload.
    if (!warned_.insert(key).second) return;
    ++warnings_;
    std::fprintf(stderr, "%s\n", message.c_str());
}

FontFace FontCache::fallback() const {
    FontFace f;
    f.path = fileExists(fallbackPath_) ? fallbackPath_ : kFallbackPath;
    // The index belongs to the configured file; once the built-in path replaces it, face 0 is
    // used.
    f.index = f.path == fallbackPath_ ? fallbackIndex_ : 0;
    return f;
}

FontFace FontCache::resolve(const std::string& fontName) {
    // Must come before the lookup: after a root change it clears resolved_, which would otherwise
    // return faces from the old root.
    loadMapFromResources();
    if (auto it = resolved_.find(fontName); it != resolved_.end()) return it->second;
    FontFace face = resolveUncached(fontName);
    resolved_[fontName] = face;
    return face;
}

FontFace FontCache::resolveUncached(const std::string& fontName) {
    // No name, or "*", asks for the default face itself: nothing to warn about.
    if (fontName.empty() || fontName == "*") return fallback();
    if (auto it = map_.find(fontName); it != map_.end()) {
        FontFace face = it->second;
        if (!face.path.empty() && face.path[0] != '/') {
            // Relative entries name fonts shipped in the resources.
            face.path = FileUtils::getInstance()->fullPathForFilename(face.path);
        }
        if (fileExists(face.path)) return face;
        warnOnce(fontName, "fonts: \"" + fontName + "\" maps to a missing file " + it->second.path +
                               "; drawing it with DejaVu");
        FontFace fb = fallback();
        // The mapped size is kept, so a label that relies on it keeps its pixel size in the
        // substitute face.
        fb.size = face.size;
        return fb;
    }
    // A real font file of that name among the resources (tests ship one).
    std::string shipped = fontName.empty() ? "" : FileUtils::getInstance()->fullPathForFilename(fontName);
    if (fileExists(shipped)) {
        const std::string ext = std::filesystem::path(shipped).extension().string();
        // A file that exists but has another extension is not opened as a font; the name goes on
        // to the fallback.
        if (ext == ".ttf" || ext == ".ttc" || ext == ".otf") return FontFace{shipped, 0, 0};
    }
    warnOnce(fontName, "fonts: no face for \"" + fontName + "\" in fonts.map; drawing it with DejaVu");
    return fallback();
}

// The cache owns the returned font; callers must not close it. Each pixel size of a face is a
// separate open font.
TTF_Font* FontCache::getFont(const FontFace& face, int pixelSize) {
    if (pixelSize <= 0 || !ensureTtf()) return nullptr;
    auto key = std::make_tuple(face.path, face.index, pixelSize);
    auto it = open_.find(key);
    if (it == open_.end()) {
        TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
        if (!font) warnOnce("open:" + face.path, "fonts: cannot open " + face.path + ": " + TTF_GetError());
        // A face that failed stays null here so it is not retried every frame.
        it = open_.emplace(key, font).first;
    }
    if (it->second) return it->second;
    FontFace fb = fallback();
    // The second call asks for the fallback itself, so if that fails too the test is false and the
    // recursion ends in nullptr.
    if (fb.path != face.path || fb.index != face.index) return getFont(fb, pixelSize);
    return nullptr;
}

}  // namespace eng
