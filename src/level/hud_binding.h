#pragma once

namespace eng {
class ActionTimeline;
class Node;
}  // namespace eng

namespace qb {

// How the level's widgets take their place in a layout.

// Binds `widget` to a node of the HUD layout: runs the timeline of layout `timelineEntry` on that
// node, held at `frame`, and adds the widget to `owner` (once). Returns the timeline (nullptr when
// the node or the timeline is missing).
eng::ActionTimeline* bindToLayoutNode(eng::Node* widget, eng::Node* layoutNode, eng::Node* owner,
                                      int timelineEntry, int frame);

// Loads the layout of `layoutEntry` into `parent` with its timeline running, held at frame 0; returns
// the layout's root and hands back the timeline.
eng::Node* addLayout(eng::Node* parent, int layoutEntry, eng::ActionTimeline** timeline);

}  // namespace qb
