#pragma once

#include <string>

namespace eng {

class ActionTimeline;
class Node;

// Builds node trees and timelines from our JSON layout files (docs/layout-format.md). The game names
// its layouts "X.csb"; such a name resolves to "X.layout" in the same folder, found through FileUtils.
// Every loaded node has cascade opacity and colour on, so fading a panel fades what is on it.
//
// A missing file is reported once on stderr, a malformed one each time it is read; either gives an
// empty node (or an empty timeline), so a screen with a broken layout shows less rather than
// crashing. A field of the wrong kind is reported and left at its default.
class LayoutLoader {
  public:
    static Node* createNode(const std::string& file);
    static ActionTimeline* createTimeline(const std::string& file);

    // The same from JSON text; `source` names it in messages.
    static Node* createNodeFromString(const std::string& json, const std::string& source);
    static ActionTimeline* createTimelineFromString(const std::string& json, const std::string& source);

    // "a/X.csb" -> "a/X.layout"; other names are kept.
    static std::string layoutFileName(const std::string& file);
    // The full path of the layout file a name stands for ("" when there is none).
    static std::string fullPathFor(const std::string& file);
};

}  // namespace eng
