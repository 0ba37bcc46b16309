#pragma once

#include <string>

#include "eng/scene/label.h"
#include "eng/ui/widget.h"

namespace eng::ui {

// A line or block of text. It measures with a Label, so its content size is the text's size as soon
// as setString (or a font change) returns; fitting code reads it at once. A font whose name ends in
// ".fnt" is a bitmap font (drawn with the face that fonts.map gives it).
class Text : public Widget {
  public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const;

    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    // The text's own colour; the node colour and tints multiply it.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);

    void draw(Renderer& renderer, const AffineTransform& transform, float globalZ) override;

  protected:
    friend class eng::Factory;
    Text();

  private:
    void syncSize();

    RefPtr<Label> label_;
    std::string fontName_;
    float fontSize_ = 20;
};

}  // namespace eng::ui
