#pragma once

#include "eng/scene/node.h"

namespace qb {

// The mascot's short message on the board. For now an empty node; show() does nothing yet.
class NodeTolboSign : public eng::Node {
  public:
    static NodeTolboSign* create();
    void show() {}
};

}  // namespace qb
