/*
 * Checks scrolling by drag, flick, timed scroll and direct placement, and how the view shares
 * touches with a button inside it. The fixture builds one vertical view with one button and
 * records the events of both; the tests drive it through the harness and read the container's y.
 * That y runs from -800, where the top of the content shows, to 0, where the bottom shows, since
 * 400 - 1200 = -800. Dragging up raises it. Tests that count events over several gestures clear
 * the recorded lists in between.
 */
#include "eng/ui/scroll_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/scene/scene.h"
#include "eng/ui/button.h"
#include "harness.h"

namespace {

using eng::Size;
using eng::Vec2;
using eng::ui::Button;
using eng::ui::ScrollView;
using eng::ui::TouchEventType;

// A 400 x 400 window at (160, 440)..(560, 840) onto 400 x 1200 of content, showing its top, with a
// button near the content's top (on screen at (360, 740)).
class ScrollViewTest : public ::testing::Test {
  protected:
    // The inner size has to be set before jumpToTop, because the top offset of -800 follows from
    // it. The button's place on screen is then x 160 + 200 = 360 and y 440 - 800 + 1100 = 740.
    void SetUp() override {
        view_ = ScrollView::create();
        view_->setContentSize(Size(400, 400));
        view_->setPosition(160, 440);
        view_->setInnerContainerSize(Size(400, 1200));
        view_->jumpToTop();
        harness_.scene()->addChild(view_);
        button_ = Button::create();
        button_->ignoreContentAdaptWithSize(false);
        button_->setContentSize(Size(300, 80));
        button_->setPosition(200, 1100);
        button_->setTag(9);
        view_->addChild(button_);
        button_->addTouchEventListener([this](eng::Ref*, TouchEventType t) { buttonEvents_.push_back(t); });
        view_->addEventListener([this](eng::Ref*, ScrollView::EventType t) { viewEvents_.push_back(t); });
    }
    float innerY() const { return view_->getInnerContainerPosition().y; }
    int count(ScrollView::EventType t) const {
        return static_cast<int>(std::count(viewEvents_.begin(), viewEvents_.end(), t));
    }

