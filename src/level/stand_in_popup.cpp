#include "level/stand_in_popup.h"

#include "core/localisation.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/runtime/director.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "home/stand_in_panel.h"

namespace qb {

void showStandInNotice(eng::Node* parent, const std::string& text) {
    if (!parent) return;
    parent->removeChildByName(kStandInNoticeName);
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    eng::ui::Text* label = eng::ui::Text::create(text, kWestFont, 34);
    label->setPosition(parent->convertToNodeSpace(eng::Vec2(visible.width / 2, visible.height * 0.45f)));
    fitTextToBox(label, eng::Size(640, 60));
    parent->addChild(label, 100, kStandInNoticeName);
    label->runAction(eng::Sequence::create(
        eng::DelayTime::create(1.2),
        eng::Spawn::create(eng::MoveBy::create(0.6, eng::Vec2(0, 60)), eng::FadeOut::create(0.6)),
        eng::RemoveSelf::create()));
}

void buildStandInPopup(eng::Node* layer, const std::string& message, std::function<void()> onClose,
                       std::vector<StandInButton> buttons) {
    playSoundEffect(kSoundPopupOpen);
    buildClosablePanel(layer, std::move(onClose));
    eng::Node* panel = layer->getChildByName("Panel");
    if (!panel) return;
    const eng::Size size = panel->getContentSize();

    eng::ui::Text* text = eng::ui::Text::create(message, kWestFont, 36);
    text->setName(kStandInMessageName);
    text->setTextColor(eng::Color4B(70, 52, 40, 255));  // dark on the light panel
    text->setTextHorizontalAlignment(eng::TextHAlignment::CENTER);
    text->setPosition(eng::Vec2(size.width / 2, size.height * 0.6f));
    panel->addChild(text);
    fitTextToBox(text, eng::Size(size.width - 80, 160));

    const float count = static_cast<float>(buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        eng::ui::Button* button =
            makeLabelButton(buttons[i].label, eng::Size(220, 90), std::move(buttons[i].onTap));
        button->setName("Button" + std::to_string(i + 1));
        button->setPosition(eng::Vec2(size.width * (static_cast<float>(i) + 1) / (count + 1), 80));
        panel->addChild(button);
    }
}

}  // namespace qb
