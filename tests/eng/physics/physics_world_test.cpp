/*
 * Runs balls into lines, boxes and platforms and checks where they end, how fast they leave and
 * which contacts are reported. A Rig holds one scene with its world and listener; a test adds
 * bodies, advances time and reads the outcome back from nodes and bodies. Bodies join the world on
 * its next step, so time has to pass before collisions or body counts mean anything. A contact
 * goes to the Rig's listener, which logs the tags and then lets the test's callback accept or
 * refuse it. Table rows get a fresh Rig, so no state passes between them.
 */
#include "eng/physics/physics_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "eng/action/actions.h"
#include "eng/physics/physics_body.h"
#include "eng/physics/physics_contact.h"
#include "eng/runtime/director.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/scene/scene.h"
#include "harness.h"

using eng::Node;
using eng::PhysicsBody;
using eng::PhysicsMaterial;
using eng::PhysicsWorld;
using eng::RefPtr;
using eng::Size;
using eng::Vec2;

namespace {

constexpr float kLineY = 400;
constexpr int kBallTag = 3, kWallTag = 7;

// A scene with a world (gravity (0, -500)) and a contact listener that logs both nodes' tags.
struct Rig {
    // The listener's lambda keeps this Rig's address, so a Rig must stay where it was built and
    // not be copied or moved.
    Rig() {
        world = PhysicsWorld::attach(h.scene());
        world->setGravity(Vec2(0, -500));
        auto* listener = eng::EventListenerPhysicsContact::create();
        listener->onContactBegin = [this](eng::PhysicsContact& c) {
            contacts.emplace_back(c.getNodeA()->getTag(), c.getNodeB()->getTag());
            // The tags are logged before onContact is asked, so a refused contact still counts as
            // a report. With no callback set the contact is accepted; calling an empty
            // std::function would throw.
            return onContact ? onContact(c) : true;
        };
        h.scene()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, h.scene());
    }

    // The position is in the parent's coordinates; a null parent means the scene itself.
    Node* node(Vec2 position, int tag, Node* parent = nullptr) {
        Node* n = Node::create();
        n->setPosition(position);
        n->setTag(tag);
        (parent ? parent : h.scene())->addChild(n);
        return n;
    }
    // A horizontal two-sided line 400 points long at kLineY.
    PhysicsBody* wall(float restitution = 0) {
        // Placed at x 360, the points reach from 160 to 560, so a ball dropped at x 100 misses the
        // line.
        const Vec2 points[] = {{-200, 0}, {200, 0}};
        PhysicsBody* b = PhysicsBody::createEdgeChain(points, 2, PhysicsMaterial(0.1f, restitution, 0.5f), 2);
        b->attachTo(node(Vec2(360, kLineY), kWallTag));
        return b;
    }
    PhysicsBody* ball(Vec2 at, float restitution = 0.5f, float radius = 20) {
        PhysicsBody* b = PhysicsBody::createCircle(radius, PhysicsMaterial(1.0f, restitution, 0.5f));
        b->attachTo(node(at, kBallTag));
        return b;
    }
    // Both masks are set because a report needs each body's test mask to meet the other's
    // category; the mask table below shows that one side alone stays silent.
    static void testContacts(PhysicsBody* a, PhysicsBody* b) {
        a->setContactTestBitmask(1);
        b->setContactTestBitmask(1);
    }

    qbtest::Harness h;
    PhysicsWorld* world = nullptr;
    std::vector<std::pair<int, int>> contacts;
    std::function<bool(eng::PhysicsContact&)> onContact;
};

}  // namespace

