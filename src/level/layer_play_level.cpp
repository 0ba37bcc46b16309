/*
 * Builds and runs the popup that stands before a level: booster slots, a banner for unlimited
 * time, Play, and a video gift that draws one booster. init() wires it up and starts a one-second
 * tick that calls refresh(). Choices live in the statics isSelect, selectedFrom and
 * videoFinalBooster, so they outlast the popup and reach the level that startLevel() opens. Once
 * the popup is closing, starting_ or drawingGift_, input is shut out, so two ways of leaving
 * cannot overlap. Leaving without a level has to go through giveBackAll(), which returns what the
 * choices cost.
 */
#include "level/layer_play_level.h"

#include <cstdlib>
#include <string>

#include "board/level_config.h"
#include "core/back_key.h"
#include "core/common_helpers.h"
#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/layer_lives.h"
#include "core/layer_lives_refill.h"
#include "core/localisation.h"
#include "core/node_rewarded_video.h"
#include "core/sound.h"
#include "core/sprite_helpers.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/runtime/director.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/particle_system.h"
#include "eng/scene/sprite.h"
#include "eng/ui/text.h"
#include "home/scene_home.h"
#include "level/item_pre_level_booster.h"
#include "level/layer_guide.h"
#include "level/scene_game.h"

namespace qb {

namespace {
constexpr int kTextTitle = 38;
constexpr int kTextPlay = 39;
constexpr int kTextBoosters = 40;
constexpr int kTextBoxCaption = 43;
constexpr float kPlayRaise = 15;
constexpr int kRaisePlayBelowLevel = 9;
constexpr float kTallBannerRaise = 80;
constexpr double kHintDelay = 0.33;
constexpr float kRefreshSeconds = 1.0f;
constexpr float kStartFadeSeconds = 0.6f;
constexpr const char* kRefreshKey = "play_level_refresh";

// The video gift's roulette.
constexpr int kGiftEndFrame = 176;
constexpr int kGiftZOrder = 1;
// Together the delays put the level start about 3.72 s after the video: 0.167 s before the
// pictures spin, 2.133 s of spinning at 0.1 s a picture (some 21 changes), 0.217 s until the burst
// and 1.2 s to look at the prize.
constexpr double kRouletteStart = 1.0 / 6.0;
constexpr float kRouletteStep = 0.1f;
constexpr double kRouletteRun = 2.133;
constexpr double kBurstDelay = 0.217;
constexpr double kStartDelay = 1.2;
constexpr int kBurstZOrder = 100;
constexpr float kBurstScale = 0.5f;
constexpr const char* kGiftSound = "yk_sol_chemistry";
constexpr const char* kGiftBurst = "motorbike/inte_writingbrush.plist";
constexpr const char* kRouletteKey = "gift_roulette";

// Slots count from 0 and their items from 3, so slot 2 stands for item 5. The same slot number
// indexes isSelect, selectedFrom and slots_.
int boosterOfSlot(int slot) { return kItemBooster1 + slot; }
}  // namespace

// --- the selections ----------------------------------------------------------------------------

void LayerPlayLevel::giveBack(int slot) {
    if (slot < 0 || slot >= 4) return;
    const int item = boosterOfSlot(slot);
    switch (selectedFrom[slot]) {
        case Source::Stock:
            Inventory::addItem(item, 1);
            break;
        case Source::Bought:
            // No amount is kept with the choice: the refund is whatever getPrice() gives now, so
            // the price must stay the same while a selection is waiting.
            ItemCoins::addCoins(Inventory::getPrice(item));
            break;
        // Neither kind took anything from the player, so clearing the selection is enough.
        case Source::Unlimited:
        case Source::None:
            break;
    }
    // Clearing both entries makes a repeated call return nothing, since it then finds
    // Source::None.
    isSelect[slot] = false;
    selectedFrom[slot] = Source::None;
}

void LayerPlayLevel::giveBackAll() {
    for (int slot = 0; slot < 4; ++slot) {
        // The board clears what it took; only a selection still set never reached a level.
        if (isSelect[slot]) {
            giveBack(slot);
        } else {
            // The level has used this booster. Its source is forgotten without a refund, so that
            // it cannot be paid back later.
            selectedFrom[slot] = Source::None;
        }
    }
}

// --- building ----------------------------------------------------------------------------------

LayerPlayLevel* LayerPlayLevel::create() { return eng::createAndInit<LayerPlayLevel>(); }

// The observer's callback captures this and must not outlive the popup. The overlay is released
// only while it still names this popup, so another owner is left alone. Selections are
// deliberately not given back here: a level start destroys the popup too, and the board still has
// to read them.
LayerPlayLevel::~LayerPlayLevel() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    if (guide_ && guide_->getBoosterOwner() == this) guide_->setBoosterOwner(nullptr);
}

