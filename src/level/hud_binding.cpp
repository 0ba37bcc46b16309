/*
 * Attaches HUD widgets and whole layouts to the scene, each with its timeline running but paused
 * on a chosen frame.
 */
#include "level/hud_binding.h"

#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/scene/node.h"
#include "formats/name_table.h"

namespace qb {

eng::ActionTimeline* bindToLayoutNode(eng::Node* widget, eng::Node* layoutNode, eng::Node* owner,
                                      int timelineEntry, int frame) {
    eng::ActionTimeline* timeline = nullptr;
    if (layoutNode) {
        timeline = eng::LayoutLoader::createTimeline(getNameTableEntry(timelineEntry));
        if (timeline) {
            layoutNode->runAction(timeline);
            timeline->gotoFrameAndPause(frame);
        }
    }
    // A widget that already has a parent stays there, so binding it again does not add it twice.
    if (owner && !widget->getParent()) owner->addChild(widget);
    return timeline;
}

eng::Node* addLayout(eng::Node* parent, int layoutEntry, eng::ActionTimeline** timeline) {
    const char* file = getNameTableEntry(layoutEntry);
    eng::Node* root = eng::LayoutLoader::createNode(file);
    parent->addChild(root);
    eng::ActionTimeline* t = eng::LayoutLoader::createTimeline(file);
    if (t) {
        root->runAction(t);
        t->gotoFrameAndPause(0);
    }
    // Also written when the timeline failed to load, so the caller gets null and not a stale
    // pointer.
    if (timeline) *timeline = t;
    return root;
}

}  // namespace qb
