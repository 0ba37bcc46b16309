#include "eng/runtime/notification_center.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::NotificationCenter;
using Log = std::vector<std::string>;

struct Target : eng::Ref {};

// Each test gets a fresh centre.
class NotificationCenterTest : public ::testing::Test {
  protected:
    void TearDown() override { NotificationCenter::destroyInstance(); }
    NotificationCenter* nc = NotificationCenter::getInstance();
};

TEST_F(NotificationCenterTest, PostsReachObserversOfThatNameInOrderOfAdding) {
    Target a, b, c;
    Log log;
    nc->addObserver(&a, "gold_count_change", [&] { log.push_back("a"); });
    nc->addObserver(&b, "gold_count_change", [&] { log.push_back("b"); });
    nc->addObserver(&c, "mail_changed", [&] { log.push_back("c"); });
    nc->addObserver(&a, "mail_changed", [&] { log.push_back("a-mail"); });
    // The same pair again keeps one observer, with the newer callback, in its old place.
    nc->addObserver(&a, "gold_count_change", [&] { log.push_back("a2"); });
    nc->postNotification("gold_count_change");
    nc->postNotification("nobody_listens");
    EXPECT_EQ(log, (Log{"a2", "b"}));
    EXPECT_EQ(nc->observerCount("gold_count_change"), 2u);

    log.clear();
    EXPECT_EQ(nc->removeAllObservers(&a), 2);
    EXPECT_EQ(nc->removeAllObservers(&a), 0);
    nc->removeObserver(&b, "gold_count_change");
    nc->postNotification("gold_count_change");
    nc->postNotification("mail_changed");
    EXPECT_EQ(log, (Log{"c"}));
    EXPECT_FALSE(nc->hasObserver(&a, "mail_changed"));
    EXPECT_TRUE(nc->hasObserver(&c, "mail_changed"));
}

TEST_F(NotificationCenterTest, ObserversChangedDuringAPostAreSafe) {
    Target a, b, c, d;
    Log log;
    nc->addObserver(&a, "show_layer", [&] {
        log.push_back("a");
        nc->removeObserver(&b, "show_layer");                            // not called afterwards
        nc->addObserver(&d, "show_layer", [&] { log.push_back("d"); });  // waits for the next post
        nc->removeObserver(&a, "show_layer");                            // removes itself while running
    });
    nc->addObserver(&b, "show_layer", [&] { log.push_back("b"); });
    nc->addObserver(&c, "show_layer", [&] {
        log.push_back("c");
        // Re-adding itself replaces the running callback; the running one must survive.
        std::string keep = "c2";
        nc->addObserver(&c, "show_layer", [&log, keep] { log.push_back(keep); });
        log.push_back("c-after");
    });
    nc->postNotification("show_layer");
    EXPECT_EQ(log, (Log{"a", "c", "c-after"}));
    log.clear();
    nc->postNotification("show_layer");
    EXPECT_EQ(log, (Log{"c2", "d"}));

    // A post from inside a post reaches everyone once more.
    log.clear();
    Target e;
    bool nested = false;
    nc->addObserver(&e, "check_show_layer", [&] {
        log.push_back("e");
        if (!nested) {
            nested = true;
            nc->postNotification("check_show_layer");
        }
    });
    nc->postNotification("check_show_layer");
    EXPECT_EQ(log, (Log{"e", "e"}));
}

TEST_F(NotificationCenterTest, DestroyedTargetIsRemovedFromEveryName) {
    Log log;
    auto* doomed = new Target();
    auto* survivor = new Target();
    nc->addObserver(doomed, "gold_count_change", [&] { log.push_back("doomed"); });
    nc->addObserver(doomed, "mail_changed", [&] { log.push_back("doomed-mail"); });
    nc->addObserver(survivor, "gold_count_change", [&] { log.push_back("survivor"); });
    doomed->release();
    EXPECT_EQ(nc->observerCount("gold_count_change"), 1u);
    EXPECT_EQ(nc->observerCount("mail_changed"), 0u);
    nc->postNotification("gold_count_change");
    nc->postNotification("mail_changed");
    EXPECT_EQ(log, (Log{"survivor"}));

    // A target destroyed by its own callback, in the middle of a post: the next observer still runs.
    log.clear();
    auto* selfDestroying = new Target();
    nc->addObserver(selfDestroying, "lifeboat_changed", [&, selfDestroying] {
        log.push_back("self");
        selfDestroying->release();
    });
    nc->addObserver(survivor, "lifeboat_changed", [&] { log.push_back("survivor"); });
    nc->postNotification("lifeboat_changed");
    nc->postNotification("lifeboat_changed");
    EXPECT_EQ(log, (Log{"self", "survivor", "survivor"}));
    survivor->release();
    EXPECT_EQ(nc->observerCount("lifeboat_changed"), 0u);

    // With no centre, destroying a Ref must not make one.
    NotificationCenter::destroyInstance();
    delete new Target();
    nc = NotificationCenter::getInstance();
    EXPECT_EQ(nc->observerCount("gold_count_change"), 0u);
}

}  // namespace