bool LayerPlayLevel::init() {
    if (!PopupLayer::init()) return false;
    // Read once and kept: the title, the gift rule, the Play position and the booster hints all
    // use this same number.
    level_ = LevelConfig::level();
    if (!initPopup(getNameTableEntry(kLayoutEntry), kDimOpacityDefault, kOpenEndFrame)) return false;

    bindPanelButton(kEntryClose);
    // The back key closes the popup as its cross does (and does nothing once the level starts).
    BackKey::setHandler(this, [this] { onButton(kTagClose); });
    playButton_ = bindPanelButton(kEntryPlay);
    videoBox_ = getPanelChild(kEntryVideoBox);
    eng::Node* boxPlay = childByEntry(videoBox_, kEntryPlay);
    bindButton(boxPlay);
    eng::Node* video = childByEntry(videoBox_, kEntryVideo);
    bindButton(video);
    boxPicture_ = childByEntry(childByEntry(video, kEntryPictureGroup), kEntryPicture);

    // Decided once, while building: level 100 gets no gift, level 101 does if a video is ready at
    // this moment. The box has a Play button of its own, so the plain one is hidden whenever the
    // box shows.
    const bool offerGift = level_ > kGiftLevelAbove && NodeRewardedVideo::isReady;
    if (videoBox_) videoBox_->setVisible(offerGift);
    if (playButton_) playButton_->setVisible(!offerGift);

    if (eng::Node* caption = childByEntry(videoBox_, kEntryBoxCaption))
        setLocalizedText(caption, kTextBoxCaption);
    if (eng::Node* title = textChild(getPanelChild(kEntryTitle))) {
        setLocalizedText(title, getStringById(kTextTitle) + " " + std::to_string(level_));
    }
    for (eng::Node* button : {playButton_, boxPlay, video}) {
        if (eng::Node* label = textChild(button)) setLocalizedText(label, kTextPlay);
    }
    if (eng::Node* caption = getPanelChild(kEntryBoostersCaption)) setLocalizedText(caption, kTextBoosters);

    unlimitedBanner_ = childByEntry(getRootNode(), kEntryUnlimited);
    if (unlimitedBanner_) {
        // The raise is added to the layout's own position, so it must be applied once per popup.
        // The banner stays hidden until refresh() finds a running unlimited time.
        if (isTallScreen())
            unlimitedBanner_->setPositionY(unlimitedBanner_->getPositionY() + kTallBannerRaise);
        unlimitedBanner_->setVisible(false);
    }

    // What an earlier popup chose and no level took goes back before this popup starts afresh.
    giveBackAll();
    eng::Node* row = getPanelChild(kEntryBoosterRow);
    const std::string slotName = getNameTableEntry(kEntrySlot);
    bool unownedAllUnlimited = true;
    for (int i = 0; i < 4; ++i) {
        const int item = boosterOfSlot(i);
        // A slot lives on its slot node; without one the booster is not offered.
        if (eng::Node* slotNode = row ? row->getChildByName(slotName + std::to_string(i + 1)) : nullptr) {
            // An entry of slots_ stays null when its node or its slot could not be made, which is
            // why refresh() and showBoosterHints() test each one.
            if (ItemPreLevelBooster* slot = ItemPreLevelBooster::create(item)) {
                slot->attachTo(slotNode, this);
                slots_[i] = slot;
            }
        }
        // The flag survives only if every booster is either in stock or running unlimited; a
        // single one with neither clears it.
        if (Inventory::getCount(item) <= 0 && !Inventory::isUnlimitedActive(item))
            unownedAllUnlimited = false;
    }
    // Levels up to 8 raise Play in any case; from level 9 on it depends on the boosters checked
    // above.
    if ((level_ < kRaisePlayBelowLevel || unownedAllUnlimited) && playButton_) {
        playButton_->setPositionY(playButton_->getPositionY() + kPlayRaise);
    }

    // guide_ is still null here, because the opener can call setGuide() only after create() has
    // returned. The delay gives it time to do so before the hints look for the overlay.
    runAction(eng::Sequence::create(eng::DelayTime::create(kHintDelay),
                                    eng::CallFunc::create([this] { showBoosterHints(); })));

    // Drops a prize left from an earlier popup, so that it cannot slip into this level.
    videoFinalBooster = -1;
    giftIndex_ = 0;
    // Has to come after giveBackAll(), which would otherwise clear the unlimited boosters that
    // refresh() selects.
    refresh();
    eng::NotificationCenter::getInstance()->addObserver(this, NodeRewardedVideo::kWatchedNotification,
                                                        [this] { onVideoWatched(); });
    // The tick moves the offered gift picture on and also keeps the banner's time and the slots
    // current.
    schedule(
        [this](float) {
            ++giftIndex_;
            refresh();
        },
        kRefreshSeconds, kRefreshKey);
    return true;
}

