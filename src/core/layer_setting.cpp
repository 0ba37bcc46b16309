/*
 * Shows the sound, music and language settings and acts on their buttons. refresh rebuilds the
 * whole view from the stored state, so handlers change the state first and then call it instead of
 * touching single nodes. Language and mail changes come in as notifications and end in the same
 * refresh. Popups that core does not know are reached through the shared routes, which setRoutes
 * should fill before they are needed.
 */
#include "core/layer_setting.h"

#include <string>
#include <utility>

#include "core/back_key.h"
#include "core/layer_languages.h"
#include "core/layer_quit_game.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/user_store.h"
#include "eng/runtime/notification_center.h"
#include "eng/ui/image_view.h"

namespace qb {

namespace {
constexpr const char* kKeySound = "sound";
constexpr const char* kKeyMusic = "music";
// The stored values run against the usual reading: 0 is on and 1 is off.
constexpr int kSwitchOn = 0;
constexpr int kSwitchOff = 1;

constexpr int kTextTitle = 29;
constexpr int kTextLanguage = 30;
constexpr int kTextClose = 31;

LayerSetting::Routes& routes() {
    // Built on first use, so setRoutes works whatever the order in which static objects are set
    // up. One set serves all settings popups.
    static LayerSetting::Routes r;
    return r;
}
}  // namespace

// Shared, not kept per popup: refresh and quit read it when they run, so a change while the popup
// is open changes its behaviour.
int LayerSetting::type = LayerSetting::kTypeHome;

// Replaces the whole set; a route left empty in the argument clears the earlier one.
void LayerSetting::setRoutes(Routes r) { routes() = std::move(r); }

// The qb:: prefix is needed here and in the next two: without it the name would find the member
// itself and recurse without end.
bool LayerSetting::isSoundOn() { return qb::isSoundOn(); }
bool LayerSetting::isMusicOn() { return qb::isMusicOn(); }
void LayerSetting::playHomeMusic() { qb::playHomeMusic(); }

LayerSetting* LayerSetting::create() { return eng::createAndInit<LayerSetting>(); }

bool LayerSetting::init() {
    if (!PopupLayer::init()) return false;
    if (!initPopup(getNameTableEntry(kLayoutEntry), kDimOpacityDefault)) return false;
    for (int entry :
         {kEntryClose, kEntryClose2, kEntryLanguage, kEntrySound, kEntryMusic, kEntryQuit, kEntryInbox}) {
        bindPanelButton(entry);
    }
    // The back key closes the settings as their cross does.
    BackKey::setHandler(this, [this] {
        // A key press while the popup is already closing is ignored, so it does not start a second
        // close.
        if (!isClosing()) onButton(kTagClose);
    });
    // A destroyed Ref leaves the notifications it observed: no removal needed.
    auto* centre = eng::NotificationCenter::getInstance();
    centre->addObserver(this, kMailChanged, [this] { onObserved(); });
    centre->addObserver(this, kLanguageChanged, [this] { onObserved(); });
    refresh();
    return true;
}

void LayerSetting::onObserved() {
    refresh();
    // Sent under a different name from the two observed ones, so the popup does not answer its own
    // message. It follows the refresh and lets other screens update theirs.
    eng::NotificationCenter::getInstance()->postNotification(kUpdateLanguage);
}

void LayerSetting::refresh() {
    // The quit button is offered on the home screen too: it is the way to the quit-game popup.
    showNode(getPanelChild(kEntryQuit), true);
    eng::Node* inbox = getPanelChild(kEntryInbox);
    showNode(inbox, type == kTypeHome);
    if (type == kTypeHome) {
        // The route is tested first because calling an empty std::function throws.
        const int unread = routes().unreadMailCount ? routes().unreadMailCount() : 0;
        eng::Node* badge = childByEntry(inbox, kEntryBadge);
        showNode(badge, unread > 0);
        // At 0 the badge is hidden and its number keeps the old text, which is written again
        // before it next shows.
        if (eng::Node* number = textChild(badge); number && unread > 0) {
            setLocalizedText(number, std::to_string(unread));
        }
    }

    if (eng::Node* title = textChild(getPanelChild(kEntryTitle))) setLocalizedText(title, kTextTitle);
    if (eng::Node* text = getPanelChild(kEntryText)) setLocalizedText(text, kTextLanguage);
    if (eng::Node* label = textChild(getPanelChild(kEntryClose2))) setLocalizedText(label, kTextClose);

    // The sign shows when the switch is off. Both buttons hold a child with this entry, so the
    // search starts at the button, not at the panel.
    showNode(childByEntry(getPanelChild(kEntrySound), kEntryOffSign), !isSoundOn());
    showNode(childByEntry(getPanelChild(kEntryMusic), kEntryOffSign), !isMusicOn());

    if (auto* flag = dynamic_cast<eng::ui::ImageView*>(getPanelChild(kEntryFlag))) {
        // Flag frames follow the list order and count from 1: slot 0 loads the frame ending in
        // 1.png.
        flag->loadTexture(kFlagFramePrefix + std::to_string(getLanguageListSlot() + 1) + ".png");
    }
}

void LayerSetting::onButton(int tag) {
    switch (tag) {
        case kTagClose:
            close();
            break;
        case kTagLanguage:
            playSoundEffect(kSoundButton);
            // Added as a child of this popup, while the quit popup becomes a sibling. A choice
            // made there comes back through kLanguageChanged.
            addChild(LayerLanguages::create(), 0, LayerLanguages::kName);
            break;
        case kTagSound:
            // The click comes first, while sound is still on (switching on plays none).
            playSoundEffect(kSoundButton);
            setStoredInt(kKeySound, isSoundOn() ? kSwitchOff : kSwitchOn);
            refresh();
            break;
        case kTagMusic:
            playSoundEffect(kSoundButton);
            if (isMusicOn()) {
                switchMusicOff();
            } else {
                // Stored before the music starts, so a check of the switch on the way finds it on.
                setStoredInt(kKeyMusic, kSwitchOn);
                playHomeMusic();
            }
            refresh();
            break;
        case kTagQuit:
            quit();
            break;
        case kTagInbox:
            // Without a parent or a route the tap does nothing.
            if (eng::Node* parent = getParent(); parent && routes().openInbox)
                routes().openInbox(parent, getLocalZOrder());
            break;
        default:
            break;
    }
}

void LayerSetting::quit() {
    playSoundEffect(kSoundButton);
    // What opens next sits beside this popup, at its z-order, so it shows on top.
    eng::Node* parent = getParent();
    // The parent is fetched before close(), because the leave-level route below still needs it
    // afterwards.
    if (!parent) return;
    // On the home screen the settings stay open under the quit question, so cancelling returns to
    // them; in a level they close first.
    if (type == kTypeHome) {
        parent->addChild(LayerQuitGame::create(), getLocalZOrder(), LayerQuitGame::kName);
        return;
    }
    close();
    if (routes().openLevelQuit) routes().openLevelQuit(parent, getLocalZOrder());
}

}  // namespace qb
