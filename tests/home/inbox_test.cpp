/*
 * Tests the inbox from its stored text to the screen. Mails live in a static list that is written
 * to the store as fields joined by stars, four to a mail, and read back by a load that drops
 * damaged values and old claimed mails. Adding, claiming and removing change both the list and the
 * store and address mails by their index. The screen tests tap the real buttons on a home scene,
 * and the last test kills the app during the coin flight to show that payment and claim are stored
 * beforehand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/game_clock.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/director.h"
#include "eng/runtime/notification_center.h"
#include "eng/ui/scroll_view.h"
#include "harness.h"
#include "home/layer_inbox.h"
#include "home/node_inbox_mail.h"
#include "home/scene_home.h"
#include "killed_child.h"

namespace {

using qb::LayerInbox;
using qb::Mail;

eng::KeyValueStore* store() { return eng::KeyValueStore::getInstance(); }

// A fresh harness with the app run's mail list emptied, as a new run starts.
struct InboxHarness : qbtest::Harness {
    InboxHarness() { LayerInbox::mails.clear(); }
    // This body runs before the base harness is torn down. Clearing here as well keeps mails from
    // leaking into tests that use the plain harness.
    ~InboxHarness() { LayerInbox::mails.clear(); }
};

// Builds the text the store should hold, with a star between fields and none at the ends. A mail
// of rank 1 with 5000 coins, unclaimed, at time 9000000 gives "1*5000*0*9000000".
std::string mailsText(const std::vector<Mail>& mails) {
    std::string text;
    for (const Mail& m : mails) {
        text += (text.empty() ? "" : "*") + std::to_string(m.rank) + "*" + std::to_string(m.coins) + "*" +
                (m.claimed ? "1" : "0") + "*" + std::to_string(m.time);
    }
    return text;
}

// Callers add their mails first, so that the inbox is created with them in the list. The half
// second lets it open before anything is tapped.
LayerInbox* openInboxOnHome(InboxHarness& harness) {
    eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
    harness.frames(1);
    LayerInbox* inbox = LayerInbox::create();
    qb::SceneHome::instance->addChild(inbox, 10, LayerInbox::kName);
    harness.step(0.5);
    return inbox;
}

eng::Node* panelChild(LayerInbox* inbox, const char* path) {
    return qbtest::Harness::find(inbox->getPanel(), path);
}

TEST(Inbox, LoadingReadsWholeGroupsAndDropsOldClaimedMails) {
    struct Case {
        const char* what;
        std::string stored;  // "N" stands for now
        std::vector<Mail> loaded;
    };
    // Needed for the game clock and a fresh store; no scene is run.
    InboxHarness clockOnly;
    const int now = qb::getGameSeconds();
    const auto at = [now](int ago) { return std::to_string(now - ago); };
    // Ten fields hold two whole groups of four, and the other two fields are ignored. The age
    // limit for claimed mails is 31 days, 31 * 86400 = 2678400 seconds, and reaching it exactly
    // already drops the mail. In the damaged row the second mail's time reads as 0, which makes it
    // old and claimed, so it goes too.
    const std::vector<Case> cases = {
        {"nothing stored", "", {}},
        {"three fields or fewer load nothing", "1*5000*0", {}},
        {"ten fields: two mails, the last two ignored",
         "1*5000*0*" + at(10) + "*3*2000*1*" + at(20) + "*9*9",
         {{1, 5000, false, now - 10}, {3, 2000, true, now - 20}}},
        {"a claimed mail 2678400 s old goes, one of 2678399 s stays",
         "1*100*1*" + at(2678400) + "*2*200*1*" + at(2678399),
         {{2, 200, true, now - 2678399}}},
        {"an unclaimed mail stays however old", "4*300*0*" + at(90000000), {{4, 300, false, now - 90000000}}},
        {"any non-zero claim field is claimed", "5*400*7*" + at(5), {{5, 400, true, now - 5}}},
        {"damaged coins and times read as 0, so a claim takes nothing and the age cannot overflow",
         "6*-5000*0*-1815478432*7*100*1*-2147483648",
         {{6, 0, false, 0}}},
    };
    for (const Case& c : cases) {
        store()->setStringForKey(LayerInbox::kMailsKey, c.stored);
        // The list is not cleared between rows, so a load has to replace what the row before left
        // behind.
        LayerInbox::loadMails();
        EXPECT_EQ(LayerInbox::mails, c.loaded) << c.what;
    }
}

TEST(Inbox, AddClaimAndRemoveWriteThroughAndTellTheBadge) {
    InboxHarness harness;
    int changes = 0;
    struct Watcher : eng::Ref {
    } watcher;
    eng::NotificationCenter::getInstance()->addObserver(&watcher, LayerInbox::kMailChanged,
                                                        [&] { ++changes; });

    LayerInbox::addMail(1, 5000, 9000000);
    LayerInbox::addMail(3, 2000, 8800000);
    EXPECT_EQ(changes, 2) << "every new mail posts the change";
    EXPECT_EQ(store()->getStringForKey(LayerInbox::kMailsKey, ""), "1*5000*0*9000000*3*2000*0*8800000");
    EXPECT_EQ(LayerInbox::getUnreadMailCount(), 2);
    EXPECT_EQ(LayerInbox::getMail(5), Mail{}) << "out of range reads as a mail of zeros";
    EXPECT_EQ(LayerInbox::getMail(-1), Mail{});

    const int coins = qb::ItemCoins::count();
    // The argument is an index, not a rank: index 1 is the mail of rank 3, worth 2000 coins.
    EXPECT_TRUE(LayerInbox::claimMail(1));
    EXPECT_EQ(qb::ItemCoins::count(), coins + 2000);
    EXPECT_EQ(store()->getStringForKey(LayerInbox::kMailsKey, ""), "1*5000*0*9000000*3*2000*1*8800000");
    EXPECT_FALSE(LayerInbox::claimMail(1)) << "a claimed mail pays once";
    EXPECT_FALSE(LayerInbox::claimMail(2));
    EXPECT_EQ(qb::ItemCoins::count(), coins + 2000);
    EXPECT_EQ(LayerInbox::getUnreadMailCount(), 1);

    // Two equal mails: deleting the second removes the first of them, and the list reads the same.
    LayerInbox::addMail(7, 100, 500);
    LayerInbox::addMail(7, 100, 500);
    // The two additions above have posted changes too, so counting starts again for the removal.
    changes = 0;
    LayerInbox::removeMail(3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(LayerInbox::mails,
              (std::vector<Mail>{{1, 5000, false, 9000000}, {3, 2000, true, 8800000}, {7, 100, false, 500}}));
    EXPECT_EQ(store()->getStringForKey(LayerInbox::kMailsKey, ""), mailsText(LayerInbox::mails));
    // The observer's callback refers to local variables, so it must be removed before they go out
    // of scope.
    eng::NotificationCenter::getInstance()->removeAllObservers(&watcher);
}

TEST(Inbox, MessageListAndAgeRules) {
    InboxHarness harness;
    // The first argument is the rank and the second the language. Language 0 puts "th" straight
    // after the number, while language 1 leaves the number bare.
    const std::string en = LayerInbox::messageFor(1, 0);
    EXPECT_NE(en.find(" 1th "), std::string::npos) << en;
    const std::string fr = LayerInbox::messageFor(2, 1);
    EXPECT_NE(fr.find(" 2 "), std::string::npos) << fr;
    EXPECT_EQ(fr.find("th "), std::string::npos) << fr;

    struct Height {
        int count;
        float height;
    };
    // The taller values fit 91.3 per row plus 10: five rows give 466.5 and ten give 923. Four rows
    // would need just 375.2, so the minimum of 419 applies.
    for (const Height& h : std::vector<Height>{{0, 419}, {3, 419}, {4, 419}, {5, 466.5f}, {10, 923}}) {
        EXPECT_NEAR(LayerInbox::listHeight(h.count), h.height, 0.01) << h.count << " rows";
    }
    EXPECT_EQ(qb::NodeInboxMail::ageText(1000000, 1000000), "0D");
    // Age counts whole days, so one second short of a day still reads as 0.
    EXPECT_EQ(qb::NodeInboxMail::ageText(1000000, 1000000 - 86399), "0D");
    EXPECT_EQ(qb::NodeInboxMail::ageText(1000000, 1000000 - 3 * 86400), "3D");
}

TEST(Inbox, TheScreenClaimsOnceAndDeletingTheLastSelectsTheNewLast) {
    InboxHarness harness;
    const int now = qb::getGameSeconds();
    LayerInbox::addMail(1, 3000, now - 100);
    LayerInbox::addMail(2, 1500, now - 200);
    LayerInbox::addMail(3, 1000, now - 300);
    LayerInbox* inbox = openInboxOnHome(harness);
    auto* list =
        dynamic_cast<eng::ui::ScrollView*>(panelChild(inbox, "Panel_InboxMail/ScrollView_Languages"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getInnerContainerSize().height, 419);

    // Select the third row and claim it.
    std::vector<eng::Node*> rows;
    // The container may hold other children, so rows are picked by type. Their order follows the
    // list, which makes rows[2] the mail worth 1000 coins.
    for (eng::Node* child : list->getInnerContainer()->getChildren()) {
        if (dynamic_cast<qb::NodeInboxMail*>(child)) rows.push_back(child);
    }
    ASSERT_EQ(rows.size(), 3u);
    harness.tap(qbtest::Harness::find(rows[2], "NodeInboxMail/Button_Main"));
    EXPECT_EQ(inbox->getSelectedIndex(), 2);
    const int coins = qb::ItemCoins::count();
    eng::Node* claim = panelChild(inbox, "Panel_InboxMail/Button_Claim");
    ASSERT_NE(claim, nullptr);
    harness.tap(claim);
    EXPECT_EQ(qb::ItemCoins::count(), coins + 1000) << "credited when claimed, before the coins fly";
    EXPECT_TRUE(LayerInbox::getMail(2).claimed);
    EXPECT_FALSE(claim->isVisible());
    // The button is hidden by now, and a second tap must not pay again.
    harness.tap(claim);
    harness.step(3);
    EXPECT_EQ(qb::ItemCoins::count(), coins + 1000) << "the flight pays nothing more";

    eng::Node* remove = panelChild(inbox, "Panel_InboxMail/Button_Delete");
    ASSERT_TRUE(remove && remove->isVisible());
    harness.tap(remove);
    EXPECT_EQ(LayerInbox::mails.size(), 2u);
    // The deleted mail had index 2, the last one, so the selection falls back to index 1.
    EXPECT_EQ(inbox->getSelectedIndex(), 1);
    EXPECT_TRUE(claim->isVisible()) << "the new selection is unclaimed";
}

TEST(Inbox, AnEmptyInboxShowsItsMessage) {
    InboxHarness harness;
    LayerInbox* inbox = openInboxOnHome(harness);
    EXPECT_TRUE(panelChild(inbox, "Panel_InboxEmpty")->isVisible());
    EXPECT_FALSE(panelChild(inbox, "Panel_InboxMail")->isVisible());
}

// The app killed while a claimed mail's coins fly: the coins and the claim are both stored.
TEST(Inbox, AKillDuringTheCoinFlightLosesNothingAndPaysNothingTwice) {
    // The child dies inside the callback, half a second after the claim and with its harness still
    // alive, so nothing gets a chance to save on the way out. The mail is ten seconds old so that
    // the age rule keeps it when it is loaded as claimed.
    const std::string dir = qbtest::runInKilledChild([](const auto& killNow) {
        InboxHarness harness;
        LayerInbox::addMail(1, 30000, qb::getGameSeconds() - 10);
        LayerInbox* inbox = openInboxOnHome(harness);
        qb::setStoredInt("probe_start", qb::ItemCoins::count());
        // No row is tapped first, so this relies on the opened inbox having its first mail
        // selected.
        harness.tap(panelChild(inbox, "Panel_InboxMail/Button_Claim"));
        harness.step(0.5);
        killNow(harness.dataDir());
    });
    ASSERT_FALSE(dir.empty());

    InboxHarness harness;
    qbtest::reopenStore(dir);
    EXPECT_EQ(qb::ItemCoins::count(), qb::getStoredInt("probe_start", -1) + 30000);
    // The new harness emptied the list in memory, so the claim checked below can come only from
    // the store.
    LayerInbox::loadMails();
    ASSERT_EQ(LayerInbox::mails.size(), 1u);
    EXPECT_TRUE(LayerInbox::mails[0].claimed);
    EXPECT_FALSE(LayerInbox::claimMail(0));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
