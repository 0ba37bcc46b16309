/*
 * Builds the hint popup from one table row chosen by the current level, then lets a single
 * timeline play the opening, the demonstration and the closing frames. The row decides the text,
 * whether a demonstration runs and where the buttons sit. Both buttons and the back key end in the
 * same close call, which runs once and removes the layer after a delay.
 */
#include "level/layer_bubble_guide.h"

#include <string>

#include "board/level_config.h"
#include "core/back_key.h"
#include "core/common_helpers.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/layout/layout_loader.h"
#include "eng/skeleton/skeleton_animation.h"
#include "formats/name_table.h"
#include "level/layer_guide.h"

namespace qb {

namespace {
// Level 2's hint takes two lines: on one, its box is too narrow for most languages' text.
constexpr LayerBubbleGuide::Hint kHints[] = {
    {1, 176, 2, 35, 200}, {2, 177, 2, 0, 0}, {4, 178, 1, 40, 227}, {8, 179, 2, 0, 0}, {11, 180, 2, 0, 0},
};
constexpr int kHintCount = static_cast<int>(std::size(kHints));
const eng::Vec2 kMascotShift(30, -40);
}  // namespace

LayerBubbleGuide* LayerBubbleGuide::create() { return eng::createAndInit<LayerBubbleGuide>(); }

LayerBubbleGuide::~LayerBubbleGuide() = default;

// Returns a table position, not a level: level 4 gives 2, and level 3 gives -1.
int LayerBubbleGuide::hintIndexOf(int level) {
    for (int i = 0; i < kHintCount; ++i) {
        if (kHints[i].level == level) return i;
    }
    return -1;
}

int LayerBubbleGuide::getHintIndex() { return hintIndexOf(LevelConfig::level()); }

// An index of -1 gives nullptr, which callers must check.
const LayerBubbleGuide::Hint* LayerBubbleGuide::hintOf(int hintIndex) {
    return hintIndex >= 0 && hintIndex < kHintCount ? &kHints[hintIndex] : nullptr;
}

eng::Vec2 LayerBubbleGuide::buttonHolderPosition(bool demonstration) {
    return demonstration ? eng::Vec2(159, -480.03f) : eng::Vec2(0, -219.03f);
}

eng::Vec2 LayerBubbleGuide::secondButtonPosition(bool demonstration) {
    return demonstration ? eng::Vec2(281.09f, 342.75f) : eng::Vec2(277.66f, 281.57f);
}

// Leaves the label as it is when the level has no hint.
void LayerBubbleGuide::setHintText(eng::Node* label) {
    if (const Hint* hint = hintOf(getHintIndex())) setLocalizedText(label, hint->text, hint->lines);
}

eng::Node* LayerBubbleGuide::getContent() const { return childByEntry(layout_.get(), kEntryContent); }

bool LayerBubbleGuide::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect(kSoundPopupOpen);
    const int hintIndex = getHintIndex();
    const Hint* hint = hintOf(hintIndex);
    // Only rows with a nonzero end frame demonstrate: level 1 plays frames 35 to 200 and level 4
    // frames 40 to 227, while the 0, 0 rows play nothing extra.
    const bool demonstration = hint && hint->demoEnd > 0;

    const std::string file = getNameTableEntry(kLayoutEntry);
    layout_ = eng::LayoutLoader::createNode(file);
    // An empty node stands in for a layout that fails to load, because the lines below use layout_
    // without checking it.
    if (!layout_) layout_ = eng::Node::create();
    addChild(layout_.get());
    layout_->setPositionY(isTallScreen() ? kTallScreenPopupShift : 0);
    addDimLayer(childByEntry(layout_.get(), kEntryDimHolder), kDimOpacity);
    timeline_ = eng::LayoutLoader::createTimeline(file);
    if (timeline_) {
        layout_->runAction(timeline_.get());
        timeline_->gotoFrameAndPause(0);
    }

    eng::Node* content = getContent();
    // The placeholder serves only as a position mark: at (100, 200) it puts the mascot at (130,
    // 160).
    if (eng::Node* placeholder = childByEntry(content, kEntryMascot)) {
        placeholder->setVisible(false);
        if (eng::SkeletonAnimation* mascot =
                eng::SkeletonAnimation::createWithFile(kMascotSkeleton, kMascotAtlas, kMascotScale)) {
            mascot->setAnimation(0, "animation", true);
            mascot->setPosition(placeholder->getPosition() + kMascotShift);
            content->addChild(mascot);
        }
    }

