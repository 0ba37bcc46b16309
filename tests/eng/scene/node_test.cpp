/*
 * Checks the scene tree: child order and drawing, inherited z, opacity and colour, conversion
 * between coordinate spaces, lookups, and entering and leaving a running scene. Drawing tests call
 * visit() on the scene with a renderer that records calls, so they need no real output. Nodes come
 * from create() functions and are mostly added to the harness's scene, which makes them running.
 * The child order is also compared with a simple model over many pseudo-random changes.
 */
#include "eng/scene/node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eng/render/renderer.h"
#include "eng/scene/scene.h"
#include "harness.h"

namespace {

using namespace eng;

// Records the names of the nodes drawn, in order.
class RecordingRenderer : public NullRenderer {
  public:
    // The three lists grow together, so the same index in each means the same draw. That holds
    // only until a test clears one of them alone, as the draw order test does with the names.
    void drawCustom(const Node& node, const AffineTransform& t, float globalZ) override {
        drawn.push_back(node.getName());
        transforms.push_back(t);
        globalZs.push_back(globalZ);
    }
    std::vector<std::string> drawn;
    std::vector<AffineTransform> transforms;
    std::vector<float> globalZs;
};

// A node that reports itself to the renderer when visited. Plain nodes and the scene do not show
// up in the recorded names, so the expected lists hold just these.
class Drawn : public Node {
  public:
    // createAndInit hands out an autoreleased object, so a caller that needs the node for longer
    // must give it a parent or retain it.
    static Drawn* create(const std::string& name) {
        auto* n = createAndInit<Drawn>();
        n->setName(name);
        return n;
    }
    void draw(Renderer& r, const AffineTransform& t, float z) override { r.drawCustom(*this, t, z); }
};

std::vector<std::string> names(const std::vector<Node*>& nodes) {
    std::vector<std::string> out;
    for (Node* n : nodes) out.push_back(n->getName());
    return out;
}

TEST(Node, DrawOrderIsZThenArrivalWithNegativeZBehindTheParent) {
    qbtest::Harness h;
    Drawn* parent = Drawn::create("parent");
    h.scene()->addChild(parent);
    parent->addChild(Drawn::create("a0"), 0);
    parent->addChild(Drawn::create("b-1"), -1);
    parent->addChild(Drawn::create("c0"), 0);
    parent->addChild(Drawn::create("d2"), 2);
    parent->addChild(Drawn::create("e0"), 0);
    parent->addChild(Drawn::create("f-1"), -1);
    EXPECT_EQ(names(parent->getChildren()), (std::vector<std::string>{"b-1", "f-1", "a0", "c0", "e0", "d2"}));

    RecordingRenderer r;
    h.scene()->visit(r, AffineTransform::IDENTITY, 0);
    EXPECT_EQ(r.drawn, (std::vector<std::string>{"b-1", "f-1", "parent", "a0", "c0", "e0", "d2"}));

    // A node whose z changes arrives anew: it draws above those already at its new z.
    parent->getChildByName("a0")->setLocalZOrder(2);
    // The round trip through 0 gives d2 a newer arrival than a0, which has just moved to 2.
    // Without it the order at z 2 would be d2, a0.
    parent->getChildByName("d2")->setLocalZOrder(0);
    parent->getChildByName("d2")->setLocalZOrder(2);
    EXPECT_EQ(names(parent->getChildren()), (std::vector<std::string>{"b-1", "f-1", "c0", "e0", "a0", "d2"}));

    // Hidden subtrees are skipped whole.
    parent->getChildByName("c0")->addChild(Drawn::create("under-c0"));
    parent->getChildByName("c0")->setVisible(false);
    r.drawn.clear();
    h.scene()->visit(r, AffineTransform::IDENTITY, 0);
    EXPECT_EQ(r.drawn, (std::vector<std::string>{"b-1", "f-1", "parent", "e0", "a0", "d2"}));
}

// The list is kept in order incrementally (children added since the last sort are merged in); any
// mix of adds, removals and z changes between reads must give what a full sort of the same list gives.
TEST(Node, ChildOrderMatchesAFullSortAfterMixedChanges) {
    qbtest::Harness h;
    Node* parent = Node::create();
    h.scene()->addChild(parent);
    // The model's view of one child. The arrival number rises with each add and each real z
    // change, so no two entries share one. The node pointer is used only while the child is in the
    // parent, since removal erases the entry too.
    struct Entry {
        Node* node;
        std::string name;
        int z;
        int arrival;
    };
    std::vector<Entry> model;
    // A fixed seed gives the same sequence on each run, so a failing round can be repeated.
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        // Takes the upper bits because the low bits of this kind of generator repeat after short
        // periods. The argument must not be 0.
        return (seed >> 16) % n;
    };
    int arrival = 0;
    for (int round = 0; round < 400; ++round) {
        const unsigned op = next(10);
        // Of ten values, 0 to 5 add, 6 and 7 remove, and 8 and 9 change z. An empty model forces
        // an add, which also keeps next() from dividing by zero below.
        if (op < 6 || model.empty()) {
            const std::string name = "n" + std::to_string(round);
            const int z = static_cast<int>(next(5)) - 1;
            Drawn* node = Drawn::create(name);
            parent->addChild(node, z);
            model.push_back({node, name, z, ++arrival});
        } else if (op < 8) {
            const std::size_t i = next(static_cast<unsigned>(model.size()));
            // By pointer: no lookup that would sort the list first.
            parent->removeChild(model[i].node, true);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            const std::size_t i = next(static_cast<unsigned>(model.size()));
            const int z = static_cast<int>(next(5)) - 1;
            // Setting the z a child already has is left out, so this test says nothing about
            // whether that counts as a new arrival.
            if (z != model[i].z) {
                model[i].node->setLocalZOrder(z);
                model[i].z = z;
                model[i].arrival = ++arrival;
            }
        }
        // Reading the children brings the list into order, so skipping about three reads in four
        // lets adds, removals and z changes pile up in between.
        if (next(4) != 0) continue;  // several changes between most reads
        std::vector<Entry> expected = model;
        std::sort(expected.begin(), expected.end(), [](const Entry& a, const Entry& b) {
            // Arrival numbers are unique, so ties in z are fully decided and an unstable sort
            // gives one possible result.
            return a.z != b.z ? a.z < b.z : a.arrival < b.arrival;
        });
        std::vector<std::string> want;
        for (const Entry& e : expected) want.push_back(e.name);
        ASSERT_EQ(names(parent->getChildren()), want) << "after round " << round;
    }
}

