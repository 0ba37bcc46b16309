/*
 * Draws the lives counter from the state LayerLives holds and opens one of two popups on a tap.
 * setRootBoard looks up the nodes once, then refresh runs every second and picks one of three
 * displays: unlimited, full, or counting down to the next life. The refresh is not purely visual,
 * since it may also start the refill clock.
 */
#include "home/item_lives_icon.h"

#include <algorithm>
#include <string>

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/layer_lives.h"
#include "core/layer_lives_refill.h"
#include "core/localisation.h"
#include "core/ui_conventions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/ui/widget.h"
#include "formats/name_table.h"

namespace qb {

namespace {
constexpr const char* kRefreshKey = "lives_icon_refresh";
constexpr int kPopupZOrder = 10;
}  // namespace

ItemLivesIcon* ItemLivesIcon::create() { return eng::createAndInit<ItemLivesIcon>(); }

void ItemLivesIcon::setRootBoard(eng::Node* layoutNode, eng::Node* home) {
    if (!layoutNode || !home) return;
    home_ = home;
    if (eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(getNameTableEntry(kLayoutEntry))) {
        layoutNode->runAction(timeline);
        timeline->gotoFrameAndPause(0);
    }
    home->addChild(this);
    auto* button = dynamic_cast<eng::ui::Widget*>(childByEntry(layoutNode, kButtonEntry));
    time_ = childByEntry(button, kTimeEntry);
    count_ = childByEntry(button, kCountEntry);
    perk_ = childByEntry(childByEntry(button, kPerkGroupEntry), kPerkEntry);
    if (button) {
        button->setTouchEnabled(true);
        button->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type != eng::ui::TouchEventType::ENDED || !home_) return;
            // Unlimited lives count as having some, so the refill popup needs both 0 lives and no
            // unlimited time left.
            if (LayerLives::hasUnlimitedLives() || LayerLives::getLives() >= 1) {
                home_->addChild(LayerLives::create(), kPopupZOrder, "LayerLives");
            } else {
                home_->addChild(LayerLivesRefill::create(), kPopupZOrder, "LayerLivesRefill");
            }
        });
    }
    refresh();
    schedule([this](float) { refresh(); }, 1.0f, kRefreshKey);
}

void ItemLivesIcon::refresh() {
    if (!count_ || !time_) return;
    if (LayerLives::hasUnlimitedLives()) {
        setLocalizedText(time_, formatTimeLeft(LayerLives::getUnlimitedLivesSecondsLeft()));
        // An 8 on its side reads as the endless sign.
        setLocalizedText(count_, std::string("8"));
        count_->setRotation(90);
    } else {
        const int lives = LayerLives::getLives();
        setLocalizedText(count_, std::to_string(lives));
        // Undoes the quarter turn that the unlimited display leaves on the same node; without it
        // the number would stay on its side once unlimited lives end.
        count_->setRotation(0);
        if (lives >= LayerLives::kMaxLives) {
            setLocalizedText(time_, kTextFull);
        } else {
            int left = LayerLives::updateLifeRefill();
            // A negative result is taken as no clock running: start one and read again, so the
            // countdown appears in this same refresh. The max below keeps a still negative value
            // from being shown.
            if (left < 0) {
                LayerLives::startRefillClock();
                left = LayerLives::updateLifeRefill();
            }
            setLocalizedText(time_, formatDurationShort(std::max(left, 0)));
        }
    }
    showNode(perk_, Inventory::getCount(kItemRefillPerk) > 0);
}

}  // namespace qb