void LayerPlayLevel::showBoosterHints() {
    if (!guide_) return;
    for (ItemPreLevelBooster* slot : slots_) {
        if (!slot || !slot->getSlotNode()) continue;
        // A booster is hinted at only on the very level that unlocks it, not on later ones.
        if (Inventory::getUnlockLevel(slot->getItem()) != level_) continue;
        eng::Node* node = slot->getSlotNode();
        // The slot's origin is passed in world space, since the overlay does not share the slot
        // node's coordinates.
        guide_->tryShowPreLevelBooster(node->convertToWorldSpace(eng::Vec2::ZERO), slot->getItem());
    }
}

// --- refresh -----------------------------------------------------------------------------------

void LayerPlayLevel::setGiftPicture(eng::Node* picture, int index) const {
    // The cast also covers a null picture. If the frame is not found, the sprite keeps the picture
    // it has.
    auto* sprite = dynamic_cast<eng::Sprite*>(picture);
    if (!sprite) return;
    // Any non-negative index works, as it wraps to picture numbers 1 to 4: index 5 gives 5 % 4 + 1
    // = 2.
    if (eng::SpriteFrame* frame = getDisplayFrame(kGiftPicturePrefix, index % 4 + 1))
        sprite->setSpriteFrame(frame);
}

void LayerPlayLevel::refresh() {
    setGiftPicture(boxPicture_, giftIndex_);
    for (ItemPreLevelBooster* slot : slots_) {
        if (slot) slot->refresh();
    }

    eng::Node* content = childByEntry(unlimitedBanner_, kEntryUnlimitedContent);
    const std::string pictureName = getNameTableEntry(kEntryUnlimitedItem);
    bool anyUnlimited = false;
    for (int i = 0; i < 4; ++i) {
        const int item = boosterOfSlot(i);
        if (!Inventory::isUnlocked(item) || !Inventory::isUnlimitedActive(item)) continue;
        // A running unlimited time selects its booster without a press. selectedFrom is left as it
        // was: a slot at Source::None costs nothing to give back, while one taken from the stock
        // or bought before still gets its refund.
        isSelect[i] = true;
        anyUnlimited = true;
        // Several running: the last one is the one shown.
        if (eng::Node* text = textChild(childByEntry(content, kEntryUnlimitedText))) {
            setLocalizedText(text, formatTimeLeft(Inventory::getUnlimitedSecondsLeft(item)));
        }
        // Each pass shows one picture and hides the other three. With slots 0 and 2 running, the
        // second pass hides picture 1 again and leaves picture 3.
        for (int j = 0; j < 4; ++j) {
            if (eng::Node* picture =
                    content ? content->getChildByName(pictureName + std::to_string(j + 1)) : nullptr) {
                picture->setVisible(j == i);
            }
        }
    }
    if (unlimitedBanner_) unlimitedBanner_->setVisible(anyUnlimited);
}

// --- buttons -----------------------------------------------------------------------------------

bool LayerPlayLevel::hasLife() const {
    return LayerLives::hasUnlimitedLives() || LayerLives::getLives() >= 1;
}

void LayerPlayLevel::openLivesRefill() {
    eng::Node* parent = getParent();
    // The name doubles as a guard: a second press while the refill popup is open adds no other
    // one.
    if (!parent || parent->getChildByName(kLivesRefillName)) return;
    // At this popup's own z, so that it draws over it (the home keeps its popups above z 0).
    parent->addChild(LayerLivesRefill::create(), getLocalZOrder(), kLivesRefillName);
}

