/*
 * Shows the free-coins icon on the home screen and keeps its badge and status text current.
 * attachTo() hangs the layout under the given node, adds this object to the home scene and starts
 * a timer that calls refresh() once a second. The view count and the waiting time are read from
 * LayerFreeCoins on each refresh, so no copy of them is held here.
 */
#include "home/node_free_coins_icon.h"

#include <algorithm>
#include <string>

#include "core/game_clock.h"
#include "core/localisation.h"
#include "core/node_rewarded_video.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "formats/name_table.h"
#include "home/layer_free_coins.h"
#include "home/scene_home.h"

namespace qb {

namespace {
constexpr int kLoopEnd = 110;
}  // namespace

NodeFreeCoinsIcon* NodeFreeCoinsIcon::create() { return eng::createAndInit<NodeFreeCoinsIcon>(); }

void NodeFreeCoinsIcon::attachTo(eng::Node* node, eng::Node* home) {
    node_ = node;
    home_ = home;
    const std::string file = getNameTableEntry(kLayoutEntry);
    layout_ = eng::LayoutLoader::createNode(file);
    if (!layout_) layout_ = eng::Node::create();
    node->addChild(layout_);
    // Decided once, when the icon is attached; refresh() changes the badge and the texts but not
    // this visibility.
    node->setVisible(LayerFreeCoins::canShow());
    if (eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(file)) {
        layout_->runAction(timeline);
        timeline->gotoFrameAndPlay(0, kLoopEnd, true);
    }
    if (home) home->addChild(this, 0, kName);
    addButtonTouchConvention(childByEntry(layout_, kEntryButton), [this](int) {
        playSoundEffect(kSoundButton);
        // A tap opens the panel only when the home node really is a SceneHome; with another node,
        // or none, it just plays the sound.
        if (auto* scene = dynamic_cast<SceneHome*>(home_)) {
            scene->addPopup(LayerFreeCoins::create(), getNameTableEntry(LayerFreeCoins::kNameEntry));
        }
    });
    refresh();
    schedule([this](float) { refresh(); }, 1.0f, "free_coins_icon_refresh");
}

void NodeFreeCoinsIcon::refresh() {
    // Refills first, so that the count read next includes views that have come due since the last
    // tick.
    LayerFreeCoins::refillViews();
    const int left = LayerFreeCoins::viewsLeft();
    eng::Node* badge = childByEntry(layout_, kEntryBadge);
    setLocalizedText(textChild(badge), std::to_string(left));
    eng::Node* status = textChild(childByEntry(layout_, kEntryStatus));
    if (left < 1) {
        // No view is left, so the status becomes a countdown, held at 0 if the due time has
        // already passed.
        setLocalizedText(status, formatDurationShort(std::max(LayerFreeCoins::secondsToNextView(), 0)));
        showNode(badge, false);
    } else {
        setLocalizedText(status, LayerFreeCoins::kTextCaption);
        // Having views left is not enough for the badge: a rewarded video must also be ready.
        showNode(badge, NodeRewardedVideo::isReady);
    }
}

}  // namespace qb
