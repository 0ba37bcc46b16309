/*
 * Taps through the settings popup and the popups it leads to, and checks the stored values,
 * sounds, notifications and child nodes that result. The popup's kind is a static field set before
 * creation: the home kind shows the inbox and asks about ending the app, while the level kind
 * leads to a leave-level popup. The language list opens as a child of the settings, but the quit
 * popups are added to the scene, so the tests look for them in different places. Static state such
 * as the kind, the quest count and the music id passes from test to test unless the fixture resets
 * it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/layer_languages.h"
#include "core/layer_quit_game.h"
#include "core/layer_setting.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/user_store.h"
#include "eng/runtime/director.h"
#include "eng/ui/image_view.h"
#include "eng/ui/scroll_view.h"
#include "eng/ui/text.h"
#include "home/item_quest_icon.h"
#include "level/layer_confirm_quit_level.h"
#include "level/layer_quit_level.h"
#include "popup_fixture.h"

namespace {

using qb::LayerLanguages;
using qb::LayerSetting;

// Gives null for a node that is not a text. Most callers use the result at once, so the entry they
// pass must really be a text.
eng::ui::Text* asText(eng::Node* node) { return dynamic_cast<eng::ui::Text*>(node); }

class SettingsTest : public qbtest::PopupTest {
  protected:
    // The music id is kept outside the fixture. An id left from an earlier test would belong to an
    // audio engine state that is gone.
    SettingsTest() { qb::resetHomeMusicId(); }
    ~SettingsTest() override {
        LayerSetting::type = LayerSetting::kTypeHome;
        qb::ItemQuestIcon::tempCount = 0;
    }

    LayerSetting* openSettings(int type) {
        // The kind has to be set before create(), because the popup is built for it. It is one
        // static value for all settings popups, so opening a second one changes it for the first
        // as well.
        LayerSetting::type = type;
        LayerSetting* settings = LayerSetting::create();
        harness_.scene()->addChild(settings, 5, "LayerSetting");
        // The opening ends at frame 20, a third of a second at 60 frames a second, so half a
        // second leaves the popup at rest before a test taps it.
        harness_.step(0.5);
        return settings;
    }
    LayerLanguages* openLanguages(LayerSetting* settings) {
        harness_.tap(settings->getPanelChild(LayerSetting::kEntryLanguage));
        // The list is looked up below the settings, not in the scene. The result is null if the
        // tap opened nothing, which the calling test asserts against.
        auto* languages = dynamic_cast<LayerLanguages*>(settings->getChildByName(LayerLanguages::kName));
        harness_.step(0.5);
        return languages;
    }
    // The sign marks a switch that is off: visible means silenced, hidden means on.
    eng::Node* offSign(LayerSetting* settings, int button) {
        return qb::childByEntry(settings->getPanelChild(button), LayerSetting::kEntryOffSign);
    }
    std::string flagOf(LayerSetting* settings) {
        auto* flag = dynamic_cast<eng::ui::ImageView*>(settings->getPanelChild(LayerSetting::kEntryFlag));
        return flag ? flag->getTextureName() : "<none>";
    }
    // Taps the language button of a list slot, scrolled into view first.
    void chooseSlot(LayerLanguages* languages, int slot) {
        eng::ui::ScrollView* list = languages->getList();
        // The integer division gives both slots of a pair the same scroll position, and 14 such
        // steps make up the full range. Slot 3 gives 3 / 2 = 1, so the list jumps to 1 / 14 * 100,
        // about 7.1 percent.
        const float percent = static_cast<float>(slot / 2) / 14.0f * 100.0f;
        list->jumpToPercentVertical(percent);
        harness_.frames(1);
        harness_.tap(languages->getSlotButton(slot));
    }
};

TEST_F(SettingsTest, OpensWithTextsSwitchesAndTheFlagOfTheLanguage) {
    qb::setLanguageIndex(1);  // French, list slot 2
    // The stored switches are inverted: 1 means off and 0 means on. Music therefore starts with
    // its off sign showing, while the untouched sound switch does not.
    qb::setStoredInt("music", 1);
    LayerSetting* settings = openSettings(LayerSetting::kTypeHome);
    EXPECT_EQ(settings->getDimLayer()->getOpacity(), 150);
    EXPECT_EQ(settings->getTimeline()->getEndFrame(), 20);
    EXPECT_EQ(asText(qb::textChild(settings->getPanelChild(qb::PopupLayer::kEntryTitle)))->getString(),
              qb::getStringById(29, 1));
    EXPECT_EQ(asText(settings->getPanelChild(LayerSetting::kEntryText))->getString(),
              qb::getStringById(30, 1));
    EXPECT_EQ(asText(qb::textChild(settings->getPanelChild(LayerSetting::kEntryClose2)))->getString(),
              qb::getStringById(31, 1));
    EXPECT_FALSE(offSign(settings, LayerSetting::kEntrySound)->isVisible());
    EXPECT_TRUE(offSign(settings, LayerSetting::kEntryMusic)->isVisible());
    // The flag picture follows the list slot plus one, not the language index: French has index 1
    // but slot 2, hence picture 3. In the same way, index 4 in slot 3 shows picture 4 further
    // down.
    EXPECT_EQ(flagOf(settings), "care/flood/menu_bg13_ui_3.png");
}

TEST_F(SettingsTest, InboxOnlyAtHomeAndTheQuitButtonInBoth) {
    LayerSetting* home = openSettings(LayerSetting::kTypeHome);
    EXPECT_TRUE(home->getPanelChild(LayerSetting::kEntryInbox)->isVisible());
    EXPECT_FALSE(qb::childByEntry(home->getPanelChild(LayerSetting::kEntryInbox), LayerSetting::kEntryBadge)
                     ->isVisible())
        << "no unread mail";
    EXPECT_TRUE(home->getPanelChild(LayerSetting::kEntryQuit)->isVisible());
    LayerSetting* level = openSettings(LayerSetting::kTypeLevel);
    EXPECT_FALSE(level->getPanelChild(LayerSetting::kEntryInbox)->isVisible());
    EXPECT_TRUE(level->getPanelChild(LayerSetting::kEntryQuit)->isVisible());
}

TEST_F(SettingsTest, SoundSwitchClicksFirstThenSilencesAndIsStoredAtOnce) {
    LayerSetting* settings = openSettings(LayerSetting::kTypeHome);
    eng::Node* sound = settings->getPanelChild(LayerSetting::kEntrySound);
    harness_.audio().clear();
    harness_.tap(sound);
    // The fallback is the opposite of the expected value, here and after the second tap. If
    // nothing had been written, the fallback would come back and the check would fail.
    EXPECT_EQ(qb::getStoredInt("sound", 0), 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"yk_cli_equivalent"})
        << "the click plays while sound is still on";
    EXPECT_TRUE(offSign(settings, LayerSetting::kEntrySound)->isVisible());
    EXPECT_FALSE(LayerSetting::isSoundOn());

    harness_.audio().clear();
    harness_.tap(sound);
    EXPECT_EQ(qb::getStoredInt("sound", 1), 0);
    EXPECT_TRUE(sounds().empty()) << "switching on plays no click";
    EXPECT_FALSE(offSign(settings, LayerSetting::kEntrySound)->isVisible());
}

TEST_F(SettingsTest, MusicSwitchStopsAndRestartsTheMusic) {
    LayerSetting::playHomeMusic();
    const int music = qb::homeMusicId();
    // A valid id is needed for the rest to mean anything: with no music started, the later check
    // that it is not playing would pass by itself.
    ASSERT_GT(music, 0);
    LayerSetting* settings = openSettings(LayerSetting::kTypeHome);
    eng::Node* button = settings->getPanelChild(LayerSetting::kEntryMusic);

    harness_.tap(button);
    EXPECT_EQ(qb::getStoredInt("music", 0), 1);
    EXPECT_FALSE(eng::AudioEngine::isPlaying(music));
    EXPECT_TRUE(offSign(settings, LayerSetting::kEntryMusic)->isVisible());

    harness_.tap(button);
    EXPECT_EQ(qb::getStoredInt("music", 1), 0);
    EXPECT_TRUE(eng::AudioEngine::isPlaying(qb::homeMusicId()));
    // A stopped id is not resumed. Switching on starts a new playback, so code that keeps the old
    // id would be asking about dead music.
    EXPECT_NE(qb::homeMusicId(), music) << "the stopped music starts again";
    EXPECT_FALSE(offSign(settings, LayerSetting::kEntryMusic)->isVisible());
}

TEST_F(SettingsTest, ChoosingALanguageChangesTextsFontFlagAndPostsEachNotificationOnce) {
    LayerSetting* settings = openSettings(LayerSetting::kTypeHome);
    LayerLanguages* languages = openLanguages(settings);
    ASSERT_NE(languages, nullptr);
    EXPECT_EQ(languages->getDimLayer(), nullptr) << "it opens over the settings' dim layer";
    EXPECT_EQ(languages->getSelectionFrame()->getPosition(), languages->getSlotButton(0)->getPosition());

    // The counters start only after the list is open, so posts made while opening do not count.
    // They are never reset, which is why the second choice is expected to bring them to 2.
    int* changed = countPosts("lifeboat_changed");
    int* update = countPosts("update_language");
    chooseSlot(languages, 3);  // slot 3 is Simplified Chinese

    // Slot and language index differ: slot 3 stores index 4, while slot 0 stores index 0.
    EXPECT_EQ(qb::getLanguageIndex(), 4);
    EXPECT_EQ(*changed, 1);
    EXPECT_EQ(*update, 1);
    EXPECT_EQ(languages->getSelectionFrame()->getPosition(), languages->getSlotButton(3)->getPosition());
    EXPECT_EQ(languages->getParent(), settings) << "the list stays open";

    eng::ui::Text* title = asText(qb::textChild(settings->getPanelChild(qb::PopupLayer::kEntryTitle)));
    EXPECT_EQ(title->getString(), qb::getStringById(29, 4));
    EXPECT_EQ(title->getFontName(), "since/DEFAULT4.ttf");
    EXPECT_EQ(asText(qb::textChild(languages->getPanelChild(qb::PopupLayer::kEntryTitle)))->getString(),
              qb::getStringById(30, 4));
    EXPECT_EQ(flagOf(settings), "care/flood/menu_bg13_ui_4.png");

    // The language already chosen is written again and announced all the same.
    chooseSlot(languages, 3);
    EXPECT_EQ(*changed, 2);
    EXPECT_EQ(*update, 2);

    chooseSlot(languages, 0);
    EXPECT_EQ(qb::getLanguageIndex(), 0);
    // The title pointer was fetched before this second change of language, so the test also
    // requires that the label is updated in place and not replaced by a new node.
    EXPECT_EQ(title->getString(), qb::getStringById(29, 0));
    EXPECT_EQ(title->getFontName(), qb::kWestFont);
}

TEST_F(SettingsTest, EveryListSlotChoosesItsLanguageAndTheListOpensOnTheCurrentOne) {
    for (int slot = 0; slot < qb::kLanguageCount; ++slot) {
        // Slot 0 is mapped to language 0 here directly, and only the slots from 1 upwards go
        // through the lookup.
        const int language = slot == 0 ? 0 : qb::languageAtListSlot(slot);
        qb::setLanguageIndex(language);
        LayerLanguages* languages = LayerLanguages::create();
        harness_.scene()->addChild(languages);
        eng::Node* button = languages->getSlotButton(slot);
        ASSERT_NE(button, nullptr) << slot;
        EXPECT_EQ(button->getTag(), slot + 2);
        EXPECT_EQ(languages->getSelectionFrame()->getPosition(), button->getPosition()) << slot;
        // Opened scrolled so that the current language is inside the window.
        eng::ui::ScrollView* list = languages->getList();
        // The button's height is relative to the scrolled container, so the container's offset is
        // added to get its place in the window. With the container at -300, a button at 450 would
        // sit at 150, and that sum must lie between 0 and the window's height.
        const float y = button->getPositionY() + list->getInnerContainerPosition().y;
        EXPECT_GE(y, 0) << slot;
        EXPECT_LE(y, list->getContentSize().height) << slot;
        languages->removeFromParent();
    }
}

TEST_F(SettingsTest, UnspacedLanguageWrapsByCharactersInTheMessage) {
    qb::setLanguageIndex(4);
    qb::LayerQuitGame* quit = qb::LayerQuitGame::create();
    harness_.scene()->addChild(quit);
    eng::ui::Text* message = asText(quit->getPanelChild(qb::LayerQuitGame::kEntryMessage));
    EXPECT_EQ(message->getString(), qb::wrapTextToLines(qb::getStringById(98, 4), 2, 4));
    // Guards the comparison above, which would also hold if neither side had been wrapped at all.
    EXPECT_NE(message->getString().find('\n'), std::string::npos);
    EXPECT_EQ(message->getFontName(), "since/DEFAULT4.ttf");
}

TEST_F(SettingsTest, TheLanguageButtonOpensOneListEvenWhenTappedTwice) {
    LayerSetting* settings = openSettings(LayerSetting::kTypeHome);
    eng::Node* button = settings->getPanelChild(LayerSetting::kEntryLanguage);
    harness_.tap(button);
    // No time passes between the taps, so the second one comes while the first list is still
    // opening.
    harness_.tap(button);
    int lists = 0;
    for (eng::Node* child : settings->getChildren()) lists += child->getName() == LayerLanguages::kName;
    EXPECT_EQ(lists, 1);

    LayerLanguages* languages =
        dynamic_cast<LayerLanguages*>(settings->getChildByName(LayerLanguages::kName));
    harness_.step(0.5);
    harness_.tap(languages->getPanelChild(LayerLanguages::kEntryConfirm));
    EXPECT_TRUE(languages->isClosing());
    EXPECT_FALSE(settings->isClosing());
    harness_.step(0.5);
    EXPECT_EQ(settings->getChildByName(LayerLanguages::kName), nullptr);
}

TEST_F(SettingsTest, QuitAtHomeAsksWhetherToEndTheApp) {
    LayerSetting* settings = openSettings(LayerSetting::kTypeHome);
    harness_.tap(settings->getPanelChild(LayerSetting::kEntryQuit));
    auto* quit = dynamic_cast<qb::LayerQuitGame*>(harness_.scene()->getChildByName(qb::LayerQuitGame::kName));
    ASSERT_NE(quit, nullptr);
    EXPECT_FALSE(settings->isClosing()) << "the settings stay open below";
    harness_.step(0.5);

    harness_.tap(quit->getPanelChild(qb::LayerQuitGame::kEntryCancel));
    EXPECT_TRUE(quit->isClosing());
    EXPECT_TRUE(eng::Director::getInstance()->isRunning());
    // The closing popup must be gone before the next one is opened, so that the button is tapped
    // again with only the settings in the scene.
    harness_.step(0.5);
    EXPECT_EQ(harness_.scene()->getChildByName(qb::LayerQuitGame::kName), nullptr);

    harness_.tap(settings->getPanelChild(LayerSetting::kEntryQuit));
    harness_.step(0.5);
    auto* again = dynamic_cast<qb::LayerQuitGame*>(harness_.scene()->getChildren().back());
    ASSERT_NE(again, nullptr);
    harness_.tap(again->getPanelChild(qb::LayerQuitGame::kEntryQuit));
    EXPECT_FALSE(eng::Director::getInstance()->isRunning()) << "the app ends";
}

TEST_F(SettingsTest, QuitInALevelClosesAndOpensTheLeaveLevelPopup) {
    for (bool collected : {false, true}) {
        // The count decides which popup follows: 0 leads to the plain leave-level popup with two
        // clicks heard, 2 leads to the confirming one with a single click.
        qb::ItemQuestIcon::tempCount = collected ? 2 : 0;
        LayerSetting* settings = openSettings(LayerSetting::kTypeLevel);
        harness_.audio().clear();
        harness_.tap(settings->getPanelChild(LayerSetting::kEntryQuit));
        EXPECT_TRUE(settings->isClosing());
        eng::Node* quitLevel = harness_.scene()->getChildByName(qb::LayerQuitLevel::kName);
        eng::Node* confirm = harness_.scene()->getChildByName(qb::LayerConfirmQuitLevel::kName);
        EXPECT_EQ(quitLevel != nullptr, !collected);
        EXPECT_EQ(confirm != nullptr, collected);
        EXPECT_EQ(countSound("yk_cli_equivalent"), collected ? 1 : 2);
        // Without this, the popup of the first round would still be found by name in the second
        // round and both checks for null would be wrong.
        harness_.scene()->removeAllChildren();
    }
}

// Core's popup knows the inbox and the leave-level chain only through the routes it was handed.
TEST_F(SettingsTest, WithoutRoutesTheInboxOpensNothingAndALevelQuitOnlyCloses) {
    LayerSetting::setRoutes({});  // the next harness wires the game again
    LayerSetting* home = openSettings(LayerSetting::kTypeHome);
    eng::Node* inbox = home->getPanelChild(LayerSetting::kEntryInbox);
    ASSERT_TRUE(inbox->isVisible());
    // Counted after the settings have opened, so that a popup added by the tap would be the only
    // difference.
    const size_t children = harness_.scene()->getChildrenCount();
    harness_.tap(inbox);
    EXPECT_EQ(harness_.scene()->getChildrenCount(), children);
    harness_.scene()->removeAllChildren();

    LayerSetting* level = openSettings(LayerSetting::kTypeLevel);
    harness_.tap(level->getPanelChild(LayerSetting::kEntryQuit));
    EXPECT_TRUE(level->isClosing());
    harness_.step(0.5);
    EXPECT_EQ(harness_.scene()->getChildrenCount(), 0u);
}

TEST_F(SettingsTest, AMailChangeRefreshesAndAnnouncesTheLanguage) {
    openSettings(LayerSetting::kTypeHome);
    int* update = countPosts("update_language");
    eng::NotificationCenter::getInstance()->postNotification("mail_changed");
    EXPECT_EQ(*update, 1);
}

TEST(CollectedInLevel, QuestProgressOrAnyTicketCounts) {
    // There is no fixture here to restore the count, so the test sets it to 0 itself at both ends.
    // The EXPECT checks do not stop the test, so the last line runs even after a failure.
    qb::ItemQuestIcon::tempCount = 0;
    EXPECT_FALSE(qb::LayerConfirmQuitLevel::hasCollectedInLevel());
    qb::ItemQuestIcon::tempCount = 1;
    EXPECT_TRUE(qb::LayerConfirmQuitLevel::hasCollectedInLevel());
    qb::ItemQuestIcon::tempCount = 0;
}

}  // namespace
