/*
 * Lays out a label's text into lines and sizes the node to match. Each initWith method stores its
 * settings and then calls init, and setters that affect layout store theirs and call relayout,
 * which rebuilds all derived state in one pass: face, lines, text size, content size and render
 * key. Inside it, Measurer supplies widths and wrapParagraph breaks a paragraph at the width
 * limit. Fields must be set before relayout runs, because it reads them and takes no arguments.
 * Drawing only hands the finished label to the renderer.
 */
#include "eng/scene/label.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "eng/base/utf8.h"
#include "eng/render/font_cache.h"
#include "eng/render/renderer.h"

namespace eng {
namespace {

// Used when the face resolved for a bitmap font reports no size of its own.
constexpr int kDefaultBitmapFontPixels = 32;

std::vector<CodePoint> decode(const std::string& s) { return decodeUtf8(s); }

// Scripts written without spaces between words may break between any two characters.
bool breaksAnywhere(uint32_t cp) {
    return (cp >= 0x0E00 && cp <= 0x0EFF) ||  // Thai, Lao
           (cp >= 0x1000 && cp <= 0x109F) ||  // Myanmar
           (cp >= 0x1780 && cp <= 0x17FF) ||  // Khmer
           (cp >= 0x0F00 && cp <= 0x0FFF) ||  // Tibetan
           (cp >= 0xA980 && cp <= 0xA9DF) ||  // Javanese
           (cp >= 0x2E80 && cp <= 0x9FFF) ||  // CJK, kana
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

bool isSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

// Measures text with a face, or estimates it when no face could be opened at all.
class Measurer {
  public:
    Measurer(TTF_Font* font, float pixels) : font_(font), pixels_(pixels) {}
    float width(const std::string& s) const {
        if (s.empty()) return 0;
        if (font_) {
            int total = 0;
            // One string can be split over several fonts. If a single run can't be measured, the
            // partial total is dropped and the whole string is estimated, so real and guessed
            // widths never mix.
            bool measured = true;
            for (const TextRun& run :
                 FontCache::getInstance()->textRuns(font_, static_cast<int>(std::lround(pixels_)), s)) {
                int w = 0, h = 0;
                run.prepare();
                if (TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) != 0) measured = false;
                total += w;
            }
            if (measured) return static_cast<float>(total);
        }
        // Counts code points, not bytes, so accented or CJK text isn't overestimated: 10
        // characters at 20 pixels give 110.
        return pixels_ * 0.55f * static_cast<float>(decode(s).size());
    }
    float lineHeight() const { return font_ ? static_cast<float>(TTF_FontLineSkip(font_)) : pixels_ * 1.2f; }

  private:
    TTF_Font* font_;
    float pixels_;
};

std::string trimEnd(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

// Greedy line breaking of one paragraph (no "\n" inside) to maxWidth.
void wrapParagraph(const std::string& para, float maxWidth, const Measurer& m,
                   std::vector<Label::Line>& out) {
    // A limit of 0 or less means no wrapping. An empty paragraph has width 0 and also ends here,
    // as one empty line, so blank lines keep their height.
    if (maxWidth <= 0 || m.width(para) <= maxWidth) {
        out.push_back({para, m.width(para)});
        return;
    }
    std::vector<CodePoint> cps = decode(para);
    size_t start = 0;  // index into cps
    // Turns a code point index into a byte offset, with the end of the list mapping to the end of
    // the string. Cutting only at these offsets never splits a multi-byte character.
    auto byteAt = [&](size_t i) { return i < cps.size() ? cps[i].offset : para.size(); };
    while (start < cps.size()) {
        // Skip the spaces a break left at the start of a line.
        while (start < cps.size() && isSpace(cps[start].value)) ++start;
        if (start >= cps.size()) break;
        // Most characters from `start` that fit, by bisection on the measured width.
        size_t lo = start + 1, hi = cps.size();
        auto fits = [&](size_t end) {
            return m.width(para.substr(byteAt(start), byteAt(end) - byteAt(start))) <= maxWidth;
        };
        if (fits(hi)) {
            lo = hi;
        } else {
            // Here hi is known not to fit, and lo either fits or is the one-character minimum. The
            // search ends when they are neighbours, which relies on a longer prefix not being
            // narrower.
            while (hi - lo > 1) {
                size_t mid = (lo + hi) / 2;
                (fits(mid) ? lo : hi) = mid;
            }
        }
        size_t end = lo;
        // When the next character is a space, the line already ends on a whole word. Otherwise,
        // with "hello world" and room for "hello wo", end is 8 and the scan goes back to 6, just
        // after the space; trimming then leaves "hello" and the next line starts at "w".
        if (end < cps.size() && !isSpace(cps[end].value)) {
            // Back up to the last break opportunity; a word longer than the line is cut where it overflows.
            for (size_t k = end; k > start + 1; --k) {
                const uint32_t before = cps[k - 1].value, after = cps[k].value;
                if (isSpace(before) || isSpace(after) || breaksAnywhere(before) || breaksAnywhere(after)) {
                    end = k;
                    break;
                }
            }
        }
        std::string text = trimEnd(para.substr(byteAt(start), byteAt(end) - byteAt(start)));
        // Measured again because trimming may have shortened the text, and alignment depends on
        // the visible width.
        out.push_back({text, m.width(text)});
        start = end;
    }
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createWith<Label>([&](Label& label) {
        return label.initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
    });
}

Label* Label::createWithBMFont(const std::string& bmfontFile, const std::string& text,
                               TextHAlignment hAlignment, int maxLineWidth) {
    return createWith<Label>(
        [&](Label& label) { return label.initWithBMFont(bmfontFile, text, hAlignment, maxLineWidth); });
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                int startCharMap) {
    return createWith<Label>([&](Label& label) {
        return label.initWithCharMap(charMapFile, itemWidth, itemHeight, startCharMap);
    });
}

bool Label::init() {
    anchor_ = Vec2::ANCHOR_MIDDLE;
    relayout();
    return true;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    kind_ = Kind::TTF;
    text_ = text;
    fontFile_ = fontFile;
    // A size of zero or less falls back to 12.
    fontSize_ = fontSize > 0 ? fontSize : 12;
    dimensions_ = dimensions;
    hAlign_ = hAlignment;
    vAlign_ = vAlignment;
    return init();
}

bool Label::initWithBMFont(const std::string& bmfontFile, const std::string& text, TextHAlignment hAlignment,
                           int maxLineWidth) {
    kind_ = Kind::BMFONT;
    text_ = text;
    fontFile_ = bmfontFile;
    hAlign_ = hAlignment;
    // A negative width becomes 0, which turns wrapping off. The height of 0 lets the label grow
    // with its lines.
    dimensions_ = Size(static_cast<float>(std::max(0, maxLineWidth)), 0);
    fontSize_ = 0;  // taken from the face the bitmap font maps to
    return init();
}

bool Label::initWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap) {
    // Rejected before any field changes. The cell size is the unit for both the width and the line
    // height of a char map.
    if (itemWidth <= 0 || itemHeight <= 0) return false;
    kind_ = Kind::CHARMAP;
    fontFile_ = charMapFile;
    charCell_ = Size(static_cast<float>(itemWidth), static_cast<float>(itemHeight));
    charStart_ = startCharMap;
    fontSize_ = 0;
    return init();
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setTTFFont(const std::string& fontFile) {
    // The name alone is not enough for the early return: the same file under another kind is sized
    // differently and needs a new layout.
    if (kind_ == Kind::TTF && fontFile == fontFile_) return;
    if (kind_ == Kind::CHARMAP) charCell_ = Size::ZERO;
    kind_ = Kind::TTF;
    fontFile_ = fontFile;
    // Bitmap and char-map labels start with size 0, so the pixel size of the last layout is taken
    // over and the text keeps its scale.
    if (fontSize_ <= 0) fontSize_ = static_cast<float>(facePixels_ > 0 ? facePixels_ : 12);
    relayout();
}

void Label::setBMFontFilePath(const std::string& bmfontFile) {
    kind_ = Kind::BMFONT;
    fontFile_ = bmfontFile;
    fontSize_ = 0;
    relayout();
}

void Label::setFontSize(float size) {
    // relayout reads fontSize_ only for the TTF kind; the other kinds take their pixels from the
    // face or cell.
    if (size <= 0 || size == fontSize_) return;
    fontSize_ = size;
    relayout();
}

void Label::setDimensions(float width, float height) {
    Size d(std::max(0.0f, width), std::max(0.0f, height));
    if (d == dimensions_) return;
    dimensions_ = d;
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == hAlign_ && v == vAlign_) return;
    hAlign_ = h;
    vAlign_ = v;
    // Line breaks don't depend on alignment, but the render key contains it and has to be rebuilt.
    relayout();
}

void Label::setTextColor(const Color4B& color) { textColor_ = color; }

void Label::enableOutline(const Color4B& color, float width) {
    outlineColor_ = color;
    outlineWidth_ = width > 0 ? width : 0;
}

// LEFT and BOTTOM keep the offset 0. In a 200 x 100 box, text of 81 x 30 that is centred
// horizontally and aligned to the top gets x = 59.5, rounded to 60, and y = 70. Text larger than
// its box can get a negative offset and then sticks out of it.
Vec2 Label::getTextOrigin() const {
    float x = 0, y = 0;
    const float boxW = contentSize_.width, boxH = contentSize_.height;
    if (hAlign_ == TextHAlignment::CENTER) x = (boxW - textSize_.width) * 0.5f;
    if (hAlign_ == TextHAlignment::RIGHT) x = boxW - textSize_.width;
    if (vAlign_ == TextVAlignment::TOP) y = boxH - textSize_.height;
    if (vAlign_ == TextVAlignment::CENTER) y = (boxH - textSize_.height) * 0.5f;
    return Vec2(std::round(x), std::round(y));
}

void Label::relayout() {
    FontCache* fonts = FontCache::getInstance();
    FontFace face = fonts->resolve(fontFile_);
    if (kind_ == Kind::TTF) {
        facePixels_ = static_cast<int>(std::lround(fontSize_));
    } else if (kind_ == Kind::BMFONT) {
        facePixels_ = face.size > 0 ? face.size : kDefaultBitmapFontPixels;
    } else {
        // Glyphs a little smaller than their cell, as a drawn strip leaves a margin.
        facePixels_ = face.size > 0 ? face.size : static_cast<int>(charCell_.height * 0.9f);
    }
    // A font size of 0.3 rounds to 0, and so would a cell 1 high after scaling, so the size is
    // held at 1 or more.
    facePixels_ = std::max(1, facePixels_);
    facePath_ = face.path;
    faceIndex_ = face.index;
    TTF_Font* font = fonts->getFont(face, facePixels_);
    Measurer m(font, static_cast<float>(facePixels_));

    lines_.clear();
    if (!text_.empty()) {
        size_t start = 0;
        // Leaves only after the piece behind the last newline is handled, so "a\n" gives two
        // lines, the second one empty.
        while (true) {
            size_t nl = text_.find('\n', start);
            std::string para = text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            // Drops the carriage return of a "\r\n" ending so that it is neither measured nor
            // drawn.
            if (!para.empty() && para.back() == '\r') para.pop_back();
            // Char maps don't wrap at the dimensions width; a line is as wide as its character
            // count times the cell.
            if (kind_ == Kind::CHARMAP) {
                lines_.push_back({para, charCell_.width * static_cast<float>(decode(para).size())});
            } else {
                wrapParagraph(para, dimensions_.width, m, lines_);
            }
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
    }
    lineHeight_ = kind_ == Kind::CHARMAP ? charCell_.height : m.lineHeight();
    float widest = 0;
    for (const Line& l : lines_) widest = std::max(widest, l.width);
    textSize_ = Size(std::ceil(widest), lineHeight_ * static_cast<float>(lines_.size()));
    // Each axis is chosen separately: with width 200 and height 0 the box stays 200 wide and grows
    // downwards line by line.
    Size content(dimensions_.width > 0 ? dimensions_.width : textSize_.width,
                 dimensions_.height > 0 ? dimensions_.height : textSize_.height);
    // On a changed size this repositions children placed by fraction and calls
    // onContentSizeChanged. The lines and text size are already new at that point, while
    // renderKey_ is still the previous one.
    setContentSize(content);

    char buf[160];
    std::snprintf(buf, sizeof buf, "%d|%d|%d|%d|%d|%g|%g|%g|%d|", static_cast<int>(kind_), faceIndex_,
                  facePixels_, static_cast<int>(hAlign_), static_cast<int>(vAlign_), textSize_.width,
                  charCell_.width, charCell_.height, charStart_);
    renderKey_ = facePath_;
    renderKey_ += '|';
    renderKey_ += buf;
    // The broken lines go into the key instead of text_, so the same string wrapped at another
    // width gets a different key.
    for (const Line& l : lines_) {
        renderKey_ += l.text;
        renderKey_ += '\n';
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& transform, float globalZ) {
    if (lines_.empty()) return;
    renderer.drawCustom(*this, transform, globalZ);
}

}  // namespace eng
