/*
 * Plays a layout animation once with its own sound, sets one text and removes itself after
 * kLifetime. It starts from a plain layer, so init() itself does the layout loading, the
 * tall-screen shift and the timeline.
 */
#include "level/layer_only5_moves.h"

#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"

namespace qb {

namespace {
constexpr int kEndFrame = 150;
constexpr int kEntryPanel = 4;
constexpr int kTextNotice = 201;
constexpr const char* kNoticeSound = "yk_ter_pocket";
}  // namespace

LayerOnly5Moves* LayerOnly5Moves::create() { return eng::createAndInit<LayerOnly5Moves>(); }

// A notice rather than a popup: its own sound, no dim layer, no buttons.
bool LayerOnly5Moves::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect(kNoticeSound);
    const std::string file = getNameTableEntry(kLayoutEntry);
    eng::Node* root = eng::LayoutLoader::createNode(file);
    // An empty node stands in when the layout does not load, so the steps below have a root and
    // the timed removal is still queued.
    if (!root) root = eng::Node::create();
    addChild(root);
    applyTallScreenShift(root);
    timeline_ = eng::LayoutLoader::createTimeline(file);
    // A missing timeline costs only the animation.
    if (timeline_) {
        root->runAction(timeline_.get());
        timeline_->gotoFrameAndPlay(0, kEndFrame, false);
    }
    if (eng::Node* text = textChild(childByEntry(root, kEntryPanel))) setLocalizedText(text, kTextNotice);
    runAction(eng::Sequence::create(eng::DelayTime::create(kLifetime), eng::RemoveSelf::create()));
    return true;
}

}  // namespace qb
