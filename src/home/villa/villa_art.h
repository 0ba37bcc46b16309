#pragma once

#include <string>

namespace eng {
class Node;
}

namespace qb {

// The villa's layouts name their drawings in the custom property "skel:<file>": each such node gets
// that figure as a child named "art", centred on it. Walks the whole tree below `root`.
void attachVillaArt(eng::Node* root);
// The first node named `name` anywhere below `root` (depth first); nullptr when none.
eng::Node* findVillaNode(eng::Node* root, const std::string& name);

}  // namespace qb