TEST(PhysicsWorldTest, BallMeetsATwoSidedEdgeOnceWithBothTags) {
    struct Case {
        const char* name;
        bool box;        // an edge box 400 x 20 instead of a line
        bool fromBelow;  // thrown up at it instead of dropped on it
    };
    const Case cases[] = {
        {"line from above", false, false},
        {"line from below", false, true},
        {"edge box from above", true, false},
        {"edge box from below", true, true},
    };
    for (const auto& c : cases) {
        Rig r;  // each case in a scene of its own
        PhysicsBody* w = nullptr;
        if (c.box) {
            w = PhysicsBody::createEdgeBox(Size(400, 20), PhysicsMaterial(0.1f, 0, 0.5f), 2);
            w->attachTo(r.node(Vec2(360, kLineY), kWallTag));
        } else {
            w = r.wall();
        }
        // The height of the face the ball meets, not of the node: a box 20 high centred on 400 is
        // met at 410 from above and at 390 from below.
        const float surface = c.box ? (c.fromBelow ? kLineY - 10 : kLineY + 10) : kLineY;
        PhysicsBody* b = r.ball(Vec2(360, c.fromBelow ? 150.0f : 700.0f));
        Rig::testContacts(w, b);
        if (c.fromBelow) {
            // Without gravity the ball flies straight on after the bounce, so the sign of its last
            // velocity tells which way it was sent.
            b->setGravityEnable(false);
            b->setVelocity(Vec2(0, 600));
        }
        // Smallest distance from the ball's centre to the face. The radius is 20, so the limit of
        // 17.5 leaves 2.5 points for overlap at impact.
        float closest = 1e9f;
        // Dropped from 700, the ball falls 280 points and hits at about 529 points per second. At
        // restitution 0.5 it lands again about 1.06 s later, and the loop has to end before that
        // or a second contact would be logged.
        for (int i = 0; i < 90; ++i) {  // the bounce, and back up (or down) well clear
            r.h.frames(1);
            closest = std::min(closest, std::fabs(b->getNode()->getPositionY() - surface));
        }
        ASSERT_EQ(r.contacts.size(), 1u) << c.name;
        // Compared as a set, so it doesn't matter which body is node A.
        EXPECT_EQ((std::set<int>{r.contacts[0].first, r.contacts[0].second}),
                  (std::set<int>{kBallTag, kWallTag}))
            << c.name;
        EXPECT_GT(closest, 20 - 2.5f) << c.name << ": the ball went into the wall";
        const float y = b->getNode()->getPositionY();
        EXPECT_TRUE(c.fromBelow ? y < surface - 20 : y > surface + 20)
            << c.name << ": ended on the wrong side";
        if (c.fromBelow) {
            EXPECT_LT(b->getVelocity().y, 0) << c.name;
        }
    }
}

TEST(PhysicsWorldTest, BallBouncesByItsRestitution) {
    struct Case {
        float restitution;
        bool setWhileFalling;  // changed at run time, after the body joined the world
    };
    const Case cases[] = {{0.3f, false}, {0.6f, false}, {0.9f, false}, {0.7f, true}};
    for (const auto& c : cases) {
        Rig r;
        r.wall(0);  // restitution mixes as the larger of the two
        PhysicsBody* b = r.ball(Vec2(360, 700), c.setWhileFalling ? 0.05f : c.restitution);
        float impact = 0, rebound = 0;
        bool bounced = false;
        for (int i = 0; i < 100; ++i) {
            // The ball is still falling here. Had it kept its first 0.05, the ratio would miss 0.7
            // by far.
            if (i == 20 && c.setWhileFalling) b->setRestitution(c.restitution);
            r.h.frames(1);
            float vy = b->getVelocity().y;
            // The first upward velocity marks the bounce. Before it the fastest fall is kept,
            // after it the fastest rise, which is the speed on leaving because gravity slows the
            // ball from then on. At 0.6 an impact of 529 should give about 317.
            if (!bounced && vy > 0) bounced = true;
            if (!bounced) impact = std::min(impact, vy);
            if (bounced) rebound = std::max(rebound, vy);
        }
        ASSERT_TRUE(bounced) << c.restitution;
        EXPECT_LT(impact, -400);
        EXPECT_NEAR(rebound / -impact, c.restitution, 0.06f) << c.restitution;
    }
}

TEST(PhysicsWorldTest, AProductMixLetsADeadWallStopALivelyBall) {
    struct Case {
        float ball, wall, expected;
    };
    // The products are 1.1 x 0.8 = 0.88, 1.1 x 0 = 0 and 0.9 x 0.5 = 0.45. Taking the larger value
    // would give 1.1, 1.1 and 0.9, so each row tells the two mixes apart.
    for (const Case c : {Case{1.1f, 0.8f, 0.88f}, Case{1.1f, 0, 0}, Case{0.9f, 0.5f, 0.45f}}) {
        Rig r;
        r.world->setRestitutionMix(PhysicsWorld::RestitutionMix::PRODUCT);
        r.wall(c.wall);
        PhysicsBody* b = r.ball(Vec2(360, 700), c.ball);
        float impact = 0, rebound = 0;
        bool hit = false;
        for (int i = 0; i < 100; ++i) {
            r.h.frames(1);
            const float vy = b->getVelocity().y;
            // The hit is judged by height, since on a dead wall the velocity need not turn upwards
            // at all. The ball rests near 420, so 440 is passed just before it touches; impact is
            // read slightly early, which the tolerance absorbs.
            if (!hit && b->getNode()->getPositionY() < kLineY + 40) hit = true;
            if (!hit) impact = std::min(impact, vy);
            // Starts from 0 and ignores falling speeds, so a ball that stops dead gives a ratio of
            // 0.
            if (hit) rebound = std::max(rebound, vy);
        }
        ASSERT_TRUE(hit) << c.wall;
        EXPECT_NEAR(rebound / -impact, c.expected, 0.06f) << c.ball << " on " << c.wall;
    }
}

