/*
 * Shows text through a private Label and takes the label's measured size as the widget's own.
 * Setters that can change that size update the label first and call syncSize after, so layout code
 * reads the new size at once. The label is made in init, which must succeed before the other
 * methods are used.
 */
#include "eng/ui/text.h"

namespace eng::ui {

namespace {
// The match is case-sensitive and on the ending only. The length test comes first because size() -
// 4 would wrap around for a shorter name.
bool isBitmapFont(const std::string& name) {
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".fnt") == 0;
}
}  // namespace

Text* Text::create() { return createAndInit<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    return createAndInit<Text>(text, fontName, fontSize);
}

Text::Text() = default;

bool Text::init() { return init("", "", fontSize_); }

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
    if (!Widget::init()) return false;
    fontName_ = fontName;
    // Zero or a negative size keeps the default of 20; the label is then built from the member,
    // not the argument.
    if (fontSize > 0) fontSize_ = fontSize;
    label_ = isBitmapFont(fontName) ? Label::createWithBMFont(fontName, text)
                                    : Label::createWithTTF(text, fontName, fontSize_);
    if (!label_) return false;
    label_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    syncSize();
    return true;
}

void Text::syncSize() { setContentSize(label_->getContentSize()); }

void Text::setString(const std::string& text) {
    label_->setString(text);
    syncSize();
}

const std::string& Text::getString() const { return label_->getString(); }

void Text::setFontName(const std::string& fontName) {
    fontName_ = fontName;
    if (isBitmapFont(fontName)) {
        label_->setBMFontFilePath(fontName);
    } else {
        label_->setTTFFont(fontName);
        // A size set while a bitmap font was in use went only into fontSize_, so it is handed to
        // the label now.
        label_->setFontSize(fontSize_);
    }
    syncSize();
}

void Text::setFontSize(float size) {
    if (size <= 0) return;
    fontSize_ = size;
    // A bitmap font ignores the size here, but it is remembered for a later change to another
    // font.
    if (!isBitmapFont(fontName_)) label_->setFontSize(size);
    syncSize();
}

void Text::setTextColor(const Color4B& color) { label_->setTextColor(color); }
const Color4B& Text::getTextColor() const { return label_->getTextColor(); }

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    label_->setHorizontalAlignment(alignment);
    syncSize();
}
TextHAlignment Text::getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    label_->setVerticalAlignment(alignment);
    syncSize();
}

void Text::draw(Renderer& renderer, const AffineTransform& transform, float globalZ) {
    // The label is not in the tree: it takes this widget's displayed colour and opacity.
    label_->setOpacity(getDisplayedOpacity());
    label_->setColor(getDisplayedColor());
    label_->draw(renderer, transform, globalZ);
}

}  // namespace eng::ui