TEST(Node, GlobalZIsInheritedByChildrenWithoutTheirOwn) {
    qbtest::Harness h;
    Drawn* top = Drawn::create("top");
    Drawn* inner = Drawn::create("inner");
    Drawn* own = Drawn::create("own");
    top->setGlobalZOrder(5);
    own->setGlobalZOrder(9);
    top->addChild(inner);
    top->addChild(own);
    h.scene()->addChild(top);
    RecordingRenderer r;
    h.scene()->visit(r, AffineTransform::IDENTITY, 0);
    // The node inner has no global z of its own and takes 5 from top, while own keeps its 9.
    EXPECT_EQ(r.globalZs, (std::vector<float>{5, 5, 9}));
}

TEST(Node, CascadeOpacityAndColourReachTheSubtree) {
    qbtest::Harness h;
    Node* panel = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    panel->setCascadeOpacityEnabled(true);
    panel->setCascadeColorEnabled(true);
    child->setCascadeOpacityEnabled(true);
    panel->addChild(child);
    child->addChild(grandchild);
    h.scene()->addChild(panel);

    child->setOpacity(200);
    panel->setOpacity(128);
    EXPECT_EQ(panel->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getOpacity(), 200);
    // Integer division rounds down: 25600 / 255 gives 100. The grandchild, fully opaque itself,
    // gets the same 100 through the child.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 200 * 128 / 255);

    panel->setColor(Color3B(180, 180, 180));
    child->setColor(Color3B(255, 0, 128));
    // Each channel is scaled by 180 / 255: 255 becomes 180, 0 stays 0, and 128 becomes 90.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(180, 0, 128 * 180 / 255));
    EXPECT_EQ(grandchild->getDisplayedColor(), Color3B::WHITE) << "the child does not cascade colour";

    // A late child picks up the fade; a removed one shows its own again.
    Node* late = Node::create();
    panel->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    // Leaving the parent drops the parent's reference, so this one keeps the node valid for the
    // check that follows; the release() below pairs with it.
    late->retain();
    late->removeFromParent();
    EXPECT_EQ(late->getDisplayedOpacity(), 255);
    late->release();

    panel->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    // The panel's fade no longer reaches the child, but the child still cascades its own 200
    // downwards.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 200);
}