TEST(PhysicsWorldTest, FollowerBodyMovedByAnActionCarriesTheBall) {
    struct Case {
        const char* name;
        Vec2 delta;
        bool moveParent;  // the action moves the platform's parent, not the platform
    };
    const Case cases[] = {
        {"sideways", {200, 0}, false},
        {"lifted", {0, 150}, false},
        {"sideways with its parent", {200, 0}, true},
    };
    for (const auto& c : cases) {
        Rig r;
        // The holder sits at the origin, so positions inside it equal scene positions until it
        // moves.
        Node* holder = r.node(Vec2(0, 0), 1);
        Node* platformNode = r.node(Vec2(200, 300), 2, holder);
        PhysicsBody* platform = PhysicsBody::createBox(Size(300, 20), PhysicsMaterial(1, 0, 1));
        platform->setDynamic(false);
        platform->attachTo(platformNode);
        // The platform's top is at 310, so a ball of radius 15 rests at 325 and starts one point
        // above that. It may not rotate, or it would roll on the moving platform instead of being
        // dragged along by friction.
        PhysicsBody* b = r.ball(Vec2(200, 326), 0, 15);
        b->setFriction(1);
        b->setRotationEnable(false);
        r.h.step(0.5);
        const Vec2 start = b->getNode()->getPosition();
        ASSERT_NEAR(start.y, 325, 2) << c.name << ": the ball should rest on the platform";

        (c.moveParent ? holder : platformNode)->runAction(eng::MoveBy::create(1.0, c.delta));
        // Friction 1 under gravity 500 allows 500 points per second squared. Reaching the
        // platform's 200 points per second takes 0.4 s and leaves the ball 40 points behind; once
        // the platform stops, the ball slides those 40 points on in another 0.4 s.
        r.h.step(1.0 + 0.8);  // the move, then time for the ball to stop sliding
        const Vec2 moved = b->getNode()->getPosition() - start;
        EXPECT_NEAR(moved.x, c.delta.x, 12) << c.name;
        EXPECT_NEAR(moved.y, c.delta.y, 3) << c.name;
    }
}

TEST(PhysicsWorldTest, MasksDecideCollisionAndReports) {
    struct Case {
        const char* name;
        uint32_t ballCategory, ballCollision, ballTest;
        uint32_t wallCategory, wallTest;
        bool listenerRefuses;
        bool bounces;
        size_t reports;
    };
    const uint32_t all = PhysicsBody::kAllBits;
    // The ball is stopped when its collision mask meets the wall's category: 2 and 1 share no bit,
    // so it falls through. A report needs both test masks to meet the other's category, as 4 with
    // 4 and 1 with 1. The two decisions are independent.
    const Case cases[] = {
        {"defaults: collide, not reported", all, all, 0, all, 0, false, true, 0},
        {"both test: reported", all, all, 1, all, 1, false, true, 1},
        {"only one side tests: not reported", all, all, 1, all, 0, false, true, 0},
        {"categories meet the other's test mask", 4, all, 1, 1, 4, false, true, 1},
        {"collision mask excludes: passes, not reported", all, 2, 0, 1, 0, false, false, 0},
        {"collision mask excludes but both test: passes, reported", all, 2, 1, 1, 1, false, false, 1},
        {"listener refuses the contact: passes", all, all, 1, all, 1, true, false, 1},
    };
    for (const auto& c : cases) {
        Rig r;
        r.onContact = [&](eng::PhysicsContact&) { return !c.listenerRefuses; };
        PhysicsBody* w = r.wall(0);
        PhysicsBody* b = r.ball(Vec2(360, 600), 0);
        b->setCategoryBitmask(c.ballCategory);
        b->setCollisionBitmask(c.ballCollision);
        b->setContactTestBitmask(c.ballTest);
        w->setCategoryBitmask(c.wallCategory);
        w->setContactTestBitmask(c.wallTest);
        // A free fall of 1.5 s from 600 ends near 38, while a ball held by the line stays at about
        // 420, so the line's height separates the two.
        r.h.step(1.5);
        const bool stayedAbove = b->getNode()->getPositionY() > kLineY;
        EXPECT_EQ(stayedAbove, c.bounces) << c.name;
        EXPECT_EQ(r.contacts.size(), c.reports) << c.name;
    }
}

