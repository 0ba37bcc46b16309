/*
 * Checks the piggy bank from saving to payout: stored coins are read through a cap, breaking the
 * piggy pays them at once, and the broken-piggy popup merely shows what was paid. Most tests call
 * startCycle, write the piggy_ keys directly, and then ask the model, press a popup or let
 * simulated time run. The amount still to be shown stays in the store until it is collected, so
 * the popup can return after a restart without paying again. Further tests cover hint texts, the
 * button's label size and the home icon.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "board/level_config.h"
#include "core/game_clock.h"
#include "core/item_coins.h"
#include "core/localisation.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/platform/host_bridge.h"
#include "eng/runtime/director.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/label.h"
#include "eng/ui/button.h"
#include "events/boards/layer_piggy_bank.h"
#include "events/boards/layer_piggy_bank_fill.h"
#include "events/boards/layer_piggy_bank_open.h"
#include "events/boards/piggy_bank_icon.h"
#include "events/event_registry.h"
#include "events/timed_events.h"
#include "formats/name_table.h"
#include "harness.h"
#include "home/layer_coins_store.h"
#include "home/scene_base.h"
#include "home/scene_home.h"
#include "killed_child.h"

namespace {

using qb::LayerPiggyBank;

// Starts a cycle that ends secondsLeft from now, at level 30, where the piggy may show. The end
// time is written after reset so that reset cannot overwrite it; for the same reason callers set
// coins, stage and bought after this call.
void startCycle(int secondsLeft) {
    qb::LevelConfig::setCurrentLevel(30);
    LayerPiggyBank::reset();
    eng::KeyValueStore::getInstance()->setDoubleForKey("piggy_endtime", qb::getGameSeconds() + secondsLeft);
}

TEST(PiggyBankModel, AutoShowStagesFollowOneAnother) {
    qbtest::Harness harness;
    struct Case {
        int stage, coins, left;
        bool bought, shows;
    };
    // Stage 0 shows bought or not. Stage 1 needs 40000 coins, stage 2 needs 65000 and stage 3 less
    // than a day left, and a bought piggy stops these three. The day limit is strict: 86400
    // seconds left do not show it, 86399 do. Stage 4 is the end of the chain.
    const Case cases[] = {
        {0, 0, 518400, false, true},     {0, 0, 518400, true, true},      {1, 39999, 400000, false, false},
        {1, 40000, 400000, false, true}, {1, 40000, 400000, true, false}, {2, 64999, 400000, false, false},
        {2, 70000, 400000, false, true}, {2, 65000, 400000, true, false}, {3, 0, 86400, false, false},
        {3, 0, 86399, false, true},      {3, 0, 86399, true, false},      {4, 65000, 100, false, false},
    };
    for (const Case& c : cases) {
        startCycle(c.left);
        qb::setStoredInt("piggy_show", c.stage);
        qb::setStoredInt("piggy_coins", c.coins);
        qb::setStoredInt("piggy_buy", c.bought ? 1 : 0);
        EXPECT_EQ(LayerPiggyBank::canAutoShow(), c.shows)
            << "stage " << c.stage << ", " << c.coins << " coins, " << c.left << " s left";
    }
    qb::setStoredInt("piggy_show", 1);
    LayerPiggyBank::markShown();
    EXPECT_EQ(qb::getStoredInt("piggy_show", 0), 2);
    qb::LevelConfig::setCurrentLevel(24);
    qb::setStoredInt("piggy_show", 0);
    EXPECT_FALSE(LayerPiggyBank::canAutoShow()) << "below level 25 the piggy never shows";
}

TEST(PiggyBankModel, SavingsAreStoredUncappedAndReadCapped) {
    qbtest::Harness harness;
    startCycle(400000);
    qb::setStoredInt("piggy_coins", 63000);
    LayerPiggyBank::addCoins(3500);
    EXPECT_EQ(qb::getStoredInt("piggy_coins", 0), 66500) << "stored uncapped";
    EXPECT_EQ(LayerPiggyBank::count(), 65000);
    // 66500 - 70000 falls below zero, yet count reads 0; the raw -50 below checks the same floor
    // for a negative value already in the store.
    LayerPiggyBank::addCoins(-70000);
    EXPECT_EQ(LayerPiggyBank::count(), 0);
    qb::setStoredInt("piggy_coins", -50);
    EXPECT_EQ(LayerPiggyBank::count(), 0);
}

TEST(PiggyBankModel, BreakPaysWhenCreditedOnlyOnce) {
    qbtest::Harness harness;
    startCycle(400000);
    qb::setStoredInt("piggy_coins", 52000);
    const int coins = qb::ItemCoins::count();
    // Marks the item as bought, then lets creditPurchases break the piggy and pay its 52000. The
    // pending amount is a separate note of what the popup still has to show, and collectOpen
    // clears it.
    qb::LayerCoinsStore::setItemBought(LayerPiggyBank::kStoreId, true);
    qb::SceneBase::creditPurchases(nullptr);
    EXPECT_EQ(qb::ItemCoins::count() - coins, 52000);
    EXPECT_TRUE(LayerPiggyBank::isBought());
    EXPECT_EQ(LayerPiggyBank::pendingOpenCoins(), 52000);
    EXPECT_EQ(LayerPiggyBank::breakOpen(), 0) << "a broken piggy pays nothing more";
    EXPECT_EQ(qb::ItemCoins::count() - coins, 52000);
    LayerPiggyBank::collectOpen();
    EXPECT_EQ(LayerPiggyBank::pendingOpenCoins(), 0);
}

// The app killed while the broken piggy shows: its coins are in hand, the purchase is not credited
// again, and the piggy shows again on the next home entry.
TEST(PiggyBankOpen, AKillWhileTheBrokenPiggyShowsLosesNothing) {
    const std::string dir = qbtest::runInKilledChild([](const auto& killNow) {
        qbtest::Harness harness;
        startCycle(400000);
        qb::setStoredInt("piggy_coins", 45000);
        eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
        harness.frames(1);
        // Kept in the store because the child's variables are gone once it is killed, and the
        // parent needs this start value.
        qb::setStoredInt("probe_start", qb::ItemCoins::count());
        eng::platform::nativeItemBought(LayerPiggyBank::kStoreId);
        harness.step(1.5);
        // Returning without killNow leaves the parent with an empty directory, and its assertion
        // then reports that the popup did not show.
        if (!harness.scene()->getChildByName(qb::LayerPiggyBankOpen::kName)) return;
        killNow(harness.dataDir());
    });
    ASSERT_FALSE(dir.empty()) << "the broken piggy showed";
    qbtest::Harness harness;
    qbtest::reopenStore(dir);
    EXPECT_EQ(qb::ItemCoins::count(), qb::getStoredInt("probe_start", -1) + 45000);
    EXPECT_TRUE(LayerPiggyBank::isBought());
    EXPECT_EQ(qb::getStoredInt("item_bought18", 0), 0) << "the purchase is not credited twice";
    ASSERT_EQ(LayerPiggyBank::pendingOpenCoins(), 45000);
    const qb::EventDescriptor* piggy = qb::EventRegistry::find(qb::event_names::kPiggyBank);
    ASSERT_TRUE(piggy && piggy->canAutoShow && piggy->openOnEntry);
    EXPECT_TRUE(piggy->canAutoShow()) << "the next home entry shows it again";
    std::filesystem::remove_all(dir);
}

TEST(PiggyBankOpen, CollectOnlyShowsTheCoinsAndEndsTheDebt) {
    qbtest::Harness harness;
    startCycle(400000);
    qb::setStoredInt("piggy_coins", 41000);
    const int start = qb::ItemCoins::count();
    // The payment happens here, before the popup exists; the tap on the popup later clears the
    // pending 41000.
    ASSERT_EQ(LayerPiggyBank::breakOpen(), 41000);
    eng::RefPtr<qb::LayerPiggyBankOpen> open(qb::LayerPiggyBankOpen::create());
    harness.scene()->addChild(open.get());
    harness.step(3.0);
    harness.tap(open->getPanelChild(qb::PopupLayer::kEntryAction));
    harness.step(1.0);
    EXPECT_EQ(open->getParent(), nullptr);
    EXPECT_EQ(LayerPiggyBank::pendingOpenCoins(), 0);
    EXPECT_EQ(qb::ItemCoins::count(), start + 41000) << "collecting pays nothing more";
    const qb::EventDescriptor* piggy = qb::EventRegistry::find(qb::event_names::kPiggyBank);
    ASSERT_TRUE(piggy && piggy->canAutoShow);
    // With the saving popup's stages all shown, only the broken piggy could still open by itself.
    qb::setStoredInt("piggy_show", 4);
    EXPECT_FALSE(piggy->canAutoShow());
}

TEST(PiggyBankFill, CountsTheDropInInFifths) {
    struct Case {
        int added, step, shown;
    };
    // The value is added * (5 - step) / 5 with the fraction dropped: 3999 at step 1 is 3199.2,
    // shown as 3199. Subtracting a truncated fifth instead would give 3999 - 799 = 3200.
    const Case cases[] = {{3500, 0, 3500}, {3500, 1, 2800}, {3500, 2, 2100}, {3500, 3, 1400},
                          {3500, 4, 700},  {3500, 5, 0},    {3999, 1, 3199}, {3999, 4, 799}};
    for (const Case& c : cases) {
        EXPECT_EQ(qb::LayerPiggyBankFill::countdownValue(c.added, c.step), c.shown)
            << c.added << " " << c.step;
    }
}

TEST(PiggyBankFill, TheFirstFillWaitsForATapThenHandsOverToTheWonScreen) {
    qbtest::Harness harness;
    startCycle(400000);
    qb::setStoredInt("piggy_coins", 10000);
    // The reference keeps the popup alive after it leaves the scene, since getAdded is still read
    // then.
    eng::RefPtr<qb::LayerPiggyBankFill> fill(qb::LayerPiggyBankFill::create());
    ASSERT_TRUE(fill);
    harness.scene()->addChild(fill.get());
    harness.step(4.0);
    EXPECT_EQ(fill->getParent(), harness.scene()) << "the first fill waits for its tap";
    EXPECT_EQ(qb::getStoredInt("piggy_guide", 0), 1);
    harness.tap(fill->getPanel());
    // The hand-over falls between 2.5 and 2.7 seconds after the tap: the count is still 10000 at
    // the first check and includes the added coins at the second, when the won screen is there.
    harness.step(2.5);
    EXPECT_EQ(LayerPiggyBank::count(), 10000) << "saved with the won screen's rewards, not before";
    harness.step(0.2);
    EXPECT_EQ(fill->getParent(), nullptr);
    EXPECT_NE(harness.scene()->getChildByName(qb::getNameTableEntry(1586)), nullptr);
    EXPECT_EQ(LayerPiggyBank::count(), 10000 + fill->getAdded()) << "saved once, as the won screen opens";
}

}  // namespace

namespace {

TEST(PiggyBankPopup, TheBreakOpensFromFortyThousandAndTheCloseLetsTheChainGoOn) {
    qbtest::Harness harness;
    struct Case {
        int coins;
        bool enabled;
        std::string hint;
    };
    const std::string missing = qb::getStringById(591) + " 1 " + qb::getStringById(581);
    // One coin is missing at 39999, so that hint carries the number 1 and the button is locked. At
    // 40000 the piggy can be broken, and 70000 is read as the capped 65000, which has a hint of
    // its own.
    for (const Case& c : {Case{39999, false, missing}, Case{40000, true, qb::getStringById(584)},
                          Case{70000, true, qb::getStringById(589)}}) {
        startCycle(400000);
        qb::setStoredInt("piggy_coins", c.coins);
        EXPECT_EQ(LayerPiggyBank::hintText(LayerPiggyBank::count()), c.hint);
        eng::RefPtr<LayerPiggyBank> popup(LayerPiggyBank::create());
        harness.scene()->addChild(popup.get());
        auto* button = dynamic_cast<eng::ui::Button*>(popup->getBreakButton());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isEnabled(), c.enabled) << c.coins;
        harness.bridge().clear();
        // press is called whatever the button's state, so the popup itself must refuse while
        // locked. The bridge was cleared just before, so a message found here belongs to this
        // press.
        popup->press(LayerPiggyBank::kTagBreak);
        EXPECT_EQ(harness.bridge().messages(), c.enabled ? std::vector<int>{68} : std::vector<int>{});
        int posts = 0;
        // The observer captures posts by reference, so it is removed before the loop body ends;
        // left registered, it could write to a variable that no longer exists.
        eng::RefPtr<eng::Node> owner(eng::Node::create());
        eng::NotificationCenter::getInstance()->addObserver(owner.get(), qb::SceneHome::kCheckShowLayer,
                                                            [&posts] { ++posts; });
        popup->press(LayerPiggyBank::kTagClose);
        harness.step(0.5);
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_EQ(posts, 1);
        eng::NotificationCenter::getInstance()->removeAllObservers(owner.get());
    }
}

TEST(PiggyBankPopup, TheMissingCoinsHintReadsAsOneSentenceApartFromTheCollectButton) {
    qbtest::Harness harness;
    ASSERT_TRUE(qb::loadLanguageTable());
    startCycle(400000);
    qb::setStoredInt("piggy_coins", 28000);
    struct Case {
        int language;
        const char* hint;
    };
    // 40000 - 28000 leaves 12000, written with a thousands separator and set inside the sentence
    // where that language needs it.
    for (const Case& c : {Case{0, "Collect 12,000 more coins to break the piggy!"},
                          Case{7, "あと 12,000 コインで貯金箱を割れるよ！"},
                          Case{29, "앞으로 12,000 코인 더 모으면 저금통을 깰 수 있어요!"}}) {
        qb::setLanguageIndex(c.language);
        EXPECT_EQ(LayerPiggyBank::hintText(LayerPiggyBank::count()), c.hint) << c.language;
    }
    // The break popup's button keeps its own word.
    EXPECT_EQ(qb::getStringById(qb::LayerPiggyBankOpen::kTextCollect, 7), "受け取る");
}

// The break button's word reads at one size in every script and stays on the button: a script of
// multi-byte letters is not shrunk for its length in bytes.
TEST(PiggyBankPopup, TheBreakWordReadsAtOneSizeInEveryLanguage) {
    qbtest::Harness harness;
    ASSERT_TRUE(qb::loadLanguageTable());
    startCycle(400000);
    qb::setStoredInt("piggy_coins", 40000);
    // Returns the first direct child that is a Label, or null if there is none; deeper children
    // are not searched.
    auto labelOf = [](eng::Node* button) -> eng::Label* {
        for (eng::Node* child : button->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child)) return label;
        return nullptr;
    };
    float english = 0;
    // Index 0, English, has to come first: its drawn size is the measure for the other five
    // languages.
    for (const int language : {0, 8, 7, 12, 2, 29}) {
        SCOPED_TRACE(language);
        qb::setLanguageIndex(language);
        eng::RefPtr<LayerPiggyBank> popup(LayerPiggyBank::create());
        harness.scene()->addChild(popup.get());
        eng::Node* button = popup->getBreakButton();
        ASSERT_NE(button, nullptr);
        eng::Label* label = labelOf(button);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), qb::getStringById(573, language));
        // The size on screen is font size times scale, so a word made smaller in either way is
        // noticed.
        const float drawnSize = label->getFontSize() * label->getScale();
        if (language == 0) english = drawnSize;
        EXPECT_GE(drawnSize, english * 0.8f) << "drawn at " << drawnSize << ", English at " << english;
        const eng::Size box = button->getContentSize();
        EXPECT_LE(label->getContentSize().width * label->getScale(), box.width * 0.85f)
            << "wider than the button";
        EXPECT_LE(label->getContentSize().height * label->getScale(), box.height * 0.75f)
            << "taller than the button";
        popup->removeFromParent();
    }
    qb::setLanguageIndex(0);

    // Below the threshold the lock stands in for the word.
    qb::setStoredInt("piggy_coins", 39999);
    eng::RefPtr<LayerPiggyBank> locked(LayerPiggyBank::create());
    harness.scene()->addChild(locked.get());
    eng::Node* button = locked->getBreakButton();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(labelOf(button), nullptr);
    EXPECT_FALSE(labelOf(button)->isVisible());
    ASSERT_NE(button->getChildByName("lock"), nullptr);
    EXPECT_TRUE(button->getChildByName("lock")->isVisible());
    locked->removeFromParent();
}

TEST(PiggyBankIcon, ShowsWhileSavingAndHidesOnceBroken) {
    qbtest::Harness harness;
    // 86000 seconds is under the 86400 of a full day, so the last-day tag must show.
    startCycle(86000);
    auto* place = eng::Node::create();
    harness.scene()->addChild(place);
    auto* icon = qb::PiggyBankIcon::create();
    icon->attachTo(place, harness.scene());
    EXPECT_TRUE(place->isVisible());
    EXPECT_TRUE(icon->getLastDayTag()->isVisible()) << "the last day";
    harness.tap(icon->getChildByName("Button_Main"));
    EXPECT_EQ(qb::SceneHome::layerToShow, qb::PiggyBankIcon::kLayerPiggyBank);
    LayerPiggyBank::setBought();
    // The test posts no refresh itself; the place has to be hidden within 1.1 seconds of the
    // purchase.
    harness.step(1.1);
    EXPECT_FALSE(place->isVisible());
}

}  // namespace
