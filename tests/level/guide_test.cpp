// The tutorial overlay: the keys of its lessons, what a tap on a hinted target does, the forwarded
// tap, the capture of the target, and the references it keeps.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/bubble.h"
#include "board/bubble_board_layer.h"
#include "board/level_config.h"
#include "core/common_helpers.h"
#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/localisation.h"
#include "core/user_store.h"
#include "eng/render/sdl_renderer.h"
#include "eng/render/texture.h"
#include "eng/runtime/director.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "formats/name_table.h"
#include "home/item_quest_icon.h"
#include "home/scene_home.h"
#include "level/layer_guide.h"
#include "level/layer_play_level.h"
#include "level/scene_game.h"
#include "level_fixture.h"
#include "level_screens_fixture.h"

namespace {

using qb::GuideHint;
using qb::LayerGuide;

// A button that counts the touches it receives.
struct Target {
    // Held by the scene through addChild, so this pointer must not be used once the button has
    // been removed.
    eng::ui::Button* button = nullptr;
    int began = 0, ended = 0;
};

// Fixture with a hidden tutorial overlay on the harness scene and any number of buttons below it
// to act as targets. Which lesson may show depends on stored keys and on the current level, so the
// tests write those first, take a fresh overlay and then call one of its tryShow methods.
class GuideTest : public qbtest::LevelTest {
  protected:
    // The reset also runs in the destructor, so a test neither starts from the level state another
    // one left nor leaves its own behind.
    GuideTest() {
        leveltest::resetLevelRun();
        qb::LevelConfig::setCurrentLevel(30);
        guide_ = LayerGuide::create();
        harness_.scene()->addChild(guide_, 5);
    }
    ~GuideTest() override { leveltest::resetLevelRun(); }

    Target* addTarget(eng::Vec2 at) {
        // The listener keeps the Target's address, so each one sits on the heap. When targets_
        // grows, only the owning pointers move and the address stays good.
        auto target = std::make_unique<Target>();
        Target* t = target.get();
        t->button = eng::ui::Button::create("pop_btn_close.png");
        t->button->setPosition(at);
        t->button->setTouchEnabled(true);
        t->button->addTouchEventListener([t](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::BEGAN) ++t->began;
            if (type == eng::ui::TouchEventType::ENDED) ++t->ended;
        });
        // Order 1 is below the overlay's 5, so a showing overlay gets a touch before the button
        // does.
        harness_.scene()->addChild(t->button, 1);
        targets_.push_back(std::move(target));
        return t;
    }
    // A fresh, hidden overlay in place of the current one.
    void renew() {
        // A lesson is refused while another one shows, so tests take a new overlay between
        // attempts. Stored keys are not touched, and the old overlay lives on if someone else
        // holds a reference.
        guide_->removeFromParent();
        guide_ = LayerGuide::create();
        harness_.scene()->addChild(guide_, 5);
    }
    // A key that was never written reads as 0, the same as a lesson that has not started.
    static int key(const std::string& k) { return qb::getStoredInt(k, 0); }
    // Takes the overlay as a parameter because a level screen brings its own, which is not guide_.
    // The cast is unchecked and relies on the bubble's text being a Text widget.
    static std::string bubbleTextOf(const LayerGuide* g) {
        return static_cast<eng::ui::Text*>(g->getBubbleText())->getString();
    }
    std::string bubbleText() const { return bubbleTextOf(guide_); }

    LayerGuide* guide_ = nullptr;
    std::vector<std::unique_ptr<Target>> targets_;
};

// --- the keys --------------------------------------------------------------------------------

using Op = std::function<bool(LayerGuide*, eng::Node*)>;

// The ten in-level lessons in their order, each called with the same target.
std::vector<Op> chainOps() {
    // The index in this list is the chain step at which the lesson shows, so the order must not
    // change. Lessons with several targets get the same node for each.
    return {
        [](LayerGuide* g, eng::Node* n) { return g->tryShowBoosterIntro(n, nullptr, nullptr); },
        [](LayerGuide* g, eng::Node* n) { return g->tryShowMeter0Full(n); },
        [](LayerGuide* g, eng::Node* n) { return g->tryShowBottomFireBubble(n); },
        [](LayerGuide* g, eng::Node* n) { return g->tryShowMeter2Full(n); },
        [](LayerGuide* g, eng::Node* n) { return g->tryShowBottomTransparentBubble(n); },
        [](LayerGuide* g, eng::Node* n) { return g->tryShowMeters02Full(n, n); },
        [](LayerGuide* g, eng::Node* n) { return g->tryShowMeter1Full(n); },
        [](LayerGuide* g, eng::Node* n) { return g->tryShowBottomWaterBubble(n); },
        [](LayerGuide* g, eng::Node* n) { return g->tryShowMeters012Full(n, n, n); },
        [](LayerGuide* g, eng::Node* n) { return g->tryShowMeter3Full(n); },
    };
}

