/*
 * Checks the harness that other engine tests build on. The first test makes two harnesses in turn
 * and compares what they start with: data directory, stored values, random sequence, clock and
 * scene. The second steps time through the Director, looks nodes up by path, and sends taps and
 * drags through the event dispatcher to a listener that records touch positions.
 */
#include "harness.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "eng/io/key_value_store.h"
#include "eng/runtime/director.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/scene/node.h"
#include "eng/scene/scene.h"

namespace {

using eng::Node;
using eng::Vec2;

TEST(Harness, EachHarnessStartsFromTheSameFreshState) {
    std::string firstDir;
    long firstRandom = 0;
    eng::clock::WallTime firstNow;
    {
        // The inner block destroys this harness before the second is made, so the checks below it
        // see what destruction leaves behind.
        qbtest::Harness h;
        firstDir = h.dataDir();
        ASSERT_TRUE(std::filesystem::is_directory(firstDir));
        eng::KeyValueStore::getInstance()->setIntegerForKey("level", 42);
        // This is the test's first draw, as is the one from the second harness; equal values show
        // that construction resets the sequence.
        firstRandom = lrand48();
        firstNow = eng::clock::now();
        EXPECT_EQ(eng::clock::localNow().hour, 12);
        h.advanceClock(3600);
        EXPECT_EQ(eng::clock::localNow().hour, 13);
        EXPECT_EQ(eng::clock::now().seconds, firstNow.seconds + 3600);
    }
    EXPECT_FALSE(std::filesystem::exists(firstDir));
    EXPECT_FALSE(eng::clock::isFixed());

    qbtest::Harness h;
    EXPECT_NE(h.dataDir(), firstDir);
    EXPECT_FALSE(eng::KeyValueStore::getInstance()->hasKey("level"));
    EXPECT_EQ(lrand48(), firstRandom);
    EXPECT_EQ(eng::clock::now().seconds, firstNow.seconds);
    ASSERT_NE(h.scene(), nullptr);
    EXPECT_TRUE(h.scene()->isRunning());
    EXPECT_EQ(eng::Director::getInstance()->getVisibleSize(), eng::Size(720, 1280));
}

TEST(Harness, StepRunsSixtiethsAndTapHitsTheNodesWorldCentre) {
    qbtest::Harness h;
    auto* d = eng::Director::getInstance();
    unsigned long frames = d->getTotalFrames();
    h.step(0.5);
    EXPECT_EQ(d->getTotalFrames() - frames, 30u);
    h.step(0.014);  // rounds to one frame
    EXPECT_EQ(d->getTotalFrames() - frames, 31u);

    Node* panel = Node::create();
    panel->setName("LayerGameRoot");
    panel->setPosition(100, 200);
    panel->setScale(2.0f);
    h.scene()->addChild(panel);
    Node* hud = Node::create();
    hud->setName("hud");
    panel->addChild(hud);
    Node* button = Node::create();
    button->setName("Text");
    button->setContentSize(eng::Size(40, 20));
    button->setPosition(10, 10);
    hud->addChild(button);

    EXPECT_EQ(h.find("LayerGameRoot/hud/Text"), button);
    // This form takes the starting node, so the path is relative to the panel and leaves out its
    // name.
    EXPECT_EQ(qbtest::Harness::find(panel, "hud/Text"), button);
    EXPECT_EQ(h.find("LayerGameRoot/Text"), nullptr);  // direct children only

    std::vector<Vec2> seen;
    auto* l = eng::EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](eng::Touch* t, void*) {
        // Returning true claims the touch without a hit test, so the later drag is recorded
        // although it starts at (0, 0), outside the button.
        seen.push_back(t->getLocation());
        return true;
    };
    l->onTouchMoved = [&](eng::Touch* t, void*) { seen.push_back(t->getLocation()); };
    l->onTouchEnded = [&](eng::Touch* t, void*) { seen.push_back(t->getLocation()); };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, button);

    h.tap(button);
    // Centre (20, 10) in the button, +(10, 10) in the panel, scaled by 2, +(100, 200).
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].fuzzyEquals(Vec2(160, 240), 1e-3f));
    EXPECT_TRUE(seen[1].fuzzyEquals(Vec2(160, 240), 1e-3f));

    seen.clear();
    h.drag(Vec2(0, 0), Vec2(100, 50), 4);
    ASSERT_EQ(seen.size(), 6u);  // began, four moves, ended
    // Index 0 is the began event, so index 2 is the second of four moves: 2/4 of the way to (100,
    // 50).
    EXPECT_TRUE(seen[2].fuzzyEquals(Vec2(50, 25), 1e-3f));
    EXPECT_TRUE(seen[5].fuzzyEquals(Vec2(100, 50), 1e-3f));
}

}  // namespace
