#pragma once

#include <string>
#include <vector>

#include "eng/scene/node.h"

namespace eng {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Text drawn with a TrueType face. Measuring needs no window: the content size is current as soon
// as setString (or any other setter) returns. Lines break at "\n" and, when a width is set, at the
// last break opportunity that fits (spaces; between any two characters of text without spaces).
// Bitmap-font and char-map labels are drawn with a TrueType face of matching size (fonts.map).
class Label : public Node {
  public:
    enum class Kind { TTF, BMFONT, CHARMAP };

    // One laid-out line: its text and its measured width in points.
    struct Line {
        std::string text;
        float width = 0;
    };

    // dimensions (0, 0): the label is as large as its text; width only: lines break at that width;
    // both: the text is aligned inside that box.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithBMFont(const std::string& bmfontFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    // A strip of glyphs itemWidth x itemHeight starting at startCharMap; every character takes one cell.
    static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                    int startCharMap);

    bool init() override;
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
    bool initWithBMFont(const std::string& bmfontFile, const std::string& text, TextHAlignment hAlignment,
                        int maxLineWidth);
    bool initWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap);

    // --- text -------------------------------------------------------------
    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    // The game's font file name ("since/DEFAULTall_west.ttf"); fonts.map says which face draws it.
    void setTTFFont(const std::string& fontFile);
    void setBMFontFilePath(const std::string& bmfontFile);
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    Kind getKind() const { return kind_; }

    // --- box and alignment ------------------------------------------------
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlign_, v); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }

    // The text's own colour; the node colour (setColor, tints) multiplies it.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    // A dark rim around the glyphs, drawn from the same text image, so it costs no layout of its own.
    // A width of 0 draws none.
    void enableOutline(const Color4B& color, float width);
    const Color4B& getOutlineColor() const { return outlineColor_; }
    float getOutlineWidth() const { return outlineWidth_; }

    // --- layout, for the renderer -----------------------------------------
    const std::vector<Line>& getLines() const { return lines_; }
    float getLineHeight() const { return lineHeight_; }
    // Size of the text block itself (without the dimensions box).
    Size getTextSize() const { return textSize_; }
    // Where the text block's bottom-left corner sits in the content box, after alignment.
    Vec2 getTextOrigin() const;
    // Char maps: the cell size; every character is drawn centred in its own cell.
    Size getCharMapCell() const { return charCell_; }
    // The face that draws this label: resolved font file, face index and pixel size.
    const std::string& getFacePath() const { return facePath_; }
    int getFaceIndex() const { return faceIndex_; }
    int getFacePixelSize() const { return facePixels_; }
    // Changes whenever anything that affects the pixels changes (renderers key caches on it).
    const std::string& getRenderKey() const { return renderKey_; }

    void draw(Renderer& renderer, const AffineTransform& transform, float globalZ) override;

  protected:
    friend class Factory;
    Label() = default;

    void relayout();

    Kind kind_ = Kind::TTF;
    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Color4B textColor_ = Color4B::WHITE;
    Color4B outlineColor_ = Color4B(0, 0, 0, 255);
    float outlineWidth_ = 0;
    Size charCell_;
    int charStart_ = '0';

    std::vector<Line> lines_;
    float lineHeight_ = 0;
    Size textSize_;
    std::string facePath_;
    int faceIndex_ = 0;
    int facePixels_ = 0;
    std::string renderKey_;
};

}  // namespace eng