// Each step of the chain shows only its own lesson, only at its step (and, for the first two, only
// on their level), and moves the key on by one at once.
TEST_F(GuideTest, TheTenLevelLessonsShowStrictlyInOrder) {
    Target* t = addTarget({360, 300});
    const std::vector<Op> ops = chainOps();
    const std::string chain = "sin_proje_noisyguide";
    for (int step = 0; step < 10; ++step) {
        // Step 0 is bound to level 3 and step 1 to level 5. The later steps are free of the level,
        // and 30 merely stands for any.
        const int ownLevel = step == 0 ? 3 : step == 1 ? 5 : 30;
        // Level 4 belongs to no lesson, so steps 0 and 1 must show nothing there, while steps 2 to
        // 9 show as usual.
        for (int level : {ownLevel, 4}) {
            SCOPED_TRACE("step " + std::to_string(step) + " on level " + std::to_string(level));
            qb::LevelConfig::setCurrentLevel(level);
            std::vector<int> shown;
            for (int i = 0; i < 10; ++i) {
                // Written again for each lesson, because the one that shows has just moved the key
                // on. The new overlay makes sure that a refusal comes from the key or the level,
                // not from a hint still on display.
                qb::setStoredInt(chain, step);
                renew();
                if (ops[i](guide_, t->button)) {
                    shown.push_back(i);
                    EXPECT_EQ(key(chain), step + 1) << "written when shown";
                    EXPECT_TRUE(guide_->isShowing());
                } else {
                    EXPECT_EQ(key(chain), step);
                    EXPECT_FALSE(guide_->isShowing());
                }
            }
            const bool expected = level == ownLevel || step >= 2;
            // At step 2 the list must be exactly {2}. At step 1 on level 4 it must be empty.
            EXPECT_EQ(shown, expected ? std::vector<int>{step} : std::vector<int>{});
        }
    }
    qb::setStoredInt(chain, 10);
    for (const Op& op : ops) EXPECT_FALSE(op(guide_, t->button)) << "the chain is over";
}

// Every other lesson: its key from a to b, its condition, and nothing a second time.
TEST_F(GuideTest, EveryOtherLessonShowsOnceAtItsKeyAndCondition) {
    struct Case {
        const char* name;
        Op op;
        const char* key;
        int from, to;
        std::function<void(bool)> condition;  // makes it hold or not; null when it has none
    };
    // Gives a setter that picks one of two neighbouring levels, so that the condition is tested
    // right at its edge: the monthly icon shows on 67 and not on 66.
    const auto atLevel = [](int yes, int no) {
        return [yes, no](bool holds) { qb::LevelConfig::setCurrentLevel(holds ? yes : no); };
    };
    // The express counts as running while its end time lies ahead. An end time of 0 stops it.
    const auto express = [](bool holds) {
        qb::setStoredInt("treasure_express_endtime", holds ? qb::getGameSeconds() + 3600 : 0);
    };
    // Lessons that share a key form a chain, each starting where an earlier value left it: the
    // express goes 0 to 1 on the icon, 1 to 2 on the wheel and 2 to 3 on the spin. The first merge
    // starts from 2, not from the 1 that the merge icon writes.
    const Case cases[] = {
        {"wild",
         [](LayerGuide* g, eng::Node* n) { return g->tryShowWildBubble(n); },
         "sin_proje_noisybooster_guide",
         0,
         1,
         {}},
        {"streak", [](LayerGuide* g, eng::Node* n) { return g->tryShowStreak(n); }, "streak_guide", 0, 1, {}},
        {"monthly icon", [](LayerGuide* g, eng::Node* n) { return g->tryShowMonthlyPassIcon(n); },
         "monthly_guide", 0, 1, atLevel(67, 66)},
        {"monthly progress",
         [](LayerGuide* g, eng::Node* n) { return g->tryShowMonthlyPassProgress(n); },
         "monthly_guide",
         1,
         2,
         {}},
        {"quest", [](LayerGuide* g, eng::Node* n) { return g->tryShowQuestIcon(n); }, "level_quest", 0, 1,
         atLevel(20, 19)},
        {"express icon", [](LayerGuide* g, eng::Node* n) { return g->tryShowTreasureExpressIcon(n); },
         "te_guide", 0, 1, express},
        {"express wheel", [](LayerGuide* g, eng::Node* n) { return g->tryShowTreasureExpressWheel(n); },
         "te_guide", 1, 2, express},
        {"express spin", [](LayerGuide* g, eng::Node* n) { return g->tryShowTreasureExpressSpin(n); },
         "te_guide", 2, 3, express},
        {"merge icon", [](LayerGuide* g, eng::Node* n) { return g->tryShowMergeIcon(n); }, "merge_guide", 0,
         1, atLevel(23, 22)},
        {"first merge",
         [](LayerGuide* g, eng::Node* n) { return g->tryShowFirstMerge(n, n); },
         "merge_guide",
         2,
         3,
         {}},
        {"order icon",
         [](LayerGuide* g, eng::Node* n) { return g->tryShowMergeOrderIcon(n); },
         "merge_order_guide",
         0,
         1,
         {}},
        {"order item",
         [](LayerGuide* g, eng::Node* n) { return g->tryShowMergeOrderItem(n); },
         "merge_order_guide",
         1,
         2,
         {}},
        {"storage",
         [](LayerGuide* g, eng::Node* n) { return g->tryShowMergeStorageIcon(n); },
         "merge_storage_guide",
         0,
         1,
         {}},
        {"buy item",
         [](LayerGuide* g, eng::Node* n) { return g->tryShowMergeBuyItem(n, n); },
         "merge_buy_item_guide",
         0,
         1,
         {}},
        {"build icon",
         [](LayerGuide* g, eng::Node* n) { return g->tryShowMergeBuildIcon(n); },
         "merge_build_guide",
         0,
         1,
         {}},
        {"build reminder",
         [](LayerGuide* g, eng::Node* n) { return g->tryShowMergeBuildReminder(n); },
         "merge_build_guide",
         1,
         2,
         {}},
        {"build reward",
         [](LayerGuide* g, eng::Node* n) { return g->tryShowMergeBuildReward(n); },
         "merge_build_guide",
         2,
         3,
         {}},
    };
    Target* t = addTarget({360, 500});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the key and the condition, then tries the lesson on a new overlay, so that nothing
        // but these two can decide the result.
        const auto attempt = [&](int stored, bool holds) {
            qb::setStoredInt(c.key, stored);
            if (c.condition) c.condition(holds);
            renew();
            return c.op(guide_, t->button);
        };
        // The same with the condition met but no target, so that the null target is the one reason
        // left for a refusal.
        const auto attemptWithout = [&](int stored) {
            qb::setStoredInt(c.key, stored);
            if (c.condition) c.condition(true);
            renew();
            return c.op(guide_, nullptr);
        };
        // With a key from 1 to 2, the lesson must be refused at 2 here and at 0 just below. A
        // lesson that starts at 0 has no earlier step to try.
        EXPECT_FALSE(attempt(c.from + 1, true)) << "past its step";
        if (c.from > 0) {
            EXPECT_FALSE(attempt(c.from - 1, true)) << "before its step";
        }
        if (c.condition) {
            EXPECT_FALSE(attempt(c.from, false));
            EXPECT_EQ(key(c.key), c.from) << "nothing written when it does not show";
        }
        EXPECT_TRUE(attempt(c.from, true));
        EXPECT_EQ(key(c.key), c.to);
        EXPECT_TRUE(guide_->isShowing());
        // The overlay is new but the key still holds the value just written, so it is the key that
        // stops the second showing.
        renew();
        EXPECT_FALSE(c.op(guide_, t->button)) << "once";
        EXPECT_FALSE(attemptWithout(c.from)) << "no target, no hint";
        // Had the key moved on without a hint, the player would have lost the lesson.
        EXPECT_EQ(key(c.key), c.from) << "and its lesson waits";
    }
}

