/*
 * Shows a single line of text that pops, rises and fades. init() hides it, and show() reads its
 * visibility as the sign of a run in progress, so a call during the 1.2-second animation changes
 * nothing.
 */
#include "level/node_tolbo_sign.h"

#include "core/common_helpers.h"
#include "core/localisation.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "formats/name_table.h"
#include "level/hud_binding.h"

namespace qb {

NodeTolboSign* NodeTolboSign::create() { return eng::createAndInit<NodeTolboSign>(); }

bool NodeTolboSign::init() {
    eng::ActionTimeline* timeline = nullptr;
    root_ = addLayout(this, kLayoutEntry, &timeline);
    timeline_ = timeline;
    if (isTallScreen()) root_->setPositionY(kTallShift);
    text_ = root_->getChildByName("Text");
    if (text_) {
        setLocalizedText(text_, kSignText);
        text_->setVisible(false);
    }
    return true;
}

void NodeTolboSign::show() {
    if (!text_ || text_->isVisible()) return;
    text_->stopAllActions();
    // The last run left the text 70 points higher, so the start position is set again.
    text_->setPosition(eng::Vec2(360, isTallScreen() ? 760 : 600));
    // FadeOut leaves the text transparent; the closing FadeIn restores its opacity while it is
    // hidden, or the next run would play unseen.
    text_->runAction(eng::Sequence::create(
        eng::Show::create(), eng::ScaleTo::create(0.1, 1.15f), eng::ScaleTo::create(0.1, 1.0f),
        eng::Spawn::create(eng::MoveBy::create(1.0, eng::Vec2(0, 70)), eng::FadeOut::create(1.0)),
        eng::Hide::create(), eng::FadeIn::create(0.01)));
}

}  // namespace qb