TEST(PhysicsWorldTest, ChangesFromInsideTheContactListenerWaitForTheStep) {
    Rig r;
    PhysicsBody* w = r.wall(0);
    PhysicsBody* b = r.ball(Vec2(360, 600), 0);
    Rig::testContacts(w, b);
    // At x 100 it falls past the end of the line, so the single contact comes from the first ball.
    PhysicsBody* other = r.ball(Vec2(100, 900), 0);
    // Keeps the node alive after the listener takes it out of the scene, so its parent can be read
    // at the end.
    RefPtr<Node> ballNode(b->getNode());
    r.onContact = [&](eng::PhysicsContact& contact) {
        // Everything Box2D forbids mid-step: removing bodies and nodes, changing shapes and kinds.
        Node* n = contact.getNodeA()->getTag() == kBallTag ? contact.getNodeA() : contact.getNodeB();
        n->removeFromParent();
        other->detach();
        w->setDynamic(true);
        w->setDynamic(false);
        w->addShape(eng::PhysicsShape::circle(5));
        w->setRestitution(0.9f);
        return true;
    };
    ASSERT_EQ(r.world->getBodyCount(), 0u);  // bodies join on the world's next step
    r.h.frames(1);
    EXPECT_EQ(r.world->getBodyCount(), 3u);
    r.h.step(1.0);
    ASSERT_EQ(r.contacts.size(), 1u);
    EXPECT_EQ(ballNode->getParent(), nullptr);
    EXPECT_EQ(r.world->getBodyCount(), 1u);  // only the wall is left
    // The edge chain from wall() plus the circle added in the listener.
    EXPECT_EQ(w->getShapes().size(), 2u);
    EXPECT_FLOAT_EQ(w->getRestitution(), 0.9f);
    r.h.step(0.5);  // and the world keeps stepping happily
}

TEST(PhysicsWorldTest, DynamicBodiesMoveTheirNodesAndFollowPlacement) {
    Rig r;
    Node* parent = r.node(Vec2(100, 50), 1);
    parent->setScale(2.0f);
    // Radius 10 in the node's points is 20 in the world through the parent's scale.
    auto* b = PhysicsBody::createCircle(10, PhysicsMaterial(1, 0, 0.5f));
    b->attachTo(r.node(Vec2(130, 300), kBallTag, parent));  // world (360, 650)
    r.wall(0);
    r.h.frames(1);
    // Heights are compared in world coordinates; under a parent scaled by 2 the node's own
    // position would show half the distance.
    const Vec2 before = b->getNode()->convertToWorldSpace(Vec2::ZERO);
    const float v0 = -b->getVelocity().y;
    r.h.step(0.5);
    const Vec2 after = b->getNode()->convertToWorldSpace(Vec2::ZERO);
    EXPECT_NEAR(after.x, before.x, 0.01f);
    // The velocity was read after the first frame, so the fall adds v0 x 0.5 to the 62.5 points
    // that gravity gives in half a second.
    EXPECT_NEAR(before.y - after.y, v0 * 0.5f + 0.5f * 500 * 0.25f, 3.0f);  // free fall
    r.h.step(1.5);
    EXPECT_NEAR(b->getNode()->convertToWorldSpace(Vec2::ZERO).y, kLineY + 20,
                1.5f);  // resting, scaled radius

    // The game places the node: the body jumps there and carries on.
    b->getNode()->setPosition(200, 200);  // world (500, 450)
    b->setGravityEnable(false);
    b->setVelocity(Vec2(100, 0));
    // Velocity is in world points: 100 for one second leads from 500 to 600, not to 700 as it
    // would if the parent's scale applied. At 450 the ball clears the line by 30 points.
    r.h.step(1.0);
    const Vec2 placed = b->getNode()->convertToWorldSpace(Vec2::ZERO);
    EXPECT_NEAR(placed.x, 600, 2);
    EXPECT_NEAR(placed.y, 450, 0.5f);

    // Spin: counter-clockwise in the body is a falling clockwise rotation on the node.
    b->setVelocity(Vec2::ZERO);
    b->setAngularVelocity(eng::kPi);
    // Half a second at pi radians per second is a quarter turn, which the node shows as -90.
    r.h.step(0.5);
    EXPECT_NEAR(b->getNode()->getRotation(), -90, 1);
    b->setRotationEnable(false);
    b->setAngularVelocity(0);
    r.h.step(0.2);
    EXPECT_NEAR(b->getNode()->getRotation(), -90, 1);

    b->setMass(250);
    EXPECT_FLOAT_EQ(b->getMass(), 250);
    b->setRotationEnable(true);  // Box2D recomputes the mass here; ours must survive it
    EXPECT_FLOAT_EQ(b->getMass(), 250);
}