TEST_F(GuideTest, EachPreLevelBoosterHasItsOwnLesson) {
    // The item number is part of the key, so booster 5 can still show after booster 4 has been
    // used up. This lesson takes a position instead of a node.
    EXPECT_EQ(LayerGuide::keyOf(GuideHint::PreLevelBooster, 4), "booster_guide4");
    EXPECT_TRUE(guide_->tryShowPreLevelBooster({200, 600}, 4));
    EXPECT_EQ(key("booster_guide4"), 1);
    EXPECT_EQ(guide_->getHintItem(), 4);
    renew();
    EXPECT_FALSE(guide_->tryShowPreLevelBooster({200, 600}, 4));
    EXPECT_TRUE(guide_->tryShowPreLevelBooster({400, 600}, 5));
    EXPECT_EQ(key("booster_guide5"), 1);
}

// While one lesson shows, another trigger waits for its next turn instead of using up its key.
TEST_F(GuideTest, ALessonWaitsWhileAnotherShows) {
    Target* t = addTarget({360, 500});
    ASSERT_TRUE(guide_->tryShowWildBubble(t->button));
    // This lesson's own key would allow it, so the refusal comes from the hint already showing.
    // Its key stays at 0 and it can show on a later call.
    EXPECT_FALSE(guide_->tryShowMergeOrderIcon(t->button));
    EXPECT_EQ(key("merge_order_guide"), 0);
}

// --- showing ---------------------------------------------------------------------------------

TEST_F(GuideTest, AHintPlacesItsTextFingerAndInvisibleTapAreaOnTheTarget) {
    Target* t = addTarget({300, 250});
    ASSERT_TRUE(guide_->tryShowWildBubble(t->button));  // text 170 in 3 lines, bubble at 500, finger (0, 110)
    EXPECT_EQ(bubbleText(), qb::wrapTextToLines(qb::getStringById(170), 3));
    EXPECT_FLOAT_EQ(guide_->getBubble()->getPositionY(), 500);
    eng::Node* tap = guide_->getTapButton();
    // The tap area has its own parent, so the two places are compared in world space.
    EXPECT_EQ(tap->getParent()->convertToWorldSpace(tap->getPosition()), eng::Vec2(300, 250));
    // The area is hidden by its opacity and not by its visible flag, because it still has to take
    // the tap.
    EXPECT_EQ(tap->getOpacity(), 0);
    EXPECT_TRUE(tap->isVisible());
    EXPECT_EQ(tap->getTag(), LayerGuide::kTagForward);
    eng::Node* finger = guide_->getFinger(LayerGuide::kFingerName);
    ASSERT_NE(finger, nullptr);
    // The target's place plus the finger offset: 250 + 110 = 360.
    EXPECT_EQ(finger->getPosition(), eng::Vec2(300, 360));
    EXPECT_FALSE(guide_->getCloseButton()->isVisible());
    ASSERT_NE(guide_->getChildByName(LayerGuide::kCaptureName), nullptr);
    EXPECT_FLOAT_EQ(t->button->getScaleX(), 0.999999f) << "drawn again";

    // A target where the bubble would stand keeps clear of it: the bubble goes past the finger.
    renew();
    Target* high = addTarget({300, 980});
    // The fire bubble lesson is step 2 of the chain and would not show at any other value.
    qb::setStoredInt("sin_proje_noisyguide", 2);
    ASSERT_TRUE(guide_->tryShowBottomFireBubble(high->button));  // bubble at 1000, finger (0, -110)
    // The finger stands at 980 - 110 = 870. The bubble's usual 1000 would be only 20 above the
    // target, so it moves down beyond the finger, to 680.
    EXPECT_FLOAT_EQ(guide_->getBubble()->getPositionY(), 680);

    // Tall screens move some bubbles and fingers.
    qb::setTallScreen(true);
    // The static helpers work on a row of the hint table, so no overlay has to show. The last
    // check has the same 500 as on a normal screen: not every row has a tall variant.
    EXPECT_FLOAT_EQ(LayerGuide::bubbleYOf(LayerGuide::hintRow(GuideHint::PreLevelBooster)), 970);
    EXPECT_EQ(LayerGuide::fingerOffsetOf(LayerGuide::hintRow(GuideHint::QuestIcon)), eng::Vec2(0, 117))
        << "the home icon's own position carries the tall shift";
    EXPECT_EQ(LayerGuide::fingerOffsetOf(LayerGuide::hintRow(GuideHint::Streak)), eng::Vec2(160, -70));
    EXPECT_FLOAT_EQ(LayerGuide::bubbleYOf(LayerGuide::hintRow(GuideHint::WildBubble)), 500);
}

