/*
 * Checks the frame on which actions start, finish and call back when the scene is stepped 1/60 s
 * at a time. Tests put actions on a shared node, step the harness through the fixture, and compare
 * a log of "what@frame" entries with frames worked out by hand as seconds times 60. The frame
 * counter goes up before the harness steps, so a callback in the first step reads 1. It is not
 * reset within a test, so a loop over cases has to allow for the frames already passed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/action/actions.h"
#include "eng/runtime/director.h"
#include "eng/runtime/scheduler.h"
#include "eng/scene/node.h"
#include "eng/scene/scene.h"
#include "harness.h"

namespace {

using namespace eng;

// A node in the running scene, and a log of what fired on which frame.
class ActionTiming : public ::testing::Test {
  protected:
    void SetUp() override {
        node = Node::create();
        // The scene must hold the node before frames are stepped: an action on a node outside it
        // does not advance.
        h.scene()->addChild(node);
    }

    // Steps one frame at a time, noting the frame number for the callbacks to read.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            // One harness frame per pass; a single call for n frames would leave the counter at
            // one value for callbacks of different frames.
            h.frames(1);
        }
    }

    // The text is copied into the callback, but the frame is read when the callback runs, so the
    // entry tells when it fired and not when it was made.
    CallFunc* mark(const std::string& what) {
        return CallFunc::create([this, what] { log.push_back(what + "@" + std::to_string(frame)); });
    }

    qbtest::Harness h;
    // Holds no reference of its own; a test that takes the node out of the scene needs a RefPtr to
    // go on using it.
    Node* node = nullptr;
    int frame = 0;
    std::vector<std::string> log;
};

// Frame on which a lone action of each duration completes under 1/60 s steps.
TEST_F(ActionTiming, IntervalCompletesOnTheStepThatReachesItsDuration) {
    struct Case {
        double duration;
        int frame;
    };
    // Steps are the duration times 60, so 0.25 gives 15 and 1/3 gives 20. 0.3f is slightly more
    // than 0.3 and must still end on step 18, so a rounding remainder may not cost an extra frame.
    // Zero and negative durations end on the first step.
    for (Case c : {Case{0.3, 18}, Case{0.3f, 18}, Case{1.0, 60}, Case{1.0 / 3.0, 20}, Case{0.25, 15},
                   Case{0.0, 1}, Case{-2.0, 1}}) {
        node->setPosition(0, 0);
        node->runAction(Sequence::create(MoveBy::create(c.duration, Vec2(60, 0)), mark("end")));
        log.clear();
        int start = frame;
        // Steps no frame at all for a one-step case, so the checks below then show that runAction
        // alone neither moves the node nor fires the callback.
        frames(c.frame - 1);
        EXPECT_TRUE(log.empty()) << "duration " << c.duration << " ended early";
        EXPECT_LT(node->getPositionX(), 60.0f) << "duration " << c.duration;
        frames(1);
        EXPECT_EQ(log, std::vector<std::string>{"end@" + std::to_string(start + c.frame)})
            << "duration " << c.duration;
        EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);
        // A sequence left over here would still act on the node in the next case.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

// A and B are due at 0.010 s and 0.011 s, both within the first step of about 0.0167 s, so one
// step has to carry its unused time through several parts.
TEST_F(ActionTiming, CallbacksDueInOneStepFireInOrder) {
    node->runAction(Sequence::create(DelayTime::create(0.01), mark("A"), DelayTime::create(0.001), mark("B"),
                                     DelayTime::create(0.02), mark("C")));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A@1", "B@1"}));
    frames(1);
    // 0.031 s in total: the time left over after B carries on, so C falls in the second step.
    EXPECT_EQ(log, (std::vector<std::string>{"A@1", "B@1", "C@2"}));
}

TEST_F(ActionTiming, NestedSequencesKeepTheirTimes) {
    // 0.1 s is 6 steps: "one" falls on 6, "two" on 12, and the delay after it puts "three" on 18.
    // The spawn starts within that same step, so its bare callback fires on 18, while its 0.2 s
    // branch needs 12 more and ends on 30.
    node->runAction(Sequence::create(
        Sequence::create(DelayTime::create(0.1), mark("one")),
        Sequence::create(DelayTime::create(0.1), Sequence::create(mark("two"), DelayTime::create(0.1)),
                         mark("three")),
        Spawn::create(Sequence::create(DelayTime::create(0.2), mark("spawn-long")), mark("spawn-now"))));
    frames(40);
    EXPECT_EQ(log,
              (std::vector<std::string>{"one@6", "two@12", "three@18", "spawn-now@18", "spawn-long@30"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Finished sequences and spawns hand their lists of parts on to the next ones: a list taken again
// must hold only the new parts, however deeply the old ones were nested or however they ended.
TEST_F(ActionTiming, SequencesMadeAfterFinishedOnesRunOnlyTheirOwnParts) {
    for (int round = 0; round < 3; ++round) {
        // The 0.05 s delay ends within the round's 6 frames, so this sequence finishes by itself,
        // while the one below is stopped part way. Both kinds of ending come before the next round
        // builds its actions.
        node->runAction(Sequence::create(
            Spawn::create(Sequence::create(mark("a"), Sequence::create(mark("b"), mark("c"))), mark("d")),
            DelayTime::create(0.05)));
        Action* stopped = node->runAction(Sequence::create(DelayTime::create(1.0), mark("never")));
        frames(1);
        node->stopAction(stopped);
        frames(5);
    }
    // With one part each, these two would show a leftover from an earlier round as an extra log
    // entry.
    node->runAction(Sequence::create(mark("last")));
    node->runAction(Spawn::create(mark("spawned")));
    frames(2);
    std::vector<std::string> expected;
    for (int round = 0; round < 3; ++round) {
        // A round steps 1 + 5 frames, so its callbacks log on 1, 7 and 13; after 18 frames the
        // last two actions log on 19.
        const std::string at = "@" + std::to_string(1 + round * 6);
        for (const char* what : {"a", "b", "c", "d"}) expected.push_back(what + at);
    }
    expected.push_back("last@19");
    expected.push_back("spawned@19");
    EXPECT_EQ(log, expected);
}

TEST_F(ActionTiming, RepeatRunsItsSequenceExactlyNTimes) {
    int calls = 0;
    // One pass lasts 0.2 s, so five take 1.0 s or 60 steps. The fifth call comes at 0.9 s, on step
    // 54, and the closing move of that pass keeps the action running through step 59.
    node->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { ++calls; }),
                                        MoveBy::create(0.1, Vec2(1, 0))),
                       5));
    frames(59);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Another second of stepping would show a sixth pass, either in the count or in the position,
    // which gains 1 per pass.
    frames(60);
    EXPECT_EQ(calls, 5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5.0f);

    // Zero-length passes all run in one step.
    int instant = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++instant; }), 3));
    frames(1);
    EXPECT_EQ(instant, 3);
}

TEST_F(ActionTiming, RepeatForeverKeepsItsPeriodAndStopsWhenAsked) {
    // A period is 15 steps, so ticks belong on multiples of 15; time lost or gained at a restart
    // would make the later ones drift.
    auto* forever = RepeatForever::create(Sequence::create(DelayTime::create(0.25), mark("tick")));
    forever->setTag(7);
    node->runAction(forever);
    frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"tick@15", "tick@30", "tick@45", "tick@60"}));
    EXPECT_EQ(node->getActionByTag(7), forever);
    node->stopActionByTag(7);
    // Two more periods go by, so an action that survived the stop would add two ticks to the four.
    frames(30);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(node->getActionByTag(7), nullptr);

    // A zero-length pass repeats once per step rather than looping for ever.
    int passes = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++passes; })));
    frames(3);
    EXPECT_EQ(passes, 3);
}

TEST_F(ActionTiming, SpeedScalesTime) {
    // At speed 2 the 1.0 s move takes 0.5 s, or 30 steps; at speed 0.5 the 0.5 s delay takes 1.0
    // s, or 60 steps. The callbacks inside move with the scaled time.
    node->runAction(Speed::create(Sequence::create(MoveBy::create(1.0, Vec2(100, 0)), mark("fast")), 2.0f));
    node->runAction(Speed::create(Sequence::create(DelayTime::create(0.5), mark("slow")), 0.5f));
    frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"fast@30", "slow@60"}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
}

// An action started by a callback begins when the callback runs, not at the frame's start.
TEST_F(ActionTiming, ActionStartedMidFrameCountsFromThatMoment) {
    // The chain starts in step 18, fires its leading callback in that step, and ends its own 0.3 s
    // another 18 steps later, on 36.
    node->runAction(Sequence::create(DelayTime::create(0.3), CallFunc::create([&] {
                                         node->runAction(Sequence::create(mark("chained-now"),
                                                                          DelayTime::create(0.3),
                                                                          mark("chained-end")));
                                     })));
    // The same rule for a start from a timer: 0.5 s is step 30, and 18 more steps make 48.
    node->scheduleOnce(
        [&](float) {
            node->runAction(Sequence::create(mark("timer-now"), DelayTime::create(0.3), mark("timer-end")));
        },
        0.5f, "later");
    frames(70);
    EXPECT_EQ(log,
              (std::vector<std::string>{"chained-now@18", "timer-now@30", "chained-end@36", "timer-end@48"}));
}

TEST_F(ActionTiming, EasedActionsEndExactlyOnTheirValue) {
    struct Case {
        const char* name;
        // A plain function pointer, to which lambdas without captures convert. They spell out the
        // return type because the conversion needs an exact match; a deduced pointer to a derived
        // class would not do.
        ActionInterval* (*make)(ActionInterval*);
    };
    const Case cases[] = {
        {"SineIn", [](ActionInterval* a) -> ActionInterval* { return EaseSineIn::create(a); }},
        {"QuadInOut",
         [](ActionInterval* a) -> ActionInterval* { return EaseQuadraticActionInOut::create(a); }},
        {"CubicOut", [](ActionInterval* a) -> ActionInterval* { return EaseCubicActionOut::create(a); }},
        {"QuartOut", [](ActionInterval* a) -> ActionInterval* { return EaseQuarticActionOut::create(a); }},
        {"ExpoIn", [](ActionInterval* a) -> ActionInterval* { return EaseExponentialIn::create(a); }},
        {"BackOut", [](ActionInterval* a) -> ActionInterval* { return EaseBackOut::create(a); }},
        {"ElasticOut", [](ActionInterval* a) -> ActionInterval* { return EaseElasticOut::create(a, 0.3f); }},
        {"BounceOut", [](ActionInterval* a) -> ActionInterval* { return EaseBounceOut::create(a); }},
        {"SineOut twice",
         [](ActionInterval* a) -> ActionInterval* { return EaseSineOut::create(EaseSineOut::create(a)); }},
    };
    for (const Case& c : cases) {
        node->setPosition(0, 0);
        // RotateBy is relative, so each curve has to start from 0 to end on 720.
        node->setRotation(0);
        node->runAction(c.make(
            Spawn::create(MoveTo::create(0.9666667, Vec2(120, -40)), RotateBy::create(0.9666667, 720))));
        // 0.9666667 s is a hair more than 58 steps. The action must still run after 57 and be done
        // after 58, in spite of that remainder.
        frames(57);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << c.name;
        frames(1);
        // Compared exactly: back and elastic curves pass their target on the way, and rounding
        // could leave a curve slightly off it, so the last step has to land on the value itself.
        EXPECT_EQ(node->getPosition(), Vec2(120, -40)) << c.name;
        EXPECT_FLOAT_EQ(node->getRotation(), 720.0f) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(ActionTiming, EasedSequenceFiresItsCallbacksOnce) {
    int calls = 0;
    // The callback sits on the border between the two moves, which is crossed in eased time, not
    // real time. The sequence takes 0.4 s or 24 steps, and the 30 frames run past its end to catch
    // a second call.
    node->runAction(EaseSineIn::create(Sequence::create(MoveBy::create(0.2, Vec2(10, 0)),
                                                        CallFunc::create([&] { ++calls; }),
                                                        MoveBy::create(0.2, Vec2(10, 0)))));
    frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 20.0f);
}

TEST_F(ActionTiming, ReverseUndoesTheMovement) {
    node->setPosition(10, 10);
    // Each part is relative, so it can be undone without knowing where it began. The parts add up
    // to 0.9 s, and with the reverse to 1.8 s or 108 steps, which the 120 frames cover.
    auto* there =
        Sequence::create(MoveBy::create(0.2, Vec2(30, 40)), EaseBackIn::create(ScaleBy::create(0.1, 2.0f)),
                         BezierBy::create(0.3, BezierConfig{Vec2(0, 50), Vec2(50, 50), Vec2(50, 0)}),
                         JumpBy::create(0.2, Vec2(-5, 0), 20, 2), TintBy::create(0.1, -50, 0, 0));
    node->runAction(Sequence::create(there, there->reverse()));
    frames(120);
    // Many small float steps add up to the position, hence a tolerance here.
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getColor(), Color3B::WHITE);
    // A move to a fixed point does not know the way back, so it has no reverse and gives null,
    // which a caller must be ready for.
    EXPECT_EQ(MoveTo::create(1, Vec2())->reverse(), nullptr);
}

TEST_F(ActionTiming, PausedNodeHoldsItsActionsUntilResumed) {
    // 0.5 s is 30 steps. Ten run before the pause and 20 after it; the paused frames count for the
    // log but not for the action, so the entry reads 10 + 100 + 20 = 130.
    node->runAction(Sequence::create(DelayTime::create(0.5), mark("done")));
    frames(10);
    node->pause();
    frames(100);
    EXPECT_TRUE(log.empty());
    node->resume();
    frames(19);
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"done@130"});

    // An action run on a node that is not on stage waits until the node enters.
    RefPtr<Node> offstage = Node::create();
    offstage->runAction(Sequence::create(DelayTime::create(0.1), mark("offstage")));
    frames(30);
    EXPECT_EQ(log.size(), 1u);
    // The counter stands at 160 and the 0.1 s delay starts only now, so it ends 6 steps later on
    // 166; the 30 frames off stage are not made up for.
    h.scene()->addChild(offstage.get());
    frames(6);
    EXPECT_EQ(log.back(), "offstage@166");
}

}  // namespace

namespace {

TEST_F(ActionTiming, RotateToTurnsTheShortWayRound) {
    struct Case {
        float from, to, halfway, end;
    };
    // The turn is brought within half a circle: 350 to 10 differs by -340, so it goes +20 and ends
    // on 370, not wrapped back to 10. A start of 720 counts as 0, and from there exactly 180 goes
    // the positive way. From -30 to 200 is +230, so it goes -130 to -160.
    for (Case c : {Case{350, 10, 360, 370}, Case{10, 350, 0, -10}, Case{0, 90, 45, 90},
                   Case{720, 180, 90, 180}, Case{-30, 200, -95, -160}}) {
        node->setRotation(c.from);
        node->runAction(RotateTo::create(0.5, c.to));
        frames(15);
        EXPECT_NEAR(node->getRotation(), c.halfway, 1e-3f) << c.from << " -> " << c.to;
        frames(15);
        EXPECT_NEAR(node->getRotation(), c.end, 1e-3f) << c.from << " -> " << c.to;
    }
}

}  // namespace

namespace {

// A delayed call is the sequence of a delay and a call in one action: it fires on the same frame as
// that sequence would, once, and may take its own node out of the scene.
TEST_F(ActionTiming, ADelayedCallFiresWhenTheSameDelayAndCallWould) {
    // The 30 frames stepped below outlast the longest delay, 1/3 s or 20 steps.
    for (double delay : {0.0, 0.25, 0.3, 1.0 / 3.0}) {
        log.clear();
        // The sequence gets a node of its own, so the count of running actions below speaks for
        // the delayed call alone.
        Node* other = Node::create();
        h.scene()->addChild(other);
        other->runAction(Sequence::create(DelayTime::create(delay), mark("sequence")));
        node->runAction(CallLater::create(delay, [this](Node* n) {
            EXPECT_EQ(n, node);
            log.push_back("later@" + std::to_string(frame));
        }));
        frames(30);
        // Has to stop the test on failure, since the next line indexes both entries.
        ASSERT_EQ(log.size(), 2u) << "delay " << delay;
        // Compares from the @ on, so neither the labels nor the order of the two entries matters.
        EXPECT_EQ(log[0].substr(log[0].find('@')), log[1].substr(log[1].find('@'))) << "delay " << delay;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        other->removeFromParent();
    }
    // Leaving the scene could drop the last reference to the node; this one keeps it alive for the
    // checks below.
    RefPtr<Node> held(node);
    node->runAction(CallLater::create(0.1, [](Node* n) { n->removeFromParentAndCleanup(true); }));
    frames(10);
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_EQ(held->getNumberOfRunningActions(), 0u);
}

}  // namespace
