#pragma once

#include <functional>

#include "core/popup_layer.h"

namespace qb {

// The settings popup, opened from the home screen and from a level: sound and music switches
// (written at once), the current language's flag and the language list, the inbox (home screen)
// and the quit button. On a language change or a mail change it refreshes and posts
// "update_language" so open screens set their texts again.
class LayerSetting : public PopupLayer {
  public:
    static constexpr int kTypeHome = 0;
    static constexpr int kTypeLevel = 1;
    // Set by the opener just before create: kTypeHome or kTypeLevel.
    static int type;

    static constexpr int kLayoutEntry = 844;
    static constexpr int kEntryClose2 = 850;
    static constexpr int kEntryLanguage = 851;
    static constexpr int kEntryText = 853;
    static constexpr int kEntryFlag = 854;
    static constexpr int kEntrySound = 855;
    static constexpr int kEntryOffSign = 856;  // under the sound and the music button
    static constexpr int kEntryMusic = 857;
    static constexpr int kEntryQuit = 859;
    static constexpr int kEntryInbox = 860;
    static constexpr int kEntryBadge = 861;

    enum Tag { kTagClose = 0, kTagLanguage = 1, kTagSound = 2, kTagMusic = 3, kTagQuit = 4, kTagInbox = 5 };

    static constexpr const char* kLanguageChanged = "lifeboat_changed";
    static constexpr const char* kUpdateLanguage = "update_language";
    static constexpr const char* kMailChanged = "mail_changed";
    static constexpr const char* kFlagFramePrefix = "care/flood/menu_bg13_ui_";

    // The switches as the game reads them.
    static bool isSoundOn();
    static bool isMusicOn();
    static void playHomeMusic();

    // What the popup opens above core, handed in by the composition root. An opener adds its popup
    // to `parent` at z-order `z`. Unset, the badge counts no mail, the inbox button opens nothing and
    // a level's quit only closes this popup.
    struct Routes {
        std::function<int()> unreadMailCount;
        std::function<void(eng::Node* parent, int z)> openInbox;
        std::function<void(eng::Node* parent, int z)> openLevelQuit;  // the leave-level chain
    };
    static void setRoutes(Routes routes);

    static LayerSetting* create();
    bool init() override;

    // Sets visibilities, texts, switch signs and the flag from the current state.
    void refresh();

  protected:
    void onButton(int tag) override;

  private:
    void onObserved();
    void quit();

  protected:
    LayerSetting() = default;
    friend class eng::Factory;
};

}  // namespace qb