// --- tapping ---------------------------------------------------------------------------------

// A tap on the hinted target closes the overlay and reaches the target itself, once, with the next
// frame's touches; a tap anywhere else is caught by the dim and reaches nothing.
TEST_F(GuideTest, ATapOnTheTargetClosesTheOverlayAndReachesTheTargetOnce) {
    Target* t = addTarget({300, 400});
    Target* other = addTarget({600, 900});
    ASSERT_TRUE(guide_->tryShowWildBubble(t->button));
    // A button stands at exactly this point, so a touch that slipped through the dim would be
    // counted.
    harness_.tapAt({600, 900});
    EXPECT_EQ(other->ended, 0) << "the dim takes it";
    EXPECT_TRUE(guide_->isShowing());

    // The overlay clears itself within the tap, picture and finger included. The target hears of
    // it later, because the forwarded tap is queued for the next frame.
    harness_.tap(guide_->getTapButton());
    EXPECT_FALSE(guide_->isShowing());
    EXPECT_EQ(guide_->getChildByName(LayerGuide::kCaptureName), nullptr);
    EXPECT_EQ(guide_->getFinger(LayerGuide::kFingerName), nullptr);
    EXPECT_EQ(t->ended, 0) << "delivered with the next frame";
    harness_.frames(1);
    EXPECT_EQ(t->began, 1);
    EXPECT_EQ(t->ended, 1);
    // Further frames must not deliver the queued tap again.
    harness_.frames(3);
    EXPECT_EQ(t->ended, 1);
}

