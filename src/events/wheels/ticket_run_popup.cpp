/*
 * Builds the frame that the ticket-run popups share: a dimmed layer with a centred panel that pops
 * open, onto which buttons and texts are put. initPopup has to succeed first, because it creates
 * panel_ and sets size_, which the add methods use unchecked. Buttons hand their tag to press,
 * which drops it once closing_ is set, so a popup on its way out no longer reacts.
 */
#include "events/wheels/ticket_run_popup.h"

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

namespace {
constexpr float kTallShift = 80;
constexpr float kOpenSeconds = 0.25f;
}  // namespace

bool TicketRunPopup::initPopup(eng::Size size, int titleText, unsigned colour, int dimOpacity,
                               const char* sound) {
    if (!eng::Layer::init()) return false;
    if (sound) playSoundEffect(sound);
    if (dimOpacity >= 0) board_ui::dim(this, dimOpacity);
    size_ = size;
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    const float y = visible.height / 2 + (isTallScreen() ? kTallShift : 0.0f);
    panel_ = eng::Node::create();
    panel_->setContentSize(size);
    panel_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    panel_->setPosition(eng::Vec2(visible.width / 2, y));
    addChild(panel_, 1);
    eng::Sprite* frame =
        board_art::panel(0xfff3d6, static_cast<int>(size.width), static_cast<int>(size.height));
    frame->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    panel_->addChild(frame);
    // The inner panel is 24 smaller both ways, which leaves a border of the frame 12 wide around
    // it.
    eng::Sprite* inner =
        board_art::panel(colour, static_cast<int>(size.width) - 24, static_cast<int>(size.height) - 24);
    inner->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    panel_->addChild(inner);
    if (titleText) {
        eng::Sprite* ribbon = board_art::panel(0xffb703, static_cast<int>(size.width * 0.7f), 84);
        ribbon->setPosition(eng::Vec2(size.width / 2, size.height - 10));
        panel_->addChild(ribbon, 1);
        eng::Label* title = board_ui::text(titleText, 44, eng::Size(size.width * 0.62f, 64));
        title->setPosition(eng::Vec2(size.width / 2, size.height - 10));
        panel_->addChild(title, 2);
    }
    // EaseBackOut overshoots before it settles, so the panel briefly grows past its full size.
    panel_->setScale(0.6f);
    panel_->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kOpenSeconds, 1.0f)));
    return true;
}

eng::ui::Button* TicketRunPopup::addButton(int textId, eng::Size size, eng::Vec2 at, int tag) {
    eng::ui::Button* b = board_ui::button(textId, size, [this, tag] { press(tag); });
    b->setPosition(at);
    panel_->addChild(b, 3);
    return b;
}

eng::ui::Button* TicketRunPopup::addCloseButton(int tag) {
    eng::ui::Button* b = board_ui::button("X", eng::Size(76, 76), [this, tag] { press(tag); });
    b->setPosition(eng::Vec2(size_.width - 24, size_.height - 24));
    panel_->addChild(b, 3);
    return b;
}

eng::Label* TicketRunPopup::addText(int textId, float fontSize, eng::Vec2 at, eng::Size box) {
    // The text's own line breaks ("#") give its lines.
    eng::Label* label = board_ui::text(textId, fontSize, box);
    label->setPosition(at);
    panel_->addChild(label, 2);
    return label;
}

std::string TicketRunPopup::thousands(int n) {
    std::string s = std::to_string(n);
    const size_t digits0 = s[0] == '-' ? 1 : 0;
    // Works from the right and stops when at most three digits are left, so no comma leads the
    // number; digits0 keeps a minus sign out of the count. 20000 takes one comma at index 2 and
    // gives "20,000", while -123 stays as it is.
    for (size_t i = s.size(); i > digits0 + 3; i -= 3) s.insert(i - 3, ",");
    return s;
}

void TicketRunPopup::close(std::function<void()> then) {
    // The flag is set before anything is started, so a second call cannot start another removal or
    // run its own `then`.
    if (closing_) return;
    closing_ = true;
    playSoundEffect("yk_for_short");
    if (panel_) panel_->runAction(eng::EaseSineIn::create(eng::ScaleTo::create(kRemoveAfter, 0.5f)));
    // The delay equals the panel's shrink time. `then` runs just before RemoveSelf, so the popup
    // still exists while it runs.
    runAction(eng::Sequence::create(eng::DelayTime::create(kRemoveAfter), eng::CallFunc::create([this, then] {
                                        if (then) then();
                                    }),
                                    eng::RemoveSelf::create()));
}

}  // namespace qb
