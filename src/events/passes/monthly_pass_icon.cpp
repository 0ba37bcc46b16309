/*
 * Shows the monthly pass on the home screen and opens it on a tap. attachTo draws the button, bar
 * and badge into a given place, while this node itself goes under the home and listens for the
 * pass's change notification. Each notification leads to refresh, which reads the pass's stored
 * progress anew and keeps no copy of it.
 */
#include "events/passes/monthly_pass_icon.h"

#include <string>

#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"
#include "events/passes/layer_monthly_pass.h"
#include "events/passes/pass_ui.h"
#include "formats/name_table.h"
#include "home/scene_home.h"

namespace qb {

namespace {
// Lets setLooping stop the sway without touching other actions of the button.
constexpr int kLoopTag = 0x3a11;

// A calendar leaf with a star on it.
eng::Node* calendar() {
    eng::Node* picture = eng::Node::create();
    eng::Sprite* page = board_art::panel(0xffffff, 60, 56);
    page->setPosition(eng::Vec2(0, -4));
    picture->addChild(page);
    eng::Sprite* top = board_art::panel(0xe63946, 60, 20);
    top->setPosition(eng::Vec2(0, 22));
    picture->addChild(top, 1);
    eng::Sprite* star = board_art::star();
    star->setScale(0.22f);
    star->setPosition(eng::Vec2(0, -8));
    picture->addChild(star, 1);
    return picture;
}

}  // namespace

MonthlyPassIcon* MonthlyPassIcon::create() { return eng::createAndInit<MonthlyPassIcon>(); }

// The observer's callback captures this, so it must not outlive the node.
MonthlyPassIcon::~MonthlyPassIcon() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

void MonthlyPassIcon::attachTo(eng::Node* place, eng::Node* home) {
    // Comes before anything is read, so a new month starts with its own counts.
    LayerMonthlyPass::rollOver();
    place_ = place;
    place->setVisible(LayerMonthlyPass::isUnlocked());
    // The last of its column: in front of the icon above, whose countdown would hide the red dot.
    place->setLocalZOrder(place->getLocalZOrder() + 1);
    parts_ = board_ui::homeIcon(place, 0x9d4edd, calendar(), [this] { onTouch(); });
    bar_ = pass_ui::progressBar(92, 24);
    bar_->setPosition(eng::Vec2(0, -46));
    place->addChild(bar_, 1);
    // The label meant for a countdown carries the step's progress here and has to stand above the
    // bar.
    parts_.time->setLocalZOrder(2);
    if (home) home->addChild(this, 0, getNameTableEntry(kNameEntry));
    // Registered after the parts and the bar exist, since refresh writes to them.
    eng::NotificationCenter::getInstance()->addObserver(this, LayerMonthlyPass::kIconChanged,
                                                        [this] { refresh(); });
    refresh();
}

void MonthlyPassIcon::refresh() {
    if (place_) place_->setVisible(LayerMonthlyPass::isUnlocked());
    // With ten levels a step, 37 levels leave 7: the bar stands at 70 and the text reads "7/10".
    // The factor 10 and the "/10" below must change together with kLevelsPerStep.
    const int c = LayerMonthlyPass::getFinishedLevels() % LayerMonthlyPass::kLevelsPerStep;
    pass_ui::setBarPercent(bar_, static_cast<float>(c * 10));
    parts_.time->setString(std::to_string(c) + "/10");
    const int count = LayerMonthlyPass::countCollectableRewards();
    parts_.badgeText->setString(std::to_string(count));
    parts_.badge->setVisible(count > 0);
    // Sways while there is something to claim, whatever refresh comes in between.
    setLooping(count >= 1);
}

void MonthlyPassIcon::setLooping(bool on) {
    // An unchanged state returns early, so repeated refreshes do not restart the sway in
    // mid-swing.
    if (on == looping_ || !parts_.button) return;
    looping_ = on;
    parts_.button->stopActionByTag(kLoopTag);
    // Stopping can leave the button tilted, so it is set upright.
    parts_.button->setRotation(0);
    if (!on) return;
    // The middle swing covers 16 degrees in twice the time of the outer ones, which keeps the
    // speed even; with the rest, one round takes 3.68 seconds.
    eng::Action* sway = eng::RepeatForever::create(
        eng::Sequence::create(eng::RotateTo::create(0.12f, -8), eng::RotateTo::create(0.24f, 8),
                              eng::RotateTo::create(0.12f, 0), eng::DelayTime::create(3.2f)));
    sway->setTag(kLoopTag);
    parts_.button->runAction(sway);
}

const std::string& MonthlyPassIcon::progressText() const { return parts_.time->getString(); }

void MonthlyPassIcon::onTouch() {
    playSoundEffect("yk_cli_equivalent");
    // Goes through the opener that registerTimedEvents sets for this id, which does not add a
    // second copy of the layer.
    SceneHome::showLayer(LayerMonthlyPass::kLayerId);
}

}  // namespace qb
