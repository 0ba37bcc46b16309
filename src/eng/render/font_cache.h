#pragma once

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace eng {

// The face that draws one of the game's font names.
struct FontFace {
    std::string path;  // font file on disk
    int index = 0;     // face within a collection (.ttc)
    int size = 0;      // pixel size for bitmap fonts and char maps; 0 = the label's own size
};

// A stretch of a text drawn with one open face.
struct TextRun {
    TTF_Font* font = nullptr;
    std::string text;
    const char* script = nullptr;  // ISO 15924 tag the run is shaped as

    // Sets the face to shape this run; call it before measuring or drawing the run's text.
    void prepare() const {
        if (font && script) TTF_SetFontScriptName(font, script);
    }
};

// Maps the game's font names to installed faces through fonts.map (in the resource root) and keeps
// open faces by file, index and pixel size. A name that fonts.map does not list, or whose file is
// missing, is drawn with DejaVu Sans and warned about once.
class FontCache {
  public:
    static FontCache* getInstance();
    static void destroyInstance();

    static constexpr const char* kFallbackPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Replaces the map with the text of a fonts.map file (see docs/asset-formats.md) until the
    // resource root changes. Returns the number of lines that could not be read (each is reported).
    int loadMap(const std::string& text);
    // Forgets the map, so the resources' fonts.map is read again when next needed.
    void reset();
    // The face for a font name: its map entry, else a font file of that name in the resources,
    // else the fallback face ("" and "*" name the fallback face).
    FontFace resolve(const std::string& fontName);
    // An open face, or nullptr when neither it nor the fallback can be opened.
    TTF_Font* getFont(const FontFace& face, int pixelSize);

    // `text` cut into stretches for `font`: characters the face lacks but the fallback face has are drawn
    // with the fallback face at the same pixel size, so a number or a name in Latin letters inside a
    // text of another script shows no boxes. Each run knows its script, which the face must be set to
    // (TextRun::prepare) for reordering and stacking in Myanmar, Khmer, Tibetan and the like. An empty
    // text gives no run.
    std::vector<TextRun> textRuns(TTF_Font* font, int pixelSize, const std::string& text);
    // ISO 15924 tag of the first character of a script of its own ("Latn" for Latin, "Zyyy" when the
    // text has only digits, spaces and punctuation).
    static const char* scriptOf(const std::string& text);

    // Warnings given so far (each missing name or file warns once).
    int getWarningCount() const { return warnings_; }

  private:
    FontCache() = default;
    ~FontCache();
    void loadMapFromResources();
    void warnOnce(const std::string& key, const std::string& message);
    FontFace fallback() const;
    FontFace resolveUncached(const std::string& fontName);

    std::map<std::string, FontFace> map_;
    std::map<std::string, FontFace> resolved_;
    std::string fallbackPath_ = kFallbackPath;
    int fallbackIndex_ = 0;
    bool mapLoaded_ = false;
    std::string mapRoot_;  // resource root the map was read from
    std::map<std::tuple<std::string, int, int>, TTF_Font*> open_;
    std::set<std::string> warned_;
    int warnings_ = 0;
};

}  // namespace eng