    qbtest::Harness harness_;
    ScrollView* view_ = nullptr;
    Button* button_ = nullptr;
    std::vector<TouchEventType> buttonEvents_;
    std::vector<ScrollView::EventType> viewEvents_;
};

TEST_F(ScrollViewTest, StartsWhereItIsPutAndKeepsWithinBounds) {
    EXPECT_FLOAT_EQ(innerY(), -800.0f);
    // A child added to the view ends up in the inner container, so it moves with the content, yet
    // the view itself still finds it by tag.
    EXPECT_EQ(button_->getParent(), view_->getInnerContainer());
    EXPECT_EQ(view_->getChildByTag(9), button_);
    // Dragging down past the top of the content stops at the top.
    harness_.drag(Vec2(300, 500), Vec2(300, 480), 2);
    EXPECT_FLOAT_EQ(innerY(), -800.0f);
}

TEST_F(ScrollViewTest, ScrollsByDrag) {
    // Without inertia the offset at release is final, so the check after 30 more frames can ask
    // for the same value.
    view_->setInertiaScrollEnabled(false);
    harness_.touchDown(Vec2(300, 460));
    // Ten moves of 20 points make 200, and -800 + 200 = -600: the distance covered before the drag
    // is recognised counts too. The drag starts at y 460, below the button, so it is not involved.
    for (int i = 1; i <= 10; ++i) harness_.touchMove(Vec2(300, 460 + 20 * i));
    EXPECT_TRUE(view_->isDragging());
    EXPECT_FLOAT_EQ(innerY(), -600.0f);
    harness_.touchUp(Vec2(300, 660));
    harness_.frames(30);
    EXPECT_FLOAT_EQ(innerY(), -600.0f);
    EXPECT_EQ(count(ScrollView::EventType::SCROLLING_BEGAN), 1);
    EXPECT_EQ(count(ScrollView::EventType::SCROLLING_ENDED), 1);
    EXPECT_GT(count(ScrollView::EventType::SCROLLING), 0);
}

TEST_F(ScrollViewTest, AFlickCarriesOnAndComesToRest) {
    harness_.touchDown(Vec2(300, 460));
    for (int i = 1; i <= 5; ++i) harness_.touchMove(Vec2(300, 460 + 20 * i));
    harness_.touchUp(Vec2(300, 560));
    float released = innerY();
    harness_.frames(10);
    EXPECT_GT(innerY(), released);
    // Three seconds leave the flick time to run down, after which the offset must stay put and
    // exactly one end must have been reported.
    harness_.step(3.0);
    EXPECT_FALSE(view_->isAutoScrolling());
    EXPECT_LE(innerY(), 0.0f);
    EXPECT_EQ(count(ScrollView::EventType::AUTOSCROLL_ENDED), 1);
    float rest = innerY();
    harness_.frames(10);
    EXPECT_FLOAT_EQ(innerY(), rest);
}

// Whether or not the button swallows, a drag on it scrolls the list and cancels the button's touch,
// so its release does nothing.
TEST_F(ScrollViewTest, ADragCancelsTheTouchOfTheWidgetUnderIt) {
    for (bool swallow : {true, false}) {
        SCOPED_TRACE(swallow ? "swallowing button" : "non-swallowing button");
        view_->jumpToTop();
        buttonEvents_.clear();
        button_->setSwallowTouches(swallow);
        harness_.touchDown(Vec2(360, 740));
        harness_.touchMove(Vec2(360, 745));  // within the threshold: still the button's
        // Now 40 points from the start, the touch passes to the view. The button gets the cancel
        // in place of a second move, and the later release does not reach it.
        harness_.touchMove(Vec2(360, 700));
        harness_.touchUp(Vec2(360, 700));
        EXPECT_EQ(buttonEvents_, (std::vector<TouchEventType>{TouchEventType::BEGAN, TouchEventType::MOVED,
                                                              TouchEventType::CANCELED}));
        EXPECT_FLOAT_EQ(innerY(), -800.0f);  // dragged down at the top: held at the bound

        view_->jumpToTop();
        buttonEvents_.clear();
        harness_.touchDown(Vec2(360, 740));
        // A single jump of 50 points passes the threshold at once, so the button sees no move at
        // all before the cancel.
        harness_.touchMove(Vec2(360, 790));
        harness_.touchUp(Vec2(360, 790));
        EXPECT_EQ(buttonEvents_,
                  (std::vector<TouchEventType>{TouchEventType::BEGAN, TouchEventType::CANCELED}));
        EXPECT_GT(innerY(), -800.0f);
    }
}

TEST_F(ScrollViewTest, ATapOnAWidgetInsideStillActs) {
    harness_.touchDown(Vec2(360, 740));
    // 4 points across and 6 up is about 7 in all, still within the threshold, so the list stays
    // put and the button gets its release.
    harness_.touchMove(Vec2(364, 746));
    harness_.touchUp(Vec2(364, 746));
    EXPECT_EQ(buttonEvents_.back(), TouchEventType::ENDED);
    EXPECT_FLOAT_EQ(innerY(), -800.0f);
}

TEST_F(ScrollViewTest, ContentScrolledOutOfTheWindowTakesNoTouch) {
    view_->jumpToBottom();
    // The button now sits at y 1540 on screen, far above the window.
    EXPECT_FLOAT_EQ(button_->convertToWorldSpace(Vec2(150, 40)).y, 1540.0f);
    // The window ends at y 840, so the button is 700 points beyond it; being cut off from view
    // must also cut it off from touches.
    harness_.tap(button_);
    EXPECT_TRUE(buttonEvents_.empty());
}

TEST_F(ScrollViewTest, ReachesAPositionInTheGivenTime) {
    for (bool attenuated : {false, true}) {
        SCOPED_TRACE(attenuated ? "attenuated" : "even");
        view_->jumpToBottom();
        // Cleared after the jump, so that the counts below cover the timed scroll alone.
        viewEvents_.clear();
        view_->scrollToTop(1.0f, attenuated);
        harness_.frames(30);
        EXPECT_GT(innerY(), -800.0f);
        EXPECT_LT(innerY(), 0.0f);
        // At 59 of the 60 frames the scroll must still be short of its end; the next frame must
        // land on it exactly, with or without easing.
        harness_.frames(29);
        EXPECT_GT(innerY(), -800.0f);
        harness_.frames(1);
        EXPECT_FLOAT_EQ(innerY(), -800.0f);
        EXPECT_FALSE(view_->isAutoScrolling());
        EXPECT_EQ(count(ScrollView::EventType::SCROLL_TO_TOP), 1);
        EXPECT_EQ(count(ScrollView::EventType::AUTOSCROLL_ENDED), 1);
    }
    view_->scrollToBottom(0.5f, false);
    harness_.step(0.5);
    EXPECT_FLOAT_EQ(innerY(), 0.0f);
    EXPECT_EQ(count(ScrollView::EventType::SCROLL_TO_BOTTOM), 1);
}

TEST_F(ScrollViewTest, PercentagesAndPositions) {
    struct Case {
        float percent;
        float y;
    };
    // Percent counts from the top: y = -800 + 8 * percent, so 25 gives -600. Values outside 0 to
    // 100 are held at the ends.
    for (Case c : {Case{0, -800}, Case{25, -600}, Case{100, 0}, Case{150, 0}, Case{-10, -800}}) {
        view_->jumpToPercentVertical(c.percent);
        EXPECT_FLOAT_EQ(innerY(), c.y) << c.percent << "%";
    }
    // A time of 0 moves the container at once, with no frame needed, and a target beyond the
    // content is held at -800.
    view_->scrollToPosition(Vec2(0, -300), 0, false);
    EXPECT_FLOAT_EQ(innerY(), -300.0f);
    view_->scrollToPosition(Vec2(0, -5000), 0, false);
    EXPECT_FLOAT_EQ(innerY(), -800.0f);
    // Placing the container by hand is taken as given, and reported.
    viewEvents_.clear();
    view_->setInnerContainerPosition(Vec2(0, -572));
    EXPECT_FLOAT_EQ(innerY(), -572.0f);
    EXPECT_EQ(count(ScrollView::EventType::SCROLLING), 1);
}

TEST_F(ScrollViewTest, ATouchStopsATimedScroll) {
    view_->scrollToBottom(1.0f, false);
    harness_.frames(10);
    // The touch lands on bare content and never moves; pressing alone has to stop the scroll.
    harness_.touchDown(Vec2(300, 500));
    float held = innerY();
    harness_.frames(20);
    EXPECT_FLOAT_EQ(innerY(), held);
    harness_.touchUp(Vec2(300, 500));
}

}  // namespace