    eng::Node* holder = childByEntry(content, kEntryButtonHolder);
    eng::Node* buttonNode = childByEntry(holder, kEntryButton);
    if (buttonNode) {
        if (eng::ActionTimeline* pulse =
                eng::LayoutLoader::createTimeline(getNameTableEntry(kEntryButtonTimeline))) {
            buttonNode->runAction(pulse);
            pulse->gotoFrameAndPlay(0, kButtonLoopEndFrame, true);
        }
    }
    // The same name is looked up twice: the outer node runs the pulse, and the node of that name
    // inside it takes the touches.
    mainButton_ = childByEntry(buttonNode, kEntryButton);
    secondButton_ = childByEntry(content, kEntrySecondButton);
    for (eng::Node* button : {mainButton_, secondButton_}) {
        if (button)
            addButtonTouchConvention(
                button, [this](int) { close(); }, [this] { return !closing_; });
    }
    if (eng::Node* label = childByEntry(mainButton_, kEntryButtonLabel)) setLocalizedText(label, kTextButton);
    // The back key closes the hint as its buttons do.
    BackKey::setHandler(this, [this] { close(); });

    showNode(childByEntry(layout_.get(), kEntryFingerHolder), false);
    eng::Node* block = childByEntry(content, kEntryHintBlock);
    showNode(block, true);
    // Hides all the hint groups first, so that whatever the layout shows by default, only the one
    // picked below becomes visible.
    for (int i = 0; i < kHintCount; ++i)
        showNode(block ? block->getChildByName("guide_" + std::to_string(i)) : nullptr, false);

    if (timeline_) timeline_->gotoFrameAndPlay(0, kOpenEndFrame, false);
    if (demonstration)
        playTimelineAfterDelay(mainButton_, timeline_.get(), hint->demoStart, hint->demoEnd, 0);
    // Only the group of this level's demonstration shows; its finger is the overlay's finger.
    for (const Hint& h : kHints) {
        // Demonstration groups are numbered by level but hint groups by table index: level 4 uses
        // "Node_Demo4" and "guide_2". A new table row has to follow both schemes.
        eng::Node* group = content ? content->getChildByName(kDemoPrefix + std::to_string(h.level)) : nullptr;
        if (!group) continue;
        // Comparing addresses works because hintOf() points into this same table and h is a
        // reference, not a copy.
        const bool shown = hint && &h == hint && demonstration;
        group->setVisible(shown);
        eng::Node* finger = group->getChildByName(kDemoFinger);
        if (!shown || !finger) continue;
        if (eng::Node* skeleton = LayerGuide::createFinger()) finger->addChild(skeleton);
    }

    if (eng::Node* group = block ? block->getChildByName("guide_" + std::to_string(hintIndex)) : nullptr) {
        setHintText(childByEntry(group, kEntryHintText));
        group->setVisible(true);
    }

    eng::Node* decoration = childByEntry(content, kEntryDecoration);
    eng::Node* demoDecoration = childByEntry(content, kEntryDemoDecoration);
    showNode(decoration, false);
    showNode(demoDecoration, false);
    // Without a hint both decorations stay hidden and the buttons keep their layout positions.
    if (hint) {
        showNode(demonstration ? demoDecoration : decoration, true);
        if (holder) holder->setPosition(buttonHolderPosition(demonstration));
        if (secondButton_) secondButton_->setPosition(secondButtonPosition(demonstration));
    }
    return true;
}

void LayerBubbleGuide::close() {
    // The back key calls this directly, without the buttons' closing_ check; a repeated call would
    // restart the closing frames and queue a second removal.
    if (closing_) return;
    closing_ = true;
    if (timeline_) timeline_->gotoFrameAndPlay(kCloseStartFrame, kCloseEndFrame, false);
    // Runs on the layer itself rather than on the timeline, so the popup is removed even when no
    // timeline was loaded.
    runAction(eng::Sequence::create(eng::DelayTime::create(kRemoveDelay), eng::RemoveSelf::create()));
    playSoundEffect(kSoundPopupClose);
}

}  // namespace qb