TEST(PhysicsWorldTest, BodiesLeaveWithTheirNodesAndComeBackWithThem) {
    Rig r;
    PhysicsBody* b = r.ball(Vec2(360, 900), 0);
    r.wall(0);
    // Holds the node while it is out of the scene; without this, removing it would end the node
    // and its body.
    RefPtr<Node> ballNode(b->getNode());
    r.h.frames(1);
    ASSERT_EQ(r.world->getBodyCount(), 2u);
    ballNode->removeFromParentAndCleanup(false);
    r.h.frames(1);
    EXPECT_EQ(r.world->getBodyCount(), 1u);
    EXPECT_EQ(PhysicsBody::of(ballNode.get()), b);  // still its body, waiting

    // Placed while outside the world. The window from 790 to 800 after one frame rules out a
    // return to the old height as well as a body that did not move.
    ballNode->setPosition(360, 800);
    r.h.scene()->addChild(ballNode.get());
    r.h.frames(1);
    EXPECT_EQ(r.world->getBodyCount(), 2u);
    EXPECT_LT(ballNode->getPositionY(), 800);  // falling again from where it was put
    EXPECT_GT(ballNode->getPositionY(), 790);

    // A node nobody keeps any more takes its body with it.
    ballNode->removeFromParent();
    // From here on b must not be used, as the body goes with the node.
    ballNode.reset();
    r.h.frames(2);
    EXPECT_EQ(r.world->getBodyCount(), 1u);
}

TEST(PhysicsWorldTest, FollowerBodiesTurnWithTheirNodes) {
    struct Case {
        const char* name;
        bool turnParent;  // the platform sits in a group that the action turns
    };
    // Level, the platform spans x 210 to 510; turned by 90 degrees it spans 350 to 370 and reaches
    // up to 450. If its body had not turned, the ball at 460 would rest near 325.
    for (const Case& c : {Case{"the platform turns", false}, Case{"its group turns", true}}) {
        Rig r;
        Node* group = r.node(Vec2(360, 300), 1);
        Node* platformNode = r.node(Vec2::ZERO, 2, group);
        PhysicsBody* platform = PhysicsBody::createBox(Size(300, 20), PhysicsMaterial(1, 0, 0.5f));
        platform->setDynamic(false);
        platform->attachTo(platformNode);
        (c.turnParent ? group : platformNode)->runAction(eng::RotateBy::create(0.5, 90));
        r.h.step(0.6);
        // Upright now: a ball dropped 100 points to the side falls past it instead of landing.
        PhysicsBody* b = r.ball(Vec2(460, 600), 0, 15);
        r.h.step(1.5);
        EXPECT_LT(b->getNode()->getPositionY(), 100) << c.name;

        // And a ball dropped onto its top end rests there, 150 + 15 above the centre.
        PhysicsBody* top = r.ball(Vec2(360, 700), 0, 15);
        // The end is just 20 points wide, and a ball free to rotate could roll off it.
        top->setRotationEnable(false);
        r.h.step(1.5);
        EXPECT_NEAR(top->getNode()->getPositionY(), 300 + 150 + 15, 3) << c.name;
    }
}

TEST(PhysicsWorldTest, StepsAtAFixedRateWhateverTheFrameRate) {
    auto fallAfterOneSecond = [](double frame) {
        Rig r;
        PhysicsBody* b = r.ball(Vec2(360, 1000), 0);
        // Rounded because the division may come out just under the whole number, and truncating
        // would lose a frame.
        const int frames = static_cast<int>(std::lround(1.0 / frame));
        for (int i = 0; i < frames; ++i) eng::Director::getInstance()->step(frame);
        return b->getNode()->getPositionY();
    };
    const float reference = fallAfterOneSecond(1.0 / 60);
    EXPECT_LT(reference, 800);
    // One world step per frame would show here. Box2D updates velocity before position, so a
    // one-second fall covers about 250 + 250 x step points: 258.3 at 1/30 against 254.2 at 1/60, a
    // gap far beyond 0.01.
    for (double frame : {1.0 / 30, 1.0 / 120, 1.0 / 144}) {
        EXPECT_NEAR(fallAfterOneSecond(frame), reference, 0.01f) << "frames of " << frame << " s";
    }
}
