/*
 * Wires the settings button of a home layout to the settings popup and drives its badge from the
 * unread mail count. setRootBoard starts a timeline on the layout node, makes this object a child
 * of the home node and subscribes to mail changes; a change then runs refresh, which picks between
 * the looping badge and the resting frame.
 */
#include "home/item_setting_button.h"

#include "core/layer_setting.h"
#include "core/ui_conventions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/runtime/notification_center.h"
#include "eng/ui/widget.h"
#include "formats/name_table.h"
#include "home/layer_inbox.h"

namespace qb {

namespace {
constexpr int kPopupZOrder = 10;
constexpr int kBadgeFirstFrame = 1;
constexpr int kBadgeLastFrame = 200;
}  // namespace

ItemSettingButton* ItemSettingButton::create() { return eng::createAndInit<ItemSettingButton>(); }

// The mail observer captures this, so it has to go before the object does.
ItemSettingButton::~ItemSettingButton() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

void ItemSettingButton::setRootBoard(eng::Node* layoutNode, eng::Node* home) {
    if (!layoutNode || !home) return;
    timeline_ = eng::LayoutLoader::createTimeline(getNameTableEntry(kLayoutEntry));
    layoutNode->runAction(timeline_);
    timeline_->gotoFrameAndPause(0);
    home->addChild(this, 0, kName);
    if (auto* button = dynamic_cast<eng::ui::Widget*>(childByEntry(layoutNode, kButtonEntry))) {
        button->setTouchEnabled(true);
        button->addTouchEventListener([home](eng::Ref*, eng::ui::TouchEventType type) {
            // Acting on the ENDED phase alone makes one tap add one popup, not one per touch
            // phase.
            if (type != eng::ui::TouchEventType::ENDED) return;
            LayerSetting::type = LayerSetting::kTypeHome;
            home->addChild(LayerSetting::create(), kPopupZOrder, "LayerSetting");
        });
    }
    badgeShown_ = false;
    refresh();
    eng::NotificationCenter::getInstance()->addObserver(this, LayerInbox::kMailChanged,
                                                        [this] { refresh(); });
}

// With unread counts of 0, 3, 2 and 0 in turn, the badge rests on frame 0, loops frames 1 to 200,
// carries on undisturbed, then stops at frame 0.
void ItemSettingButton::refresh() {
    if (!timeline_) return;
    const bool unread = LayerInbox::getUnreadMailCount() > 0;
    // A running badge keeps its beat when nothing changed.
    if (unread && badgeShown_ && timeline_->isPlaying()) return;
    badgeShown_ = unread;
    if (unread) {
        timeline_->gotoFrameAndPlay(kBadgeFirstFrame, kBadgeLastFrame, true);
    } else {
        timeline_->gotoFrameAndPause(0);
    }
}

}  // namespace qb
