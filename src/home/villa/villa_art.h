#pragma once

namespace eng {
class Node;
}

namespace qb {

// The villa's layouts name their drawings in the custom property "skel:<file>": each such node gets
// that figure as a child named "art", centred on it. Walks the whole tree below `root`.
void attachVillaArt(eng::Node* root);

}  // namespace qb
