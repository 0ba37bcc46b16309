#include <gtest/gtest.h>

#include <functional>

#include "core/item_coins.h"
#include "eng/runtime/director.h"
#include "eng/scene/scene.h"
#include "harness.h"
#include "merge/item_merge_build_icon.h"
#include "merge/item_order_icon.h"
#include "merge/item_set_icon.h"
#include "merge/layer_merge_build.h"
#include "merge/layer_merge_order.h"
#include "merge/layer_merge_set.h"
#include "merge/layer_merge_store.h"
#include "merge/scene_merge.h"

namespace {

qb::SceneMerge* openScreen(qbtest::Harness& harness) {
    qb::SceneMerge* screen = qb::SceneMerge::create();
    harness.scene()->addChild(screen, 0, qb::SceneMerge::kName);
    harness.frames(1);
    return screen;
}

// The place of `node` in the drawing of `root`'s tree: children below z 0 before their parent, the
// rest after it, each list in the order the renderer walks it. -1 when the node is not in the tree.
int drawIndex(eng::Node* root, const eng::Node* node) {
    int next = 0;
    int found = -1;
    std::function<void(eng::Node*)> visit = [&](eng::Node* n) {
        const auto& children = n->getChildren();
        size_t k = 0;
        for (; k < children.size() && children[k]->getLocalZOrder() < 0; ++k) visit(children[k]);
        if (n == node) found = next;
        ++next;
        for (; k < children.size(); ++k) visit(children[k]);
    };
    visit(root);
    return found;
}

eng::Node* findNamed(eng::Node* root, const std::string& name) {
    if (root->getName() == name) return root;
    for (eng::Node* child : root->getChildren())
        if (eng::Node* hit = findNamed(child, name)) return hit;
    return nullptr;
}

// A popup covers what it opens over: the raised build button under the collection, and the order
// screen under the store it sends a player without coins to. A tap on what lies under it reaches
// the popup, not the button.
TEST(MergePopups, CoverTheScreenTheyOpenOver) {
    qbtest::Harness harness;
    qb::LayerMergeSet::setUnlocked(1, 7, true);  // the orders open
    qb::SceneMerge* screen = openScreen(harness);
    eng::Node* build = findNamed(screen, qb::ItemMergeBuildIcon::kName);
    ASSERT_NE(build, nullptr);
    const eng::Vec2 buildPoint = build->getParent()->convertToWorldSpace(build->getPosition());

    static_cast<qb::ItemSetIcon*>(screen->getChildByName(qb::ItemSetIcon::kName))->openCollection();
    eng::Node* collection = screen->getChildByName(qb::LayerMergeSet::kName);
    ASSERT_NE(collection, nullptr);
    EXPECT_GT(drawIndex(harness.scene(), collection), drawIndex(harness.scene(), build))
        << "the build button is drawn over the collection";
    harness.tapAt(buildPoint);
    harness.step(0.5);
    EXPECT_EQ(screen->getChildByName(qb::LayerMergeBuild::kName), nullptr) << "the tap went through";
    static_cast<qb::LayerMergeSet*>(collection)->removeFromParent();
    harness.frames(1);

    auto* orderIcon = static_cast<qb::ItemOrderIcon*>(findNamed(screen, qb::ItemOrderIcon::kName));
    ASSERT_NE(orderIcon, nullptr);
    orderIcon->open();
    auto* orders = static_cast<qb::LayerMergeOrder*>(screen->getChildByName(qb::LayerMergeOrder::kName));
    ASSERT_NE(orders, nullptr);
    qb::ItemCoins::addCoins(-qb::ItemCoins::count());
    orders->buyNewOrders();
    eng::Node* store = screen->getChildByName(qb::LayerMergeStore::kName);
    ASSERT_NE(store, nullptr) << "no coins for new orders: the store opens";
    EXPECT_GT(drawIndex(harness.scene(), store), drawIndex(harness.scene(), orders))
        << "the store opens under the order screen";
}

}  // namespace
