/*
 * Builds the labels, buttons, touch-blocking layer and home icon that several screens put
 * together. The helpers make nodes, style them and mostly leave it to the caller to add them; dim
 * and homeIcon attach what they build to the node they are given. Localised variants first make an
 * empty label or button and then set the text by id, so the styling stays in one place.
 */
#include "events/boards/board_ui.h"

#include <memory>

#include "core/localisation.h"
#include "eng/action/actions.h"
#include "eng/runtime/director.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "eng/ui/layout.h"
#include "events/boards/board_art.h"
#include "home/scene_home.h"
#include "home/stand_in_panel.h"

namespace qb::board_ui {

namespace {
const eng::Color4B kOutline(60, 30, 10, 255);
}

eng::Label* text(const std::string& s, float size, eng::Color3B colour) {
    eng::Label* label = eng::Label::createWithTTF(s, kWestFont, size);
    // The label takes a four-channel colour, so the text is made fully opaque here.
    label->setTextColor(eng::Color4B(colour.r, colour.g, colour.b, 255));
    label->enableOutline(kOutline, 2);
    return label;
}

eng::Label* text(int textId, float size, eng::Size box, eng::Color3B colour) {
    eng::Label* label = text(std::string(), size, colour);
    // A box with a zero side means no fitting, and the text keeps the size it was given.
    if (box.width > 0 && box.height > 0)
        setLocalizedText(label, textId, box);
    else
        setLocalizedText(label, textId);
    return label;
}

eng::Node* dim(eng::Node* parent, int opacity, eng::Color3B colour) {
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    eng::ui::Layout* backdrop = eng::ui::Layout::create();
    // The layer is 320 taller than the visible area and starts 160 below it, so it reaches 160
    // past both ends: a height of 1280 is covered from -160 to 1440. This expects the parent's
    // origin at the lower left of the visible area.
    backdrop->setContentSize(eng::Size(visible.width, visible.height + 320));
    backdrop->setPosition(eng::Vec2(0, -160));
    backdrop->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    backdrop->setBackGroundColor(colour);
    // opacity must lie within 0 to 255, since the cast wraps larger values: 256 would become 0.
    backdrop->setBackGroundColorOpacity(static_cast<uint8_t>(opacity));
    backdrop->setTouchEnabled(true);
    parent->addChild(backdrop, -1);
    return backdrop;
}

eng::ui::Button* button(const std::string& label, eng::Size size, std::function<void()> onTap) {
    return makeLabelButton(label, size, std::move(onTap));
}

eng::ui::Button* button(int textId, eng::Size size, std::function<void()> onTap) {
    eng::ui::Button* b = makeLabelButton("", size, std::move(onTap));
    // The text goes into the button's child called "Text", fitted to 80% of the width and 70% of
    // the height; a 200 by 80 button gives it 160 by 56.
    if (eng::Node* t = b->getChildByName("Text"))
        setLocalizedText(t, textId, eng::Size(size.width * 0.8f, size.height * 0.7f));
    return b;
}

eng::ui::Button* pictureButton(const std::string& frame, std::function<void()> onTap) {
    eng::ui::Button* b = eng::ui::Button::create(frame);
    b->setTouchEnabled(true);
    b->setCascadeColorEnabled(true);
    // A press shrinks the picture from the scale it stands at and gives that back.
    auto base = std::make_shared<float>(1.0f);
    b->addTouchEventListener([b, base, onTap = std::move(onTap)](eng::Ref*, eng::ui::TouchEventType type) {
        const bool down = type == eng::ui::TouchEventType::BEGAN;
        // A move must leave before the scale is touched, or dragging a finger would count as not
        // down and release the picture early.
        if (type == eng::ui::TouchEventType::MOVED) return;
        // The resting scale is read at each press, so a button resized after creation still
        // returns to its size: 0.8 shrinks to 0.72 and goes back to 0.8. The shared pointer lets
        // the listener write it although its captures are constant.
        if (down) *base = b->getScale();
        b->setScale(down ? *base * 0.9f : *base);
        b->setColor(down ? eng::Color3B(180, 180, 180) : eng::Color3B::WHITE);
        // The tap runs last, after the look is restored, because the callback may remove the
        // button.
        if (type == eng::ui::TouchEventType::ENDED && onTap) onTap();
    });
    return b;
}

HomeIconParts homeIcon(eng::Node* place, unsigned colour, eng::Node* picture, std::function<void()> onTap) {
    HomeIconParts parts;
    eng::ui::Button* b = pictureButton(board_art::panelFrame(colour, 96, 96), std::move(onTap));
    b->setName("Button_Main");
    place->addChild(b);
    // The picture is optional. It becomes a child of the button, so it shrinks and darkens with a
    // press, and its position counts from the button's lower left corner.
    if (picture) {
        picture->setPosition(eng::Vec2(48, 50));
        b->addChild(picture);
    }
    parts.button = b;
    parts.time = text("", 17);
    // The countdown and the badge belong to place, not to the button, so they keep still during a
    // press; their offsets count from place's origin.
    parts.time->setPosition(eng::Vec2(0, -46));
    place->addChild(parts.time, 2);
    eng::Sprite* badge = board_art::panel(0xe63946, 40, 40);
    badge->setPosition(eng::Vec2(36, 36));
    place->addChild(badge, 3);
    parts.badge = badge;
    parts.badgeText = text("", 22);
    parts.badgeText->setPosition(eng::Vec2(20, 20));
    // The number is a child of the badge, so hiding the badge hides it too.
    badge->addChild(parts.badgeText);
    return parts;
}

eng::Node* flightParent(eng::Node* fallback) {
    if (SceneHome::instance) return SceneHome::instance;
    return fallback;
}

void after(eng::Node* node, float delay, std::function<void()> fn) {
    node->runAction(
        eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create(std::move(fn))));
}

eng::Vec2 convert(eng::Node* from, eng::Node* to, eng::Vec2 at) {
    // The point goes through world space, so both nodes need their final parents and positions
    // beforehand.
    return to->convertToNodeSpace(from->convertToWorldSpace(at));
}

}  // namespace qb::board_ui
