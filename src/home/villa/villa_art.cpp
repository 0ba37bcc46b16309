/*
 * Turns layout nodes that carry a "skel:" property into skeleton figures and looks nodes up by
 * name, both by walking the tree recursively.
 */
#include "home/villa/villa_art.h"

#include <string>

#include "eng/skeleton/skeleton_animation.h"

namespace qb {

namespace {
constexpr const char* kArtPrefix = "skel:";
}

void attachVillaArt(eng::Node* node) {
    if (!node) return;
    const std::string& custom = node->getCustomProperty();
    // More than 10 characters means at least 6 after the prefix, so cutting a 5-character
    // extension still leaves a name: "skel:ab.json" gives "ab.json" and "ab.atlas".
    if (custom.rfind(kArtPrefix, 0) == 0 && custom.size() > 10) {
        const std::string file = custom.substr(std::char_traits<char>::length(kArtPrefix));
        const std::string atlas = file.substr(0, file.size() - 5) + ".atlas";
        if (eng::SkeletonAnimation* art = eng::SkeletonAnimation::createWithFile(file, atlas, 1.0f)) {
            const eng::Size size = node->getContentSize();
            art->setPosition(eng::Vec2(size.width / 2, size.height / 2));
            art->setName("art");
            node->addChild(art, -1);
        }
    }
    // Figures added by this walk are skipped, so it stays within the layout's own nodes.
    for (eng::Node* child : node->getChildren())
        if (child->getName() != "art") attachVillaArt(child);
}

eng::Node* findVillaNode(eng::Node* root, const std::string& name) {
    if (!root) return nullptr;
    for (eng::Node* child : root->getChildren()) {
        if (child->getName() == name) return child;
        if (eng::Node* found = findVillaNode(child, name)) return found;
    }
    return nullptr;
}

}  // namespace qb
