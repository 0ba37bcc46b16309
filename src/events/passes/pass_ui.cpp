/*
 * Builds the common pieces of the pass screens: the way a screen opens and closes, the step list,
 * ticks, reward tiles, progress bars and glows. The functions keep no state of their own. What has
 * to be changed later is found again as a named child of the node the caller holds, so a bar made
 * by progressBar is moved by setBarPercent, and setGlow can tell whether a glow is already there.
 */
#include "events/passes/pass_ui.h"

#include "core/inventory.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/scene.h"
#include "eng/scene/sprite.h"
#include "eng/skeleton/skeleton_animation.h"
#include "eng/ui/button.h"
#include "eng/ui/loading_bar.h"
#include "eng/ui/scroll_view.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "home/layer_chest_reward.h"
#include "home/scene_home.h"

namespace qb::pass_ui {

namespace {
constexpr const char* kBarName = "Bar";
constexpr const char* kGlowName = "light";
constexpr float kSwingSeconds = 1.0f / 3.0f;
}  // namespace

// Callers add their content to the returned root rather than to the layer, so that it shares the
// shift for tall screens.
eng::Node* openScreen(eng::Node* layer, const char* sound, unsigned colour, eng::Size frame, eng::Vec2 at) {
    playSoundEffect(sound);
    eng::Node* root = eng::Node::create();
    layer->addChild(root);
    applyTallScreenShift(root);
    board_ui::dim(root, kDimOpacityDefault);
    eng::Sprite* panel =
        board_art::panel(colour, static_cast<int>(frame.width), static_cast<int>(frame.height));
    panel->setPosition(at);
    root->addChild(panel);
    // Starts from nothing, so the full screen does not flash up before the action runs; the easing
    // overshoots a little and settles at 1.
    layer->setScale(0.0f);
    layer->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kSwingSeconds, 1.0f)));
    return root;
}

// Returns at once while the layer stays for another third of a second, so callers must block
// further input themselves, as LayerPass does with closing_.
void closeScreen(eng::Node* layer, bool reportClosed) {
    playSoundEffect("yk_for_short");
    eng::FiniteTimeAction* report = eng::CallFunc::create([reportClosed] {
        if (reportClosed)
            eng::NotificationCenter::getInstance()->postNotification(SceneHome::kCheckShowLayer);
    });
    // The report runs one step before the removal: listeners are called while the layer, scaled to
    // zero, is still a child of its parent.
    layer->runAction(
        eng::Sequence::create(eng::ScaleTo::create(kSwingSeconds, 0.0f), report, eng::RemoveSelf::create()));
}

eng::ui::ScrollView* stepList(eng::Size view, eng::Size content) {
    eng::ui::ScrollView* scroll = eng::ui::ScrollView::create();
    scroll->setDirection(eng::ui::ScrollView::Direction::VERTICAL);
    scroll->setContentSize(view);
    scroll->setInnerContainerSize(content);
    scroll->setScrollBarWidth(0);
    scroll->setScrollBarEnabled(false);
    // Comes after both sizes are set, because the top position depends on them.
    scroll->jumpToTop();
    return scroll;
}

eng::Node* tick(float scale) {
    eng::Sprite* disc = board_art::disc(0xffffff, 44);
    // Two green strokes: the short one down to the corner, the long one up to the right.
    const eng::Color4B green(42, 157, 60, 255);
    eng::LayerColor* shortStroke = eng::LayerColor::create(green, 16, 7);
    // A layer is placed by its lower-left corner unless told otherwise; with this off, the stroke
    // is placed by its centre.
    shortStroke->setIgnoreAnchorPointForPosition(false);
    shortStroke->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    shortStroke->setRotation(45);
    shortStroke->setPosition(eng::Vec2(16, 20));
    disc->addChild(shortStroke);
    eng::LayerColor* longStroke = eng::LayerColor::create(green, 28, 7);
    longStroke->setIgnoreAnchorPointForPosition(false);
    longStroke->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    longStroke->setRotation(-50);
    longStroke->setPosition(eng::Vec2(27, 23));
    disc->addChild(longStroke);
    disc->setScale(scale);
    return disc;
}

eng::Node* rewardSlot(unsigned colour, eng::Size size, int item, int amount, float iconScale, float textScale,
                      bool bitmapFont) {
    eng::Sprite* slot = board_art::panel(colour, static_cast<int>(size.width), static_cast<int>(size.height));
    // Lets a tint given to the tile reach the icon and its amount as well.
    slot->setCascadeColorEnabled(true);
    // Without an icon the plain tile is still returned, so callers always get a slot to place.
    if (eng::Node* icon = Inventory::createItemIcon(item, amount, 5, bitmapFont)) {
        icon->setPosition(eng::Vec2(size.width / 2, size.height / 2));
        icon->setScale(iconScale);
        if (eng::Node* text = icon->getChildByName("Text")) text->setScale(textScale);
        slot->addChild(icon);
    }
    return slot;
}

eng::Node* progressBar(float width, float height) {
    eng::Sprite* back = board_art::panel(0x3a2a1a, static_cast<int>(width), static_cast<int>(height));
    // The fill is 6 smaller each way, which leaves a rim of 3: a bar of 92 by 24 gets a fill of 86
    // by 18. It starts empty.
    eng::ui::LoadingBar* fill = eng::ui::LoadingBar::create(
        board_art::panelFrame(0x8ac926, static_cast<int>(width - 6), static_cast<int>(height - 6)), 0);
    fill->setPosition(eng::Vec2(width / 2, height / 2));
    fill->setName(kBarName);
    back->addChild(fill);
    return back;
}

void setBarPercent(eng::Node* bar, float percent) {
    // A null bar, or a node without such a fill, is passed over.
    if (auto* fill = dynamic_cast<eng::ui::LoadingBar*>(bar ? bar->getChildByName(kBarName) : nullptr))
        fill->setPercent(percent);
}

void setGlow(eng::Node* slot, bool on, const std::string& skeleton, eng::Vec2 at, float scaleY) {
    if (!slot) return;
    eng::Node* glow = slot->getChildByName(kGlowName);
    if (!on) {
        if (glow) glow->removeFromParent();
        return;
    }
    // A glow already there is left to play on, so repeated calls do not restart it; a new place or
    // scale takes effect only after it was switched off.
    if (glow) return;
    eng::SkeletonAnimation* light = eng::SkeletonAnimation::createWithFile(skeleton, atlasOf(skeleton), 1.0f);
    // With no skeleton loaded the slot stays plain, and the next call tries again.
    if (!light) return;
    light->setPosition(at);
    light->setScaleY(scaleY);
    light->setAnimation(0, "animation", true);
    slot->addChild(light, 2, kGlowName);
}

void setButtonActive(eng::ui::Button* button, bool active) {
    if (!button) return;
    button->setTouchEnabled(active);
    // White is the neutral tint and brings back the button's own colours.
    button->setColor(active ? eng::Color3B::WHITE : kDisabledTint);
}

}  // namespace qb::pass_ui
