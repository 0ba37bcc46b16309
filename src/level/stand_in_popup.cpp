/*
 * Puts a short text on the parent, centred across the screen at 45% of its height. It holds for
 * 1.2 seconds, then rises 60 points while fading for 0.6 and removes itself, so the caller has
 * nothing to clean up.
 */
#include "level/stand_in_popup.h"

#include "core/localisation.h"
#include "eng/action/actions.h"
#include "eng/runtime/director.h"
#include "eng/ui/text.h"

namespace qb {

void showStandInNotice(eng::Node* parent, const std::string& text) {
    if (!parent) return;
    parent->removeChildByName(kStandInNoticeName);
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    eng::ui::Text* label = eng::ui::Text::create(text, kWestFont, 34);
    // The spot is computed for the screen and converted, so it does not depend on where the parent
    // sits.
    label->setPosition(parent->convertToNodeSpace(eng::Vec2(visible.width / 2, visible.height * 0.45f)));
    fitTextToBox(label, eng::Size(640, 60));
    parent->addChild(label, 100, kStandInNoticeName);
    label->runAction(eng::Sequence::create(
        eng::DelayTime::create(1.2),
        eng::Spawn::create(eng::MoveBy::create(0.6, eng::Vec2(0, 60)), eng::FadeOut::create(0.6)),
        eng::RemoveSelf::create()));
}

}  // namespace qb
