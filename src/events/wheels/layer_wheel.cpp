/*
 * Holds the button locking and the closing fade that wheel screens build on. Derived screens start
 * a spin through beginSpin and clear the spinning flag themselves when it ends.
 */
#include "events/wheels/layer_wheel.h"

#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/runtime/notification_center.h"
#include "eng/ui/button.h"
#include "events/boards/board_ui.h"
#include "home/scene_home.h"

namespace qb {

void LayerWheel::beginSpin() {
    spinning_ = true;
    spinButton_->stopAllActions();
    // Stopping a pulse midway would leave the button at an in-between size.
    spinButton_->setScale(1.0f);
    enableButtons(false);
}

void LayerWheel::enableButtons(bool enabled) {
    for (eng::ui::Button* button : {spinButton_, closeButton_, helpButton_, buyButton_}) {
        // A screen may leave a button unset, as the wish wheel does with help.
        if (button) button->setEnabled(enabled);
    }
}

void LayerWheel::closeWheel(float seconds, bool reportClosed) {
    // Set before the fade so that handlers testing it ignore presses meanwhile; this method does
    // not test it itself.
    closing_ = true;
    enableButtons(false);
    playSoundEffect("yk_for_short");
    for (eng::Node* child : getChildren()) child->runAction(eng::FadeOut::create(seconds));
    board_ui::after(this, seconds, [this, reportClosed] {
        if (reportClosed)
            eng::NotificationCenter::getInstance()->postNotification(SceneHome::kCheckShowLayer);
        removeFromParent();
    });
}

}  // namespace qb