TEST(Node, ConvertsBetweenSpacesWithRotationScaleAndAnchor) {
    qbtest::Harness h;
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2.0f);
    Node* node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node->setPosition(10, 0);
    node->setRotation(90);  // clockwise
    parent->addChild(node);
    h.scene()->addChild(parent);

    // The anchor sits at the node's position; the bottom-left corner turns clockwise about it.
    Vec2 anchorWorld = node->convertToWorldSpace(Vec2(20, 10));
    // The anchor is at (10, 0) in the parent; doubled and moved by (100, 200), that is (120, 200).
    EXPECT_NEAR(anchorWorld.x, 120.0f, 1e-4f);
    EXPECT_NEAR(anchorWorld.y, 200.0f, 1e-4f);
    Vec2 corner = node->convertToWorldSpace(Vec2(0, 0));
    // From the anchor the corner lies at (-20, -10). A clockwise quarter turn maps (x, y) to (y,
    // -x), giving (-10, 20), and the parent's scale doubles it to (-20, 40).
    EXPECT_NEAR(corner.x, 120.0f - 20.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 200.0f + 40.0f, 1e-4f);
    // The AR form measures from the anchor instead of the bottom-left corner: (10, 0) turns to (0,
    // -10) and doubles to (0, -20).
    Vec2 right = node->convertToWorldSpaceAR(Vec2(10, 0));
    EXPECT_NEAR(right.x, 120.0f, 1e-4f);
    EXPECT_NEAR(right.y, 200.0f - 20.0f, 1e-4f);

    for (Vec2 p : {Vec2(0, 0), Vec2(40, 20), Vec2(-7.5f, 13)}) {
        Vec2 back = node->convertToNodeSpace(node->convertToWorldSpace(p));
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
    }
    Vec2 ar = node->convertToNodeSpaceAR(Vec2(120, 200));
    EXPECT_NEAR(ar.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ar.y, 0.0f, 1e-4f);

    // Turned a quarter, the box is 20 wide and 40 tall about the anchor (in the parent's space).
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 0.0f, 1e-4f);
    EXPECT_NEAR(box.getMinY(), -20.0f, 1e-4f);
    EXPECT_NEAR(box.size.width, 20.0f, 1e-4f);
    EXPECT_NEAR(box.size.height, 40.0f, 1e-4f);

    // A node scaled to nothing maps back to its origin rather than to NaN.
    parent->setScale(0);
    Vec2 degenerate = node->convertToNodeSpace(Vec2(5, 5));
    // A zero scale has no inverse, so the conversion needs a defined result; NaN would fail this
    // comparison, as it equals nothing.
    EXPECT_EQ(degenerate, Vec2::ZERO);
}

TEST(Node, LayersPlaceTheirCornerAndCoverTheVisibleSize) {
    qbtest::Harness h;
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(720, 1280));
    EXPECT_EQ(h.scene()->getContentSize(), Size(720, 1280));
    layer->setPosition(10, 20);
    Vec2 corner = layer->convertToWorldSpace(Vec2::ZERO);
    EXPECT_EQ(corner, Vec2(10, 20));
    // Still scales about its centre.
    layer->setScale(0.5f);
    corner = layer->convertToWorldSpace(Vec2::ZERO);
    // Half scale about the centre (360, 640) moves the corner in by 180 and 320.
    EXPECT_NEAR(corner.x, 10 + 180.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 20 + 320.0f, 1e-3f);
    // The layer was given no parent, so emptying the pool releases it here, while the harness
    // still exists.
    AutoreleasePool::instance().clear();
}