void LayerPlayLevel::onButton(int tag) {
    if (!acceptsInput()) return;
    if (tag == kTagPlay) {
        playSoundEffect(kSoundButton);
        if (hasLife()) {
            startLevel();
        } else {
            openLivesRefill();
        }
        return;
    }
    if (tag == kTagVideo) {
        // The gift starts the level by itself, so the life is checked before the video and not
        // after the player has watched it.
        if (!hasLife()) {
            openLivesRefill();
            return;
        }
        playSoundEffect(kSoundButton);
        // Nothing is granted here. The gift begins in onVideoWatched(), when the watched
        // notification arrives.
        NodeRewardedVideo::requestRewardedVideo(kVideoGiftBooster);
        return;
    }
    // Any tag other than Play and video ends here, the back key's included.
    close(kCloseStartFrame, kCloseEndFrame);
    // Nothing is played, so nothing chosen is kept.
    giveBackAll();
    // Inside the level scene there is no home screen under the popup, so closing has to lead
    // there. fromType is set first so that it is in place when the notification is handled.
    if (openedInLevelScene_) {
        SceneHome::fromType = kEnterFromLevelLeft;
        eng::NotificationCenter::getInstance()->postNotification("go_to_level");
    }
}

void LayerPlayLevel::startLevel() {
    // Both Play and the end of the gift come here; the flag keeps a second call from building
    // another scene during the fade.
    if (starting_) return;
    starting_ = true;
    if (SceneGame* scene = SceneGame::createScene()) {
        eng::Director::getInstance()->replaceSceneWithFade(kStartFadeSeconds, scene);
    }
}

// --- the video gift ----------------------------------------------------------------------------

void LayerPlayLevel::onVideoWatched() {
    // The notification does not say what the video was for, so the request type is compared. The
    // other tests drop a repeated notification and one that arrives when the popup is already
    // leaving.
    if (NodeRewardedVideo::type != kVideoGiftBooster || drawingGift_ || starting_ || isClosing()) return;
    // From here the popup runs by itself to the level start; its buttons would only cut it short.
    drawingGift_ = true;
    if (videoBox_) videoBox_->setVisible(false);
    if (playButton_) playButton_->setVisible(true);
    playSoundEffect(kGiftSound);

    const std::string file = getNameTableEntry(kGiftLayoutEntry);
    eng::Node* gift = eng::LayoutLoader::createNode(file);
    // With an empty node in place of the layout the draw still runs and the player still gets the
    // booster.
    if (!gift) gift = eng::Node::create();
    addChild(gift, kGiftZOrder, kGiftLayerName);
    applyTallScreenShift(gift);
    addDimLayer(childByEntry(gift, kEntryBackdrop), kDimOpacityDefault);
    if (eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(file)) {
        gift->runAction(timeline);
        timeline->gotoFrameAndPlay(0, kGiftEndFrame, false);
    }
    eng::Node* frame = childByEntry(gift, kEntryFrame);
    giftPicture_ = findByEntries(frame, {kEntryPanel, kEntryPicture});
    setGiftPicture(giftPicture_, giftIndex_);
    eng::Node* burstHolder = childByEntry(frame, kEntryGiftParticle);

    // The sequence runs on a node of its own, so that RemoveSelf at its end takes away this timer
    // and not the popup.
    eng::Node* timer = eng::Node::create();
    addChild(timer);
    timer->runAction(eng::Sequence::create(
        eng::DelayTime::create(kRouletteStart), eng::CallFunc::create([this, timer] {
            timer->schedule(
                [this](float) {
                    ++giftIndex_;
                    setGiftPicture(giftPicture_, giftIndex_);
                },
                kRouletteStep, kRouletteKey);
        }),
        eng::DelayTime::create(kRouletteRun), eng::CallFunc::create([this, timer] {
            // The spinning stops before the draw; a later step would replace the winning picture.
            timer->unschedule(kRouletteKey);
            // One number decides both prize and picture: k = 2 gives item 5 and picture 3. The
            // one-second tick may still change giftIndex_, but refresh() draws only into
            // boxPicture_, so the prize stays in view.
            const int k = static_cast<int>(lrand48() % 4);
            giftIndex_ = k;
            // The prize travels apart from isSelect, so giveBackAll() never turns it into stock or
            // coins.
            videoFinalBooster = boosterOfSlot(k);
            setGiftPicture(giftPicture_, k);
        }),
        eng::DelayTime::create(kBurstDelay), eng::CallFunc::create([burstHolder] {
            if (burstHolder) {
                if (auto* burst = addParticleEffect(burstHolder, kGiftBurst, eng::Vec2::ZERO,
                                                    eng::Vec2(0.5f, 0.5f), kBurstScale)) {
                    burst->setLocalZOrder(kBurstZOrder);
                }
            }
        }),
        eng::DelayTime::create(kStartDelay), eng::CallFunc::create([this] {
            // startLevel() sets starting_ within the same callback, so no press can get in between
            // the two flags.
            drawingGift_ = false;
            startLevel();
        }),
        eng::RemoveSelf::create()));
}

}  // namespace qb
