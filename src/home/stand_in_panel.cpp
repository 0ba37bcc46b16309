/*
 * Builds the shared pieces of simple placeholder screens: a text button, the press behaviour
 * behind it and a modal panel with a close button. buildClosablePanel() stacks a dimming backdrop
 * and a panel on the caller's layer, then gets its "X" from makeLabelButton(), which in turn hands
 * the tap callback to bindPressConvention(). Both builders register the two drawn frames before
 * creating a button from them, because the buttons ask for their pictures by frame name.
 */
#include "home/stand_in_panel.h"

#include <algorithm>

#include "core/localisation.h"
#include "core/sound.h"
#include "eng/runtime/director.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/button.h"
#include "eng/ui/layout.h"
#include "eng/ui/text.h"

namespace qb {

namespace {

// Upper limit of a label's face. makeLabelButton() takes 0.6 of the button's height when that is
// less: a height of 90 gives 54, while 140 would give 84 and is held at 56.
constexpr float kTextSize = 56;
const eng::Color3B kPressedGrey{180, 180, 180};
constexpr const char* kButtonFrame = "standin_button.png";
constexpr const char* kPanelFrame = "standin_panel.png";

// The stand-in screens' two pictures are not in the sheets; they are drawn with the art's own
// rounded button and panel styles.
void registerFrames() {
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    // Each frame is looked up by name first, so the builders can call this every time without
    // adding a frame twice.
    if (!cache->getSpriteFrameByName(kButtonFrame)) {
        cache->addSpriteFrame(eng::SpriteFrame::create(kButtonFrame, eng::Size(300, 140), "button"),
                              kButtonFrame);
    }
    if (!cache->getSpriteFrameByName(kPanelFrame)) {
        cache->addSpriteFrame(eng::SpriteFrame::create(kPanelFrame, eng::Size(560, 420), "panel"),
                              kPanelFrame);
    }
}

}  // namespace

void bindPressConvention(eng::ui::Button* button, std::function<void()> onTap) {
    button->setTouchEnabled(true);
    // Lets the grey set on the button reach its children too, so the label darkens together with
    // the face.
    button->setCascadeColorEnabled(true);
    button->addTouchEventListener(
        [button, onTap = std::move(onTap)](eng::Ref*, eng::ui::TouchEventType type) {
            switch (type) {
                case eng::ui::TouchEventType::BEGAN:
                    button->setScale(0.9f);
                    button->setColor(kPressedGrey);
                    break;
                case eng::ui::TouchEventType::ENDED:
                    // The normal look comes back before onTap runs, and the button is not touched
                    // after the callback.
                    button->setScale(1.0f);
                    button->setColor(eng::Color3B::WHITE);
                    playSoundEffect(kSoundButton);
                    // An empty onTap is allowed: the button still animates and sounds, and nothing
                    // else happens.
                    if (onTap) onTap();
                    break;
                // A finger that slides off restores the look without the sound or the callback.
                case eng::ui::TouchEventType::CANCELED:
                    button->setScale(1.0f);
                    button->setColor(eng::Color3B::WHITE);
                    break;
                default:
                    break;
            }
        });
}

eng::ui::Button* makeLabelButton(const std::string& label, const eng::Size& size,
                                 std::function<void()> onTap) {
    registerFrames();
    eng::ui::Button* button = eng::ui::Button::create(kButtonFrame);
    // Makes the button keep the size set next instead of taking the 300 by 140 of its picture.
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(size);

    // The face as large as the button's height has room for, so a fit below half of it means a text
    // too long for the button, not a size it could never show.
    eng::ui::Text* text = eng::ui::Text::create(label, kWestFont, std::min(kTextSize, size.height * 0.6f));
    text->setName("Text");
    text->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    button->addChild(text);
    // Leaves a margin around the label: on the 90 by 90 close button the text must fit into 72 by
    // 63.
    fitTextToBox(text, eng::Size(size.width * 0.8f, size.height * 0.7f));

    bindPressConvention(button, std::move(onTap));
    return button;
}

void buildClosablePanel(eng::Node* layer, std::function<void()> onClose) {
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    layer->setContentSize(visible);

    eng::ui::Layout* backdrop = eng::ui::Layout::create();
    backdrop->setContentSize(visible);
    backdrop->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    backdrop->setBackGroundColor(eng::Color3B::BLACK);
    backdrop->setBackGroundColorOpacity(150);
    // With touch enabled but no listener, a tap beside the panel is taken here and does nothing;
    // it does not close the screen.
    backdrop->setTouchEnabled(true);
    layer->addChild(backdrop);

    registerFrames();
    eng::ui::Button* panel = eng::ui::Button::create(kPanelFrame);
    panel->ignoreContentAdaptWithSize(false);
    panel->setName("Panel");
    panel->setContentSize(eng::Size(560, 420));
    panel->setPosition(eng::Vec2(visible.width / 2, visible.height / 2));
    layer->addChild(panel);

    eng::ui::Button* close = makeLabelButton("X", eng::Size(90, 90), std::move(onClose));
    close->setName("ButtonClose");
    // The centre lies 30 in from the panel's top right corner, at (530, 390). The button is 90
    // wide, so it sticks out 15 past both edges.
    close->setPosition(eng::Vec2(560 - 30, 420 - 30));
    panel->addChild(close);
}

}  // namespace qb
