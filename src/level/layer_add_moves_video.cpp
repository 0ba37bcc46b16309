/*
 * Chooses between the two video offers while the popup is being built, marks the chosen one as
 * used and fills in the matching picture and text. The video button only requests the video, while
 * closing leads on to the quit confirmation. The two offer checks read the same markers that
 * building the popup changes, so they have to be asked before it is created.
 */
#include "level/layer_add_moves_video.h"

#include "board/level_config.h"
#include "core/back_key.h"
#include "core/game_clock.h"
#include "core/localisation.h"
#include "core/node_rewarded_video.h"
#include "core/sound.h"
#include "core/user_store.h"
#include "level/layer_confirm_quit_level.h"

namespace qb {

namespace {
constexpr int kFiveShotsFromLevel = 81;
constexpr int kThreeShotsFromLevel = 51;
constexpr int kTextTitle = 112;
constexpr int kTextShots = 113;
constexpr int kTextFiveShots = 114;
constexpr int kTextThreeShots = 115;
constexpr int kTextVideo = 116;
}  // namespace

bool LayerAddMovesVideo::hasShowAdd3 = false;

bool canOfferFiveMoves() {
    // The default -1 matches no day, so a player without a stored day passes this test.
    return getStoredInt(LayerAddMovesVideo::kFiveShotsDayKey, -1) != getDayOfYear() &&
           NodeRewardedVideo::isReady && LevelConfig::level() >= kFiveShotsFromLevel;
}

bool canOfferThreeMoves() {
    // This flag lives only in memory, so a new run of the game offers the three shots again.
    return !LayerAddMovesVideo::hasShowAdd3 && NodeRewardedVideo::isReady &&
           LevelConfig::level() >= kThreeShotsFromLevel;
}

LayerAddMovesVideo* LayerAddMovesVideo::create() { return eng::createAndInit<LayerAddMovesVideo>(); }

bool LayerAddMovesVideo::init() {
    if (!PopupLayer::init()) return false;
    if (!initPopup(getNameTableEntry(kLayoutEntry), kDimOpacityDefault)) return false;
    bindPanelButton(kEntryClose);
    // The back key answers as the cross does.
    BackKey::setHandler(this, [this] {
        // Without the check, a second press during closing would add another quit confirmation.
        if (!isClosing()) onButton(kTagClose);
    });
    if (eng::Node* label = textChild(bindPanelButton(kEntryAction))) setLocalizedText(label, kTextVideo);
    if (eng::Node* title = textChild(getPanelChild(kEntryTitle))) setLocalizedText(title, kTextTitle);
    if (eng::Node* shots = getPanelChild(kEntryShotsLabel)) setLocalizedText(shots, kTextShots, 1);

    // The offer is used up when it is shown, whether or not a video is then watched.
    five_ = canOfferFiveMoves();
    // The answer is kept in five_ because storing the day makes canOfferFiveMoves() false from
    // here on. When both offers are open, five shots win and the three-shots flag stays unset for
    // later in the run.
    if (five_) {
        setStoredInt(kFiveShotsDayKey, getDayOfYear());
    } else {
        hasShowAdd3 = true;
    }
    eng::Node* pictures = getPanelChild(kEntryPictures);
    if (eng::Node* five = childByEntry(pictures, kEntryFiveShots)) five->setVisible(five_);
    if (eng::Node* three = childByEntry(pictures, kEntryThreeShots)) three->setVisible(!five_);
    if (eng::Node* message = getPanelChild(kEntryMessage)) {
        setLocalizedText(message, five_ ? kTextFiveShots : kTextThreeShots, 2);
    }
    return true;
}

// Any tag other than the video's counts as declining.
void LayerAddMovesVideo::onButton(int tag) {
    if (tag == kTagVideo) {
        // The popup stays open; the level scene closes it and grants the shots once the video was seen.
        playSoundEffect(kSoundButton);
        NodeRewardedVideo::requestRewardedVideo(five_ ? kVideoFiveMoves : kVideoThreeMoves);
        return;
    }
    close();
    if (eng::Node* parent = getParent()) {
        // Added beside this popup rather than inside it, so removing the popup does not take the
        // confirmation with it.
        parent->addChild(LayerConfirmQuitLevel::create(), getLocalZOrder(), LayerConfirmQuitLevel::kName);
    }
}

}  // namespace qb