// What a tap does by the tag of the hint's target.
TEST_F(GuideTest, TheTapOfEachHintKindDoesItsOwnThing) {
    struct Case {
        const char* name;
        std::function<bool(LayerGuide*, eng::Node*)> show;
        bool forwards;
        const char* leftBehind;  // a child that stays; nullptr when the overlay is left empty
    };
    // The number in each name is the tag that decides what the tap does. Two of the lessons are
    // not the first on their key, so they store the step they need before they show.
    const Case cases[] = {
        {"forward (8)", [](LayerGuide* g, eng::Node* n) { return g->tryShowMergeBuildIcon(n); }, true,
         nullptr},
        {"close only (6)",
         [](LayerGuide* g, eng::Node* n) {
             qb::setStoredInt("monthly_guide", 1);
             return g->tryShowMonthlyPassProgress(n);
         },
         false, nullptr},
        {"any touch (2)", [](LayerGuide* g, eng::Node* n) { return g->tryShowStreak(n); }, false, nullptr},
        {"hide the picture (9)",
         [](LayerGuide* g, eng::Node* n) {
             qb::setStoredInt("merge_build_guide", 2);
             return g->tryShowMergeBuildReward(n);
         },
         false, LayerGuide::kFingerName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renew();
        Target* t = addTarget({300, 400});
        ASSERT_TRUE(c.show(guide_, t->button));
        harness_.tap(guide_->getTapButton());
        // Gives a forwarded tap time to arrive, so that a count of 0 means that none was sent.
        harness_.frames(2);
        EXPECT_FALSE(guide_->isShowing());
        EXPECT_EQ(guide_->getChildByName(LayerGuide::kCaptureName), nullptr);
        EXPECT_EQ(t->ended, c.forwards ? 1 : 0);
        if (c.leftBehind) {
            EXPECT_NE(guide_->getChildByName(c.leftBehind), nullptr);
        }
        // Every case puts its button at the same point, so the old one has to go before the next
        // is added.
        t->button->removeFromParent();
    }

    // The merge icon's tap opens the merge screen beside the overlay, once.
    qb::LevelConfig::setCurrentLevel(23);
    renew();
    Target* icon = addTarget({360, 640});
    ASSERT_TRUE(guide_->tryShowMergeIcon(icon->button));
    // This hint has a tap area twice as wide as the plain one.
    EXPECT_FLOAT_EQ(guide_->getTapButton()->getScaleX(), 2.0f);
    harness_.tap(guide_->getTapButton());
    // The overlay opens the screen itself and does not pass the tap to the icon, which would ask
    // for it a second time.
    EXPECT_NE(harness_.scene()->getChildByName(LayerGuide::kMergeSceneName), nullptr);
    EXPECT_EQ(icon->ended, 0);
}

// The order and storage hints take two taps: the first changes the lesson, the second ends it.
TEST_F(GuideTest, TheOrderAndStorageHintsTakeTwoTaps) {
    Target* t = addTarget({300, 400});
    // The order item is the second lesson on its key, so it needs a stored 1.
    qb::setStoredInt("merge_order_guide", 1);
    ASSERT_TRUE(guide_->tryShowMergeOrderItem(t->button));
    EXPECT_EQ(key("merge_order_guide"), 2);
    harness_.tap(guide_->getTapButton());
    // The first tap moves the key from 2 to 3 and changes the text, but the overlay stays. The
    // second tap closes it and writes nothing more.
    EXPECT_EQ(key("merge_order_guide"), 3);
    EXPECT_TRUE(guide_->isShowing());
    EXPECT_EQ(bubbleText(), qb::wrapTextToLines(qb::getStringById(468), 3));
    harness_.tap(guide_->getTapButton());
    EXPECT_FALSE(guide_->isShowing());
    EXPECT_EQ(key("merge_order_guide"), 3);

    renew();
    ASSERT_TRUE(guide_->tryShowMergeStorageIcon(t->button));
    EXPECT_EQ(key("merge_storage_guide"), 1);
    harness_.tap(guide_->getTapButton());
    EXPECT_EQ(key("merge_storage_guide"), 2);
    EXPECT_TRUE(guide_->isShowing());
    EXPECT_EQ(bubbleText(), qb::wrapTextToLines(qb::getStringById(401), 2));
    // After the first tap the resting finger is replaced by a moving one under another name, and
    // the dim turns fully transparent.
    EXPECT_EQ(guide_->getFinger(LayerGuide::kFingerName), nullptr);
    EXPECT_NE(guide_->getChildByName(LayerGuide::kFingerMoveName), nullptr);
    EXPECT_EQ(guide_->getDim()->getOpacity(), 0);
    harness_.tap(guide_->getTapButton());
    EXPECT_FALSE(guide_->isShowing());
    EXPECT_EQ(guide_->getChildByName(LayerGuide::kFingerMoveName), nullptr);
    // The dim gets its opacity back on closing. Otherwise the next hint on this overlay would show
    // without one.
    EXPECT_EQ(guide_->getDim()->getOpacity(), LayerGuide::kDimOpacity);
    EXPECT_EQ(t->ended, 0) << "neither tap is passed on";
}

// Several targets: each tap removes that target's finger and reaches that target; the overlay stays
// until the last one, then parks the extra buttons off the screen.
TEST_F(GuideTest, MultiTargetHintsStayUntilEveryTargetIsTapped) {
    for (int count : {2, 3}) {
        SCOPED_TRACE(std::to_string(count) + " targets");
        renew();
        // Three buttons are made in both rounds. With two targets the third is simply not given to
        // the overlay.
        std::vector<Target*> meters = {addTarget({150, 300}), addTarget({360, 300}), addTarget({570, 300})};
        bool shown;
        if (count == 2) {
            // Steps 5 and 8 are the places of these two lessons in the chain.
            qb::setStoredInt("sin_proje_noisyguide", 5);
            shown = guide_->tryShowMeters02Full(meters[0]->button, meters[1]->button);
        } else {
            qb::setStoredInt("sin_proje_noisyguide", 8);
            shown = guide_->tryShowMeters012Full(meters[0]->button, meters[1]->button, meters[2]->button);
        }
        ASSERT_TRUE(shown);
        // The tags run on from the first one, and a finger's name is made from its tag. That is
        // how a tapped button finds the one finger it has to remove.
        const int firstTag = count == 2 ? LayerGuide::kTagTwoFirst : LayerGuide::kTagThreeFirst;
        eng::ui::Widget* buttons[] = {guide_->getTapButton(), guide_->getSecondButton(),
                                      guide_->getThirdButton()};
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(buttons[i]->getTag(), firstTag + i);
            EXPECT_NE(guide_->getFinger(LayerGuide::fingerNameOf(firstTag + i)), nullptr);
        }
        // Right-hand fingers of the first targets, a left-hand one for the third of three.
        const eng::Vec2 fingerOffset =
            guide_->getFinger(LayerGuide::fingerNameOf(firstTag + count - 1))->getPosition() -
            meters[count - 1]->button->getPosition();
        // The third of three stands at x 570, so its finger goes to the left, at 460. The others
        // have theirs 110 to the right.
        EXPECT_EQ(fingerOffset, count == 2 ? eng::Vec2(110, 0) : eng::Vec2(-110, 0));

        // The second target first: the others keep their fingers and the overlay stays.
        harness_.tap(buttons[1]);
        harness_.frames(1);
        EXPECT_EQ(meters[1]->ended, 1);
        EXPECT_EQ(guide_->getFinger(LayerGuide::fingerNameOf(firstTag + 1)), nullptr);
        EXPECT_TRUE(guide_->isShowing());
        // The dim gives way while the forwarded tap passes to the target. It has to catch touches
        // again afterwards, because the overlay is still showing.
        EXPECT_TRUE(guide_->getDimHolder()->isTouchEnabled()) << "back once the tap went through";
        for (int i = 0; i < count; ++i) {
            if (i == 1) continue;
            harness_.tap(buttons[i]);
            harness_.frames(1);
            EXPECT_EQ(meters[i]->ended, 1) << i;
        }
        EXPECT_FALSE(guide_->isShowing());
        EXPECT_EQ(guide_->getChildByName(LayerGuide::kCaptureName), nullptr);
        // The extra buttons would go on taking touches over the screen if they stayed where the
        // targets were.
        EXPECT_FLOAT_EQ(guide_->getSecondButton()->getPositionX(), LayerGuide::kOffScreenX);
        if (count == 3) {
            EXPECT_FLOAT_EQ(guide_->getThirdButton()->getPositionX(), LayerGuide::kOffScreenX);
        }
        // The next round puts new buttons at the same three places.
        for (Target* m : meters) m->button->removeFromParent();
    }
}

