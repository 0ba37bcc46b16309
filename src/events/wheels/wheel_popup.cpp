/*
 * Carries a wheel popup from its opening to its removal. A derived popup calls initPopup first,
 * because that creates the panel which the adding methods and close use without a check. Button
 * releases and press() both reach onButton through the closing_ flag. close() sets that flag,
 * shrinks the panel and removes the popup after a delay.
 */
#include "events/wheels/wheel_popup.h"

#include "core/common_helpers.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/runtime/director.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"

namespace qb {

bool WheelPopup::initPopup(const std::string& openSound, const std::string& title, eng::Size size,
                           unsigned colour, int dimOpacity) {
    if (!eng::Layer::init()) return false;
    if (!openSound.empty()) playSoundEffect(openSound);
    board_ui::dim(this, dimOpacity);
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    panel_ = eng::Node::create();
    panel_->setContentSize(size);
    // Centred, so that the opening and closing scales work about the panel's middle.
    panel_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    panel_->setPosition(eng::Vec2(visible.width / 2, visible.height / 2 + (isTallScreen() ? 80 : 0)));
    addChild(panel_);
    eng::Sprite* back = board_art::panel(colour, static_cast<int>(size.width), static_cast<int>(size.height));
    back->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    panel_->addChild(back);
    eng::Sprite* ribbon = board_art::panel(0xe63946, static_cast<int>(size.width * 0.8f), 84);
    ribbon->setPosition(eng::Vec2(size.width / 2, size.height - 4));
    panel_->addChild(ribbon, 1);
    eng::Label* caption = board_ui::text("", 38, eng::Color3B(255, 240, 200));
    setLocalizedText(caption, title);
    // Fitting follows the text, since it needs the final caption to work on.
    fitTextToBox(caption, eng::Size(size.width * 0.7f, 64));
    caption->setPosition(eng::Vec2(size.width / 2, size.height - 4));
    panel_->addChild(caption, 2);
    panel_->setScale(0.3f);
    panel_->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(1.0f / 3.0f, 1.0f)));
    return true;
}

eng::Label* WheelPopup::addText(const std::string& text, float fontSize, eng::Vec2 at, eng::Size box) {
    eng::Label* label = board_ui::text("", fontSize);
    // The width is fixed for wrapping and the height of 0 leaves it open, until fitTextToBox below
    // holds the text to the box.
    label->setDimensions(box.width, 0);
    label->setHorizontalAlignment(eng::TextHAlignment::CENTER);
    setLocalizedText(label, text);
    fitTextToBox(label, box);
    label->setPosition(at);
    panel_->addChild(label, 2);
    return label;
}

eng::ui::Button* WheelPopup::addButton(const std::string& label, int tag, eng::Vec2 at, eng::Size size) {
    // The flag is tested at the release and not when the button is made, so a button built earlier
    // still goes quiet once closing starts.
    eng::ui::Button* b = board_ui::button(label, size, [this, tag] {
        if (!closing_) onButton(tag);
    });
    b->setPosition(at);
    panel_->addChild(b, 3);
    return b;
}

eng::ui::Button* WheelPopup::addCloseCross() {
    const eng::Size size = panel_->getContentSize();
    return addButton("X", kTagClose, eng::Vec2(size.width - 20, size.height - 4), eng::Size(72, 72));
}

void WheelPopup::close(const std::string& sound, std::function<void(eng::Node* parent)> then) {
    // A second close does nothing, and its `then` is dropped.
    if (closing_) return;
    closing_ = true;
    if (!sound.empty()) playSoundEffect(sound);
    panel_->runAction(eng::EaseBackIn::create(eng::ScaleTo::create(1.0f / 3.0f, 0.2f)));
    // kRemoveDelay equals the length of the shrinking, so the popup leaves as that ends.
    board_ui::after(this, kRemoveDelay, [this, then = std::move(then)] {
        // The action holding this callback goes with the popup's removal.
        const std::function<void(eng::Node*)> next = then;
        // Holds a reference so that leaving the parent can't destroy the popup while this callback
        // still runs.
        eng::RefPtr<eng::Node> keep(this);
        // Read before the removal, after which the popup has no parent to pass on.
        eng::Node* parent = getParent();
        removeFromParent();
        if (next) next(parent);
    });
}

}  // namespace qb
