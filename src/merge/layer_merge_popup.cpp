/*
 * Builds the frame that merge popups share and gives them helpers to fill it. initPopup() has to
 * succeed first, because it creates panel_, on which addScrollView() relies. Buttons made through
 * addButton() go quiet as soon as close() sets closing_, so the content cannot act during the
 * closing animation. At the end of that animation onClosed() runs, and then the layer removes
 * itself.
 */
#include "merge/layer_merge_popup.h"

#include "core/localisation.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/runtime/director.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/button.h"
#include "eng/ui/layout.h"
#include "eng/ui/scroll_view.h"
#include "eng/ui/text.h"
#include "home/stand_in_panel.h"

namespace qb {

namespace {

constexpr const char* kPanelFrame = "merge/popup_panel.png";
const eng::Color4B kBrown(150, 80, 20, 255);
const eng::Color4B kDarkBrown(90, 50, 20, 255);

}  // namespace

bool LayerMergePopup::initPopup(const eng::Size& panelSize, const std::string& titleText, int dimOpacity) {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_wri_candidate");
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    setContentSize(visible);

    eng::ui::Layout* backdrop = eng::ui::Layout::create();
    backdrop->setContentSize(visible);
    backdrop->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    backdrop->setBackGroundColor(eng::Color3B::BLACK);
    // The value has to lie between 0 and 255, since the cast keeps only the low eight bits: 256
    // would give a clear backdrop.
    backdrop->setBackGroundColorOpacity(static_cast<uint8_t>(dimOpacity));
    // Covers the whole visible area and takes touches, so that they do not reach what lies under
    // the popup.
    backdrop->setTouchEnabled(true);
    addChild(backdrop);

    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    // The frame must be in the cache before the button asks for it by name. It is registered once
    // at 560 by 420 and shared by popups of every size; each panel then gets its own size below.
    if (!cache->getSpriteFrameByName(kPanelFrame))
        cache->addSpriteFrame(eng::SpriteFrame::create(kPanelFrame, eng::Size(560, 420), "panel"),
                              kPanelFrame);
    // A button that never acts: the panel takes the touches that miss its controls.
    eng::ui::Button* panel = eng::ui::Button::create(kPanelFrame);
    panel->ignoreContentAdaptWithSize(false);
    panel->setContentSize(panelSize);
    panel->setName("Panel");
    // In the middle of the screen, a tall one too (the design's 80-point shift up).
    panel->setPosition(eng::Vec2(visible.width / 2, visible.height / 2));
    panel->setTouchEnabled(true);
    addChild(panel, 1);
    panel_ = panel;

    // The box leaves 100 points free on each side. The close button reaches in to 79 points from
    // the right edge (34 + 45), so a long title shrinks before it touches the button.
    title_ = addText(panel, titleText, 44, eng::Vec2(panelSize.width / 2, panelSize.height - 56),
                     eng::Size(panelSize.width - 200, 60));
    title_->setName("Title");
    title_->setTextColor(kBrown);
    addButton(panel, "ButtonClose", "X", eng::Size(90, 90),
              eng::Vec2(panelSize.width - 34, panelSize.height - 34), [this] { close(); });

    // Only the panel is scaled, so the backdrop covers the full screen from the first frame.
    panel->setScale(0.6f);
    panel->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(1.0 / 3, 1.0f)));
    return true;
}

eng::ui::Button* LayerMergePopup::addButton(eng::Node* parent, const std::string& name,
                                            const std::string& label, const eng::Size& size,
                                            eng::Vec2 position, std::function<void()> onTap) {
    eng::ui::Button* button = makeLabelButton(label, size, [this, onTap = std::move(onTap)] {
        // An empty onTap is allowed and makes a button that does nothing.
        if (!closing_ && onTap) onTap();
    });
    button->setName(name);
    button->setPosition(position);
    parent->addChild(button, 2);
    return button;
}

eng::ui::Text* LayerMergePopup::addText(eng::Node* parent, const std::string& text, float fontSize,
                                        eng::Vec2 position, const eng::Size& box) {
    eng::ui::Text* label = eng::ui::Text::create("", kWestFont, fontSize);
    // The text is set before fitTextToBox() below, which has to fit the final wording.
    setLocalizedText(label, text);
    label->setTextColor(kDarkBrown);
    label->setPosition(position);
    fitTextToBox(label, box);
    parent->addChild(label, 2);
    return label;
}

eng::ui::ScrollView* LayerMergePopup::addScrollView(const std::string& name, const eng::Size& size,
                                                    float bottom) {
    auto* scroll = eng::ui::ScrollView::create();
    scroll->setName(name);
    scroll->setDirection(eng::ui::ScrollView::Direction::VERTICAL);
    scroll->setScrollBarEnabled(false);
    scroll->setContentSize(size);
    // Centred across the panel, with bottom measured from the panel's lower edge: a 520-wide view
    // in a 600-wide panel starts at x = 40.
    scroll->setPosition(eng::Vec2((panel_->getContentSize().width - size.width) / 2, bottom));
    panel_->addChild(scroll, 1);
    return scroll;
}

void LayerMergePopup::close() {
    if (closing_) return;
    // Lets the closing run once, even if the close button and other code both ask for it.
    closing_ = true;
    playSoundEffect("yk_wri_candidate");
    if (panel_) panel_->runAction(eng::ScaleTo::create(kRemoveDelay, 0.6f));
    // The removal comes last because it may free the layer; onClosed() still finds it in the tree.
    runAction(eng::Sequence::create(eng::DelayTime::create(kRemoveDelay), eng::CallFunc::create([this] {
                                        onClosed();
                                        removeFromParent();
                                    })));
}

}  // namespace qb