// doTap hands the view frame-buffer pixels: design points, y flipped, times the view's scale.
TEST_F(GuideTest, ForwardedTapsArriveInFrameBufferPixels) {
    // The frame is 1.5 times the design size. The point (100, 200) becomes 100 * 1.5 = 150 across
    // and (1280 - 200) * 1.5 = 1620 down, since frame-buffer rows count from the top.
    eng::GLView* view = eng::GLView::create("quimbo", eng::Size(1080, 1920));
    view->setDesignResolutionSize(720, 1280);
    EXPECT_EQ(LayerGuide::framePixelOf({100, 200}, *view), eng::Vec2(150, 1620));
    EXPECT_EQ(LayerGuide::framePixelOf({720, 1280}, *view), eng::Vec2(1080, 0));
    // Now x keeps a scale of 1 while y gets 1600 / 1440. The bottom edge must still land on 1600,
    // so each axis has to use its own scale.
    view->setFrameSize(eng::Size(720, 1600));  // x and y stretch apart
    view->setDesignResolutionSize(720, 1440);
    const eng::Vec2 p = LayerGuide::framePixelOf({360, 1440}, *view);
    EXPECT_FLOAT_EQ(p.x, 360);
    EXPECT_FLOAT_EQ(p.y, 0);
    EXPECT_FLOAT_EQ(LayerGuide::framePixelOf({0, 0}, *view).y, 1600);
}

// A tap injected from a touch-ended handler, as the overlay does, reaches its target once, and the
// touch being delivered is not disturbed.
TEST_F(GuideTest, ATapInjectedFromATouchHandlerReachesItsTargetOnce) {
    Target* first = addTarget({200, 300});
    Target* second = addTarget({500, 900});
    int relayed = 0;
    // This listener takes the place of the one from addTarget, so it has to do the counting
    // itself.
    first->button->addTouchEventListener([&](eng::Ref*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::BEGAN) ++first->began;
        if (type != eng::ui::TouchEventType::ENDED) return;
        ++first->ended;
        ++relayed;
        // Called while the first button's own touch is still being delivered. Handling the new tap
        // right here would nest one touch inside another, so it has to wait for a later frame.
        LayerGuide::doTap({500, 900});
    });
    harness_.tap(first->button);
    EXPECT_EQ(first->ended, 1);
    harness_.frames(2);
    EXPECT_EQ(second->began, 1);
    EXPECT_EQ(second->ended, 1);
    // The first button's counts are read again, to show that its touch was not delivered a second
    // time along with the injected one.
    EXPECT_EQ(first->began, 1);
    EXPECT_EQ(first->ended, 1);
    EXPECT_EQ(relayed, 1);
}

// The capture draws the target where it stands, and the picture shows it undimmed above the dim.
TEST_F(GuideTest, TheCaptureHoldsTheTargetsPixelsAboveTheDim) {
    // The target has the same size as the design, so one design point is one pixel in the checks
    // below.
    std::unique_ptr<eng::SdlRenderer> renderer = eng::SdlRenderer::createOffscreen(720, 1280);
    ASSERT_NE(renderer, nullptr);
    // Has to be in place before the hint shows, because the capture is drawn at that moment.
    eng::Director::getInstance()->setRenderer(renderer.get());
    // Blue fills the screen behind everything, and the red square covers (200, 300) to (240, 340).
    // The point (220, 320) is therefore the middle of the target, and (600, 900) is plain
    // background.
    harness_.scene()->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 255, 255), 720, 1280), -1);
    eng::LayerColor* red = eng::LayerColor::create(eng::Color4B(255, 0, 0, 255), 40, 40);
    red->setPosition(200, 300);
    harness_.scene()->addChild(red, 1);

    ASSERT_TRUE(guide_->tryShowWildBubble(red));
    auto* picture = dynamic_cast<eng::Sprite*>(guide_->getChildByName(LayerGuide::kCaptureName));
    ASSERT_NE(picture, nullptr);
    const eng::Texture* texture = picture->getSpriteFrame()->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getWidth(), 720);
    EXPECT_EQ(texture->getHeight(), 1280);
    const auto texel = [&](int x, int row) {
        uint8_t b[4];
        // Copying the pixel's bytes gives red, green, blue and alpha in memory order, whatever the
        // byte order of the machine.
        std::memcpy(b, &texture->pixels()[static_cast<size_t>(row) * texture->getWidth() + x], 4);
        return eng::Color4B(b[0], b[1], b[2], b[3]);
    };
    // Bottom row first: row y holds design y.
    EXPECT_EQ(texel(220, 320), eng::Color4B(255, 0, 0, 255));
    EXPECT_EQ(texel(600, 900).a, 0) << "only the target is captured";

    harness_.frames(1);
    // The renderer counts rows from the top, unlike the texture, so design y 320 is read at row
    // 960.
    const auto screen = [&](int x, int y) { return renderer->readPixel(x, 1280 - y); };
    const eng::Color4B target = screen(220, 320);
    EXPECT_GE(target.r, 250);
    EXPECT_LE(target.b, 5) << "the target shows undimmed";
    const eng::Color4B around = screen(600, 900);
    // Full blue is 255. The two bounds show that the dim darkens the background without hiding it.
    EXPECT_LT(around.b, 140) << "the rest is dimmed";
    EXPECT_GT(around.b, 60);
    // The renderer belongs to this test and ends with it, so the director must let go of it first.
    eng::Director::getInstance()->setRenderer(nullptr);
}

