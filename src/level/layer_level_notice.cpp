/*
 * Builds a dimmed popup from a layout, sets its one text and queues its own removal, so the caller
 * only has to add it to a parent.
 */
#include "level/layer_level_notice.h"

#include "core/localisation.h"
#include "eng/action/actions.h"

namespace qb {

namespace {
constexpr int kEndFrame = 180;
constexpr int kTextNotice = 49;
}  // namespace

LayerLevelNotice* LayerLevelNotice::create() { return eng::createAndInit<LayerLevelNotice>(); }

bool LayerLevelNotice::init() {
    if (!PopupLayer::init()) return false;
    if (!initPopup(getNameTableEntry(kLayoutEntry), kDimOpacityDefault, kEndFrame)) return false;
    if (eng::Node* text = findByEntries(getRootNode(), {kEntryFrame, kEntryText})) {
        setLocalizedText(text, kTextNotice);
    }
    // The wait and the removal share one sequence, so removal follows the full delay.
    runAction(eng::Sequence::create(eng::DelayTime::create(kLifetime), eng::RemoveSelf::create()));
    return true;
}

}  // namespace qb
