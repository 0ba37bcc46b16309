/*
 * Builds a popup from a layout and its timeline, routes button releases to a virtual handler and
 * plays the popup out again. initPopup fills the root that the panel lookups start from, so it
 * comes before any button is bound. closing_ goes from false to true once and is not reset.
 */
#include "core/popup_layer.h"

#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/runtime/event_dispatcher.h"

namespace qb {

bool PopupLayer::initPopup(const std::string& layoutFile, int dimOpacity, int openEndFrame, float tallShift) {
    playSoundEffect(kSoundPopupOpen);
    eng::Node* root = eng::LayoutLoader::createNode(layoutFile);
    // An empty node stands in for an unreadable layout, so the steps below still have a root to
    // work on.
    if (!root) root = eng::Node::create();
    root_ = root;
    addChild(root);
    applyTallScreenShift(root, tallShift);
    if (dimOpacity >= 0) dim_ = addDimLayer(childByEntry(root, kEntryBackdrop), dimOpacity);

    timeline_ = eng::LayoutLoader::createTimeline(layoutFile);
    if (timeline_) {
        root->runAction(timeline_.get());
        timeline_->gotoFrameAndPlay(0, openEndFrame, false);
    }
    return true;
}

eng::Node* PopupLayer::getPanel() const { return findByEntries(root_.get(), {kEntryFrame, kEntryPanel}); }

eng::Node* PopupLayer::getPanelChild(int entry) const { return childByEntry(getPanel(), entry); }

void PopupLayer::bindButton(eng::Node* button) {
    addButtonTouchConvention(
        button, [this](int tag) { onButton(tag); }, [this] { return !closing_; });
}

eng::Node* PopupLayer::bindPanelButton(int entry) {
    eng::Node* button = getPanelChild(entry);
    bindButton(button);
    return button;
}

void PopupLayer::onEnter() {
    eng::Layer::onEnter();
    if (eng::EventDispatcher* dispatcher = getEventDispatcher()) dispatcher->cancelAllTouches();
}

void PopupLayer::close(int fromFrame, int toFrame) {
    if (closing_) return;
    closing_ = true;
    playSoundEffect(kSoundPopupClose);
    if (timeline_) timeline_->gotoFrameAndPlay(fromFrame, toFrame, false);
    // Runs on the layer, not on the timeline, so a popup without a timeline is still removed.
    runAction(eng::Sequence::create(eng::DelayTime::create(kRemoveDelay), eng::RemoveSelf::create()));
}

}  // namespace qb