TEST(Node, LookupsSeeDirectChildrenOnly) {
    qbtest::Harness h;
    Node* root = Node::create();
    Node* panel = Node::create();
    Node* text = Node::create();
    panel->setName("panel");
    text->setName("Text");
    root->addChild(panel, 0, 14);
    panel->addChild(text, 0, 3);
    h.scene()->addChild(root);
    EXPECT_EQ(root->getChildByName("panel"), panel);
    EXPECT_EQ(root->getChildByTag(14), panel);
    EXPECT_EQ(root->getChildByName("Text"), nullptr);
    EXPECT_EQ(root->getChildByTag(3), nullptr);
    EXPECT_EQ(root->getChildByName("panel")->getChildByName("Text"), text);
    EXPECT_EQ(root->getChildByTag(Node::INVALID_TAG), nullptr);
    EXPECT_EQ(root->getChildByName(""), nullptr);
    EXPECT_EQ(text->getScene(), h.scene());

    // Adding a node that has a parent, or an ancestor, is refused.
    Node* other = Node::create();
    other->addChild(panel);
    // The text node is below root, so accepting this would close the tree into a loop. The check
    // below shows that root also keeps its old parent.
    text->addChild(root);
    EXPECT_EQ(panel->getParent(), root);
    EXPECT_EQ(root->getParent(), h.scene());
}

// Enter and exit reach the whole subtree once, even when handlers edit the child list.
class Rearranging : public Node {
  public:
    // The log must be set before the node joins a running scene, since onEnter() writes through it
    // without a check.
    static Rearranging* create(std::vector<std::string>* log, const std::string& name) {
        auto* n = createAndInit<Rearranging>();
        n->log_ = log;
        n->setName(name);
        return n;
    }
    void onEnter() override {
        log_->push_back("enter " + getName());
        // The hook runs before the base call that enters this node's children, so its edits happen
        // while the parent is still walking its own child list.
        if (onEnterHook) onEnterHook(this);
        Node::onEnter();
    }
    void onExit() override {
        log_->push_back("exit " + getName());
        Node::onExit();
    }
    std::function<void(Node*)> onEnterHook;

  private:
    std::vector<std::string>* log_ = nullptr;
};

TEST(Node, EnterAndExitReachTheSubtreeSafely) {
    qbtest::Harness h;
    std::vector<std::string> log;
    Rearranging* root = Rearranging::create(&log, "root");
    Rearranging* a = Rearranging::create(&log, "a");
    Rearranging* b = Rearranging::create(&log, "b");
    Rearranging* c = Rearranging::create(&log, "c");
    root->addChild(a);
    root->addChild(b);
    a->addChild(c);
    // a's entry removes its sibling b and adds a new child to the root.
    a->onEnterHook = [&](Node*) {
        // Removed before the root's walk reaches it, b is never entered. The new child joins a
        // root that is already running, so it enters at once, ahead of c, and the walk must not
        // enter it a second time.
        b->removeFromParent();
        root->addChild(Rearranging::create(&log, "new"));
    };
    h.scene()->addChild(root);
    EXPECT_EQ(log, (std::vector<std::string>{"enter root", "enter a", "enter new", "enter c"}));
    EXPECT_TRUE(c->isRunning());
    EXPECT_EQ(names(root->getChildren()), (std::vector<std::string>{"a", "new"}));

    log.clear();
    root->removeFromParent();
    // A node logs before its base call passes the exit on, so parents come before children and c
    // comes before its parent's sibling.
    EXPECT_EQ(log, (std::vector<std::string>{"exit root", "exit a", "exit c", "exit new"}));
    EXPECT_FALSE(c->isRunning());
}

TEST(Node, NormalizedPositionFollowsTheParentSize) {
    qbtest::Harness h;
    Node* parent = Node::create();
    parent->setContentSize(Size(200, 100));
    Node* child = Node::create();
    child->setNormalizedPosition(Vec2(0.5f, 0.25f));
    parent->addChild(child);
    // The position is worked out from the parent's size on joining: 0.5 * 200 and 0.25 * 100. It
    // is worked out again when that size changes.
    EXPECT_EQ(child->getPosition(), Vec2(100, 25));
    parent->setContentSize(Size(400, 400));
    EXPECT_EQ(child->getPosition(), Vec2(200, 100));
    AutoreleasePool::instance().clear();
}

}  // namespace