// --- the references it keeps -----------------------------------------------------------------

TEST_F(GuideTest, TheInstanceAndTheBoosterOwnerNeverOutliveTheirObjects) {
    EXPECT_EQ(LayerGuide::instance, guide_);
    {
        // Keeps the replaced overlay alive until the end of this block, so that it is destroyed
        // after the newer one was created. Its destructor must then leave the shared pointer
        // alone.
        eng::RefPtr<LayerGuide> older(guide_);
        renew();
        EXPECT_EQ(LayerGuide::instance, guide_) << "the overlay created last";
    }
    EXPECT_EQ(LayerGuide::instance, guide_) << "destroying an older one leaves the newer";
    guide_->removeFromParent();
    // Removal alone is not enough: the overlay is destroyed when the pool is emptied with the
    // frame, and that clears the pointer.
    harness_.frames(1);
    EXPECT_EQ(LayerGuide::instance, nullptr);

    // The popup and the overlay forget each other, whichever goes first.
    qb::LevelConfig::setCurrentLevel(12);
    for (bool popupFirst : {true, false}) {
        guide_ = LayerGuide::create();
        harness_.scene()->addChild(guide_, 5);
        // With a reference of its own on each object, the test can detach both and still decide
        // which one is destroyed first.
        eng::RefPtr<LayerGuide> guide(guide_);
        eng::RefPtr<qb::LayerPlayLevel> popup(qb::LayerPlayLevel::create());
        harness_.scene()->addChild(popup.get(), 4);
        popup->setGuide(guide_);
        guide_->setBoosterOwner(popup.get());
        popup->removeFromParent();
        guide_->removeFromParent();
        harness_.frames(1);  // the pool lets go of both
        if (popupFirst) {
            // Dropping the last reference runs the destructor, which has to clear the link held by
            // the other object. Without that, the survivor would keep a dangling pointer.
            popup = nullptr;
            EXPECT_EQ(guide->getBoosterOwner(), nullptr);
        } else {
            guide = nullptr;
            EXPECT_EQ(popup->getGuide(), nullptr);
        }
    }
    // The overlay is gone by now, so the fixture must not keep its address.
    guide_ = nullptr;
}

// The booster hint's tap selects the hinted booster in the popup, as a tap on its slot would.
TEST_F(GuideTest, TheBoosterHintSelectsItsSlotInThePopup) {
    qb::LevelConfig::setCurrentLevel(12);
    qb::Inventory::addItem(4, 1);
    // Read after the item was added, so the selection has at least that one to take.
    const int stock = qb::Inventory::getCount(4);
    qb::LayerPlayLevel* popup = qb::LayerPlayLevel::create();
    harness_.scene()->addChild(popup, 4);
    // The link is needed both ways: the popup asks the overlay for the hint, and the overlay tells
    // the popup which booster was tapped.
    popup->setGuide(guide_);
    guide_->setBoosterOwner(popup);
    harness_.step(0.5);  // the popup asks for the hint itself after 1/3 s
    ASSERT_TRUE(guide_->isShowing());
    EXPECT_EQ(key("booster_guide4"), 1);
    EXPECT_EQ(guide_->getTapButton()->getTag(), LayerGuide::kTagBooster);
    harness_.tap(guide_->getTapButton());
    EXPECT_FALSE(guide_->isShowing());
    // Booster 4 sits in slot 1 of the popup.
    EXPECT_TRUE(qb::LayerPlayLevel::isSelect[1]);
    EXPECT_EQ(qb::Inventory::getCount(4), stock - 1) << "taken from the stock";
    // The selection is static and outlives the popup, so the booster is put back for whatever runs
    // next.
    qb::LayerPlayLevel::giveBackAll();
}

