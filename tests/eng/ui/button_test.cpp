/*
 * Checks how a button turns raw touches into began, moved, ended and cancelled events, and which
 * of several stacked nodes gets a touch. The tests place buttons in the harness's scene with
 * addButton, as a rule hook an EventLog to them, then send touches in screen coordinates and
 * compare the logged "tag:phase" strings. Buttons that share a log need different tags, or their
 * events could not be told apart. A log has to be hooked up before the touches it should see, and
 * cleared between two gestures that are compared separately.
 */
#include "eng/ui/button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "eng/scene/scene.h"
#include "eng/ui/layout.h"
#include "harness.h"

namespace {

using eng::Node;
using eng::Size;
using eng::Vec2;
using eng::ui::Button;
using eng::ui::TouchEventType;

const char* phaseName(TouchEventType t) {
    switch (t) {
        case TouchEventType::BEGAN:
            return "began";
        case TouchEventType::MOVED:
            return "moved";
        case TouchEventType::ENDED:
            return "ended";
        case TouchEventType::CANCELED:
            return "cancelled";
    }
    // There is no default label, so a compiler that checks switches can point out a new phase; a
    // value outside the four named ones ends up here.
    return "?";
}

// Records "tag:phase" for every event of the buttons it listens to.
struct EventLog {
    std::vector<std::string> events;
    // The listener holds a pointer to this log, so the log must stay at the same address for as
    // long as the widget may still send events.
    void listen(eng::ui::Widget* w) {
        w->addTouchEventListener([this](eng::Ref* sender, TouchEventType type) {
            events.push_back(std::to_string(static_cast<Node*>(sender)->getTag()) + ":" + phaseName(type));
        });
    }
};

Button* addButton(Node* parent, int tag, Vec2 position, Size size = Size(200, 100)) {
    Button* b = Button::create();
    // With this off the button keeps the size set next, which the tests count on: 200 x 100 at
    // (360, 640) covers x 260 to 460 and y 590 to 690.
    b->ignoreContentAdaptWithSize(false);
    b->setContentSize(size);
    b->setPosition(position);
    b->setTag(tag);
    parent->addChild(b);
    return b;
}

class ButtonTest : public ::testing::Test {
  protected:
    qbtest::Harness harness_;
    EventLog log_;
};

TEST_F(ButtonTest, TapReportsBeganAndEndedWithItsTag) {
    Button* b = addButton(harness_.scene(), 7, Vec2(360, 640));
    log_.listen(b);
    harness_.tap(b);
    EXPECT_EQ(log_.events, (std::vector<std::string>{"7:began", "7:ended"}));
}

TEST_F(ButtonTest, DraggingOffTheButtonCancels) {
    Button* b = addButton(harness_.scene(), 3, Vec2(360, 640));
    log_.listen(b);
    harness_.touchDown(Vec2(360, 640));
    EXPECT_TRUE(b->isHighlighted());
    // This point is outside the button, so the highlight goes, but the touch still belongs to the
    // button: it gets this move and, on release, the cancel.
    harness_.touchMove(Vec2(600, 1000));
    EXPECT_FALSE(b->isHighlighted());
    harness_.touchUp(Vec2(600, 1000));
    EXPECT_EQ(log_.events, (std::vector<std::string>{"3:began", "3:moved", "3:cancelled"}));

    // Coming back over the button before lifting counts as a release on it.
    log_.events.clear();
    harness_.touchDown(Vec2(360, 640));
    harness_.touchMove(Vec2(600, 1000));
    harness_.touchMove(Vec2(370, 650));
    harness_.touchUp(Vec2(370, 650));
    EXPECT_EQ(log_.events, (std::vector<std::string>{"3:began", "3:moved", "3:moved", "3:ended"}));
}

TEST_F(ButtonTest, WhoTakesATouch) {
    struct Case {
        const char* what;
        std::function<void(Button*, Node*)> setup;
        bool takes;
    };
    const Case cases[] = {
        {"plain", [](Button*, Node*) {}, true},
        {"disabled", [](Button* b, Node*) { b->setEnabled(false); }, false},
        {"touch-disabled", [](Button* b, Node*) { b->setTouchEnabled(false); }, false},
        {"hidden", [](Button* b, Node*) { b->setVisible(false); }, false},
        {"under a hidden parent", [](Button*, Node* parent) { parent->setVisible(false); }, false},
        {"transparent", [](Button* b, Node*) { b->setOpacity(0); }, true},
        {"re-enabled",
         [](Button* b, Node*) {
             b->setTouchEnabled(false);
             b->setTouchEnabled(true);
         },
         true},
        // Removal with cleanup drops its listener; being added again must bring it back.
        {"removed and added again",
         [](Button* b, Node* parent) {
             // The extra reference keeps the button alive while it has no parent; it is given back
             // only after addChild has made the parent an owner again.
             b->retain();
             b->removeFromParent();
             parent->addChild(b);
             b->release();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* parent = Node::create();
        harness_.scene()->addChild(parent);
        Button* b = addButton(parent, 1, Vec2(360, 640));
        EventLog log;
        log.listen(b);
        c.setup(b, parent);
        harness_.tapAt(Vec2(360, 640));
        EXPECT_EQ(!log.events.empty(), c.takes);
        // The next case needs the spot at (360, 640) to itself, and this button's listener points
        // to a log that ends with this pass.
        parent->removeFromParent();
    }
}

TEST_F(ButtonTest, HitTestIsInWorldSpace) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2.0f);
    harness_.scene()->addChild(parent);
    // 100 x 50 at (100, 200) in the parent: on screen 200 x 100 centred at (300, 500).
    Button* b = addButton(parent, 5, Vec2(100, 200), Size(100, 50));
    log_.listen(b);
    // Inside 200..400 by 450..550. With the parent's scale left out the button would end at x 350
    // at the latest, so this tap would miss.
    harness_.tapAt(Vec2(390, 540));
    EXPECT_EQ(log_.events.size(), 2u);
    log_.events.clear();
    harness_.tapAt(Vec2(410, 500));
    EXPECT_TRUE(log_.events.empty());
}

TEST_F(ButtonTest, TheTopButtonSwallowsUnlessToldNotTo) {
    Button* below = addButton(harness_.scene(), 1, Vec2(360, 640));
    Button* above = addButton(harness_.scene(), 2, Vec2(360, 640));
    log_.listen(below);
    log_.listen(above);
    harness_.tapAt(Vec2(360, 640));
    EXPECT_EQ(log_.events, (std::vector<std::string>{"2:began", "2:ended"}));
    log_.events.clear();
    // From here both buttons get each phase, the upper one first, so the log alternates between
    // them instead of listing one whole tap after the other.
    above->setSwallowTouches(false);
    harness_.tapAt(Vec2(360, 640));
    EXPECT_EQ(log_.events, (std::vector<std::string>{"2:began", "1:began", "2:ended", "1:ended"}));
}

// A popup: a backdrop panel that takes touches, a dim layer on it, and its own button above.
TEST_F(ButtonTest, ADimLayerSwallowsTouchesForTheWidgetsBelow) {
    Button* screenButton = addButton(harness_.scene(), 1, Vec2(360, 300));
    log_.listen(screenButton);

    Node* popup = Node::create();
    // Order 10 puts the popup above screenButton, which was added with the default order.
    harness_.scene()->addChild(popup, 10);
    auto* backdrop = eng::ui::Layout::create();
    backdrop->setContentSize(Size(720, 1280));
    backdrop->setTouchEnabled(true);
    backdrop->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 200), 720, 1280));
    popup->addChild(backdrop);
    Button* popupButton = addButton(popup, 2, Vec2(360, 640));
    log_.listen(popupButton);

    // This is the centre of screenButton, yet nothing is logged: the backdrop takes the touch and
    // has no listener.
    harness_.tapAt(Vec2(360, 300));
    harness_.tapAt(Vec2(360, 640));
    EXPECT_EQ(log_.events, (std::vector<std::string>{"2:began", "2:ended"}));

    popup->removeFromParent();
    harness_.tapAt(Vec2(360, 300));
    EXPECT_EQ(log_.events.back(), "1:ended");
}

TEST_F(ButtonTest, AHandlerMayRemoveItsButton) {
    Button* b = addButton(harness_.scene(), 4, Vec2(360, 640));
    int ended = 0;
    b->addTouchEventListener([&](eng::Ref* sender, TouchEventType type) {
        // Reacting to the release alone makes one tap count once and leaves the button in place
        // until its touch is over.
        if (type != TouchEventType::ENDED) return;
        ++ended;
        static_cast<Node*>(sender)->removeFromParent();
    });
    harness_.tap(b);
    harness_.frames(2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(harness_.scene()->getChildrenCount(), 0u);
    harness_.tapAt(Vec2(360, 640));
    EXPECT_EQ(ended, 1);
}

}  // namespace