// The quest hint's tap opens the tip where the quest icon is attached, and a quest icon that has
// gone meanwhile is left alone.
TEST_F(GuideTest, TheQuestHintClosesWithItsCopyWhereverTheIconWent) {
    // The quest icon's lesson needs this level.
    qb::LevelConfig::setCurrentLevel(20);
    for (bool iconGone : {false, true}) {
        renew();
        qb::setStoredInt("level_quest", 0);
        // With and without a quest running.
        qb::ItemQuestIcon::setGoal(iconGone ? 0 : 30);
        qb::setStoredInt("quest_end_time", qb::getGameSeconds() + 3600);
        Target* icon = addTarget({100, 1000});
        ASSERT_TRUE(guide_->tryShowQuestIcon(icon->button));
        const std::string copy = qb::getNameTableEntry(LayerGuide::kEntryQuestCopy);
        // The overlay shows a copy of the icon as its own child, which is why the hint can close
        // without the original.
        ASSERT_NE(guide_->getChildByName(copy), nullptr);
        // Its time plate shows the running quest's time, or is hidden without a quest.
        eng::Node* button = guide_->getChildByName(copy)->getChildByName("Button_Main");
        ASSERT_NE(button, nullptr);
        const auto* time =
            dynamic_cast<eng::ui::Text*>(qb::textChild(button->getChildByName("Node_StreakText")));
        ASSERT_NE(time, nullptr);
        const bool running = qb::ItemQuestIcon::getGoal() > 0;
        EXPECT_EQ(button->getChildByName("Image_TimeBack")->isVisible(), running);
        if (running) {
            // The end time was set 3600 s ahead, which reads as one hour.
            EXPECT_EQ(time->getString(), "01:00:00");
        }
        // The overlay still has the icon as its target at this point, so the tap must close the
        // hint without reaching for it.
        if (iconGone) icon->button->removeFromParent();
        harness_.tap(guide_->getTapButton());
        EXPECT_FALSE(guide_->isShowing());
        EXPECT_EQ(guide_->getChildByName(copy), nullptr);
    }
}

// On the home screen, a closed hint lets the entry chain go on; in a level nothing is asked.
TEST_F(GuideTest, AHintClosedOnTheHomeScreenLetsTheEntryChainGoOn) {
    int posts = 0;
    eng::NotificationCenter::getInstance()->addObserver(guide_, LayerGuide::kCheckShowLayer,
                                                        [&] { ++posts; });
    Target* t = addTarget({300, 400});
    qb::setStoredInt("monthly_guide", 1);
    ASSERT_TRUE(guide_->tryShowMonthlyPassProgress(t->button));
    harness_.tap(guide_->getTapButton());
    EXPECT_FALSE(guide_->isShowing());
    // The hint closed on the plain harness scene, so no request to go on may be posted.
    EXPECT_EQ(posts, 0) << "not on the home screen";

    eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
    harness_.frames(1);
    // After the switch the harness gives the home scene, and addTarget now puts its buttons there
    // as well.
    auto* home = dynamic_cast<qb::SceneHome*>(harness_.scene());
    ASSERT_NE(home, nullptr);
    LayerGuide* homeGuide = home->getGuide();
    ASSERT_NE(homeGuide, nullptr);
    // The home screen has an overlay of its own, so it gets its own observer. Both add to the same
    // counter, which is still 0 here, so the final 1 comes from this second hint alone.
    eng::NotificationCenter::getInstance()->addObserver(homeGuide, LayerGuide::kCheckShowLayer,
                                                        [&] { ++posts; });
    Target* icon = addTarget({360, 700});
    qb::setStoredInt("merge_build_guide", 0);
    ASSERT_TRUE(homeGuide->tryShowMergeBuildIcon(icon->button));
    harness_.tap(homeGuide->getTapButton());
    EXPECT_FALSE(homeGuide->isShowing());
    EXPECT_EQ(posts, 1);
}

// --- in a level --------------------------------------------------------------------------------

// Level 3's lesson: shown by the HUD a moment into the level, on the shooter, once per install.
TEST_F(GuideTest, LevelThreeShowsItsSwapLessonOnceEvenAfterARestart) {
    // The second round stands for a restart: a new scene is built, while the stored key keeps its
    // value from the first.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start + 1));
        qb::LevelConfig::setCurrentLevel(3);
        eng::Director::getInstance()->replaceScene(qb::SceneGame::createScene());
        harness_.step(3.5);
        // The level screen creates this overlay itself, so the test reaches it through the shared
        // pointer.
        LayerGuide* guide = LayerGuide::instance;
        ASSERT_NE(guide, nullptr);
        EXPECT_NE(guide, guide_) << "the level screen's own overlay";
        EXPECT_EQ(guide->isShowing(), start == 0);
        // Holds in both rounds: the first showing writes 1, and the second start finds it there
        // and leaves it alone.
        EXPECT_EQ(key("sin_proje_noisyguide"), 1);
        if (start == 0) {
            EXPECT_EQ(bubbleTextOf(guide), qb::wrapTextToLines(qb::getStringById(153), 2));
            // The tap reaches the launcher under it, which swaps the two shooter bubbles.
            qb::BubbleBoardLayer* board = qb::BubbleBoardLayer::getInstance();
            ASSERT_NE(board, nullptr);
            // Both types are read before the tap, since afterwards they must have changed places.
            const int current = board->getCurrentBubble()->getType();
            const int next = board->getNextBubble()->getType();
            ASSERT_NE(current, next) << "two colours, so the swap shows";
            harness_.tap(guide->getTapButton());
            EXPECT_FALSE(guide->isShowing());
            // Gives the forwarded tap its frame and the swap time to finish.
            harness_.step(0.5);
            EXPECT_EQ(board->getCurrentBubble()->getType(), next);
            EXPECT_EQ(board->getNextBubble()->getType(), current);
        }
    }
    // The fixture's overlay went away with the scene that was replaced, so its address is dropped.
    guide_ = nullptr;
}

}  // namespace
