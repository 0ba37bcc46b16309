/*
 * Builds the quest icon on the home screen and animates a gain that the model has already stored.
 * setRootBoard loads the layout, refreshes it, commits any waiting gain and, if there are records
 * to show, sends bubbles flying to the icon. The last bubble to land opens the tip and starts
 * countUp, which calls itself with short delays, walks through shown_ and feeds finished rewards
 * to the popup. endCountUp clears the records and hands the display back to the one second
 * refresh. Two flags steer this: counting_ holds back a new window, and tipOpen_ tells whether the
 * tip is open.
 */
#include <algorithm>
#include <string>

#include "board/bubble_board_layer.h"
#include "core/common_helpers.h"
#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/sprite_helpers.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/loading_bar.h"
#include "formats/name_table.h"
#include "home/item_quest_icon.h"
#include "home/layer_quest_reward.h"
#include "home/scene_home.h"

namespace qb {

ItemQuestIcon* ItemQuestIcon::bound_ = nullptr;

namespace {
constexpr int kEntryButton = 35, kEntryTip = 380, kEntryPreview = 339, kEntryTime = 37, kEntryGain = 383;
constexpr int kEntryBubbles = 384, kEntryBubble = 385, kEntryTipBubble = 387, kEntryProgress = 392;
constexpr int kEntryBar = 56, kEntryArrival = 395, kEntryLastArrival = 397;
constexpr int kTextFirstColour = 119;
constexpr int kTipOpenEnd = 15, kTipCloseStart = 35, kTipCloseEnd = 50;
constexpr float kTipSeconds = 3.0f;
constexpr float kTipAfterCountUp = 2.9f;
constexpr int kFlyingBubbles = 10;
const eng::Vec2 kBubbleStart(43, 130);
constexpr float kBubbleInterval = 0.08f, kBubbleJumpSeconds = 1.0f, kBubbleJumpHeight = 70;
constexpr float kGainDelay = 0.6f, kGainSeconds = 2.0f, kGainRise = 50;
constexpr float kCountUpAfterTip = 16.0f / 60.0f;
constexpr float kStepSeconds = 0.02f, kCarrySeconds = 0.01f;
constexpr float kPreviewScale = 0.55f;
constexpr const char* kArrivalSound = "yk_mod_father";
constexpr const char* kRefreshKey = "quest_refresh";
constexpr const char* kTipKey = "quest_tip";
}  // namespace

ItemQuestIcon* ItemQuestIcon::create() { return eng::createAndInit<ItemQuestIcon>(); }

bool ItemQuestIcon::init() { return eng::Node::init(); }

ItemQuestIcon::~ItemQuestIcon() {
    // A newer icon may have taken over bound_ already, so the pointer is cleared only when it
    // still names this one.
    if (bound_ == this) bound_ = nullptr;
}

void ItemQuestIcon::showTip(eng::Node* place) {
    // Ignores a place other than the one the current icon was bound to.
    if (bound_ && place && bound_->place_ == place) bound_->showTip();
}

void ItemQuestIcon::setRootBoard(eng::Node* place, eng::Node* home) {
    place_ = place;
    home_ = home;
    // Set before the calls below, because startNextQuest reaches the preview through bound_.
    bound_ = this;
    if (!place_) return;
    const std::string file = getNameTableEntry(kIconLayoutEntry);
    if (eng::Node* content = eng::LayoutLoader::createNode(file)) {
        content->setName("ItemQuestIcon");
        place_->addChild(content);
        // Kept in a member because the tip's opening and closing play parts of this same timeline
        // later.
        timeline_ = eng::LayoutLoader::createTimeline(file);
        if (timeline_) {
            content->runAction(timeline_.get());
            timeline_->gotoFrameAndPause(0);
        }
        bindNodes();
    }
    place_->setVisible(isUnlocked());
    // The parent check keeps a second binding from adding the node to the scene twice.
    if (home_ && !getParent()) home_->addChild(this, 0, getNameTableEntry(kNameEntry));

    // 1. The gain waits hidden; the tip starts closed.
    if (gainText_) {
        // commitGain has not run yet, so the gain may sit in shownGain_, in tempCount or in both.
        // The last counting step can be larger than what was left and take tempCount below 0,
        // hence the max.
        setLocalizedText(gainText_, std::to_string(shownGain_ + std::max(tempCount, 0)));
        gainText_->setVisible(false);
    }
    tipOpen_ = false;
    // 2. The first quest starts only once quests are unlocked: below level 20 no window runs unseen.
    if (isUnlocked() && getGoal() == 0) startNextQuest();
    // Comes before commitGain, so a stale window is replaced first and the gain counts into the
    // quest that follows it.
    refresh();
    schedule([this](float) { refresh(); }, 1.0f, kRefreshKey);

    // 3. A gain of the last levels counts into the quest, stored at once; the count-up shows it.
    willReward = false;
    commitGain();
    // A won level may have committed its gain earlier, so the test is on the records and not on
    // tempCount.
    if (shown_.empty() || !isUnlocked()) return;
    willReward = std::any_of(shown_.begin(), shown_.end(), [](const ShownQuest& q) { return q.finished; });
    shownIndex_ = 0;
    // Starts the display at the progress before the gain; the store already holds the final value.
    shownProgress_ = shown_.front().from;
    showProgress(shownProgress_, shown_.front().goal);
    playGain();
    flyBubbles();
}

// Needs the loaded content to be in place_ under its name. The same two bubble entries exist below
// both the button and the tip, which gives the four sprites that refresh recolours.
void ItemQuestIcon::bindNodes() {
    eng::Node* content = place_->getChildByName("ItemQuestIcon");
    button_ = childByEntry(content, kEntryButton);
    tip_ = childByEntry(button_, kEntryTip);
    preview_ = childByEntry(tip_, kEntryPreview);
    description_ = textChild(tip_);
    timeText_ = textChild(childByEntry(button_, kEntryTime));
    gainText_ = childByEntry(button_, kEntryGain);
    eng::Node* progress = childByEntry(tip_, kEntryProgress);
    bar_ = childByEntry(progress, kEntryBar);
    progressText_ = textChild(progress);
    bubbles_[0] = childByEntry(childByEntry(button_, kEntryBubbles), kEntryBubble);
    bubbles_[1] = childByEntry(childByEntry(button_, kEntryBubbles), kEntryTipBubble);
    bubbles_[2] = childByEntry(childByEntry(tip_, kEntryBubbles), kEntryBubble);
    bubbles_[3] = childByEntry(childByEntry(tip_, kEntryBubbles), kEntryTipBubble);
    if (button_) addButtonTouchConvention(button_, [this](int) { onButton(); });
}

std::string ItemQuestIcon::bubbleFrame() const {
    // File names count colours from 1: type 2 gives 3, and type -1, with no quest, falls back to
    // 1.
    return "sin_proje_noisy" + std::to_string(std::max(type(), 0) + 1) + "_" +
           std::to_string(BubbleBoardLayer::getBubbleSuitId()) + ".png";
}

void ItemQuestIcon::refresh() {
    if (getGoal() == 0 || !isUnlocked()) return;
    const int now = getGameSeconds();
    // A count-up in progress keeps its quest: the window rolls over once it has ended.
    if (!counting_ && isWindowStale(now, getEndTime())) startNextQuest();
    const int left = getEndTime() - now;
    if (description_) setLocalizedText(description_, kTextFirstColour + std::max(type(), 0), 2);
    // While a gain is shown, the count-up draws the progress it has reached.
    if (shown_.empty()) showProgress(getProgress(), getGoal());
    if (timeText_) setLocalizedText(timeText_, formatDuration(left));
    const std::string frame = bubbleFrame();
    for (eng::Node* node : bubbles_) {
        auto* sprite = dynamic_cast<eng::Sprite*>(node);
        // A node that is no sprite, or a frame that cannot be found, leaves the present picture as
        // it is.
        if (eng::SpriteFrame* f = sprite ? getDisplayFrame(frame) : nullptr) sprite->setSpriteFrame(f);
    }
    // Built once per quest; startNextQuest removes the child when the reward changes.
    if (preview_ && !preview_->getChildByName("item")) {
        if (eng::Node* icon = Inventory::createItemIcon(getRewardItem(), getRewardCount(), 5, true)) {
            icon->setScale(kPreviewScale);
            preview_->addChild(icon, 0, "item");
        }
    }
}

void ItemQuestIcon::showProgress(int progress, int goal) {
    if (progressText_) setLocalizedText(progressText_, std::to_string(progress) + "/" + std::to_string(goal));
    if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(bar_)) {
        // Progress 45 of 150 gives 30 percent; a goal of 0 shows an empty bar instead of dividing
        // by zero.
        bar->setPercent(goal > 0 ? static_cast<float>(progress) * 100.0f / static_cast<float>(goal) : 0);
    }
}

// --- the gain arriving ---------------------------------------------------------------------------

void ItemQuestIcon::playGain() {
    if (!gainText_) return;
    setLocalizedText(gainText_, "+" + std::to_string(shownGain_));
    // The move is relative and the fade ends at zero opacity, so the callback at the end restores
    // both. Without it the next gain would start 50 units higher and invisible.
    const eng::Vec2 home = gainText_->getPosition();
    gainText_->runAction(eng::Sequence::create(
        eng::DelayTime::create(kGainDelay), eng::Show::create(),
        eng::Spawn::create(
            eng::EaseCubicActionOut::create(eng::MoveBy::create(kGainSeconds, eng::Vec2(0, kGainRise))),
            eng::FadeOut::create(kGainSeconds)),
        eng::Hide::create(), eng::CallFunc::create([this, home] {
            gainText_->setPosition(home);
            gainText_->setOpacity(255);
        })));
}

void ItemQuestIcon::flyBubbles() {
    if (!place_) return;
    const std::string frame = bubbleFrame();
    for (int i = 0; i < kFlyingBubbles; ++i) {
        eng::Sprite* bubble = eng::Sprite::createWithSpriteFrameName(frame);
        if (!bubble) continue;
        bubble->setPosition(kBubbleStart);
        // Gives a fading trail: the first bubble has opacity 255, the second 229, the tenth 25.
        bubble->setOpacity(static_cast<uint8_t>((kFlyingBubbles - i) * 25.5));
        bubble->setVisible(false);
        place_->addChild(bubble, 5);
        bubble->runAction(eng::Sequence::create(
            eng::DelayTime::create(i * kBubbleInterval), eng::Show::create(),
            eng::JumpTo::create(kBubbleJumpSeconds, eng::Vec2::ZERO, kBubbleJumpHeight, 1),
            eng::CallFunc::create([this, i] { onBubbleArrived(i); }), eng::RemoveSelf::create()));
    }
}

void ItemQuestIcon::addEffect(int layoutEntry, int lastFrame, float removeAfter) {
    const std::string file = getNameTableEntry(layoutEntry);
    eng::Node* effect = eng::LayoutLoader::createNode(file);
    if (!effect) return;
    place_->addChild(effect, 6);
    if (eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(file)) {
        effect->runAction(timeline);
        timeline->gotoFrameAndPlay(0, lastFrame, false);
    }
    // Runs beside the timeline and removes the effect after a fixed time, whether or not an
    // animation was found.
    effect->runAction(eng::Sequence::create(eng::DelayTime::create(removeAfter), eng::RemoveSelf::create()));
}

void ItemQuestIcon::onBubbleArrived(int i) {
    playSoundEffect(kArrivalSound);
    addEffect(kEntryArrival, 12, 0.2f);
    // The first nine arrivals just play their sound and effect; the tenth goes on to open the tip.
    if (i != kFlyingBubbles - 1) return;
    addEffect(kEntryLastArrival, 26, 26.0f / 60.0f);
    // Opens the tip without showTip, whose timer would close it after 3 s even if the count-up
    // takes longer. endCountUp does the closing instead.
    if (timeline_) timeline_->gotoFrameAndPlay(0, kTipOpenEnd, false);
    tipOpen_ = true;
    // From here refresh leaves the window alone, including during the short wait before countUp
    // first runs.
    counting_ = true;
    popupShown_ = false;
    runDelayed(this, eng::CallFunc::create([this] { countUp(); }), kCountUpAfterTip);
}

// --- the count-up --------------------------------------------------------------------------------

void ItemQuestIcon::countUp() {
    // Display only: the gain was stored when it was decided (commitGain).
    counting_ = true;
    if (shownIndex_ >= shown_.size()) {
        endCountUp();
        return;
    }
    // This reference points into shown_, which endCountUp empties, so both later calls to
    // endCountUp are followed at once by a return.
    const ShownQuest& quest = shown_[shownIndex_];
    if (!quest.carried && shownProgress_ < quest.to) {
        // The same step size as in decideCountStep: goal 300 moves by 3 every 0.02 s. The min
        // stops at the recorded end, so a quest that ends at 50 goes from 48 to 50 and not to 51.
        int step = quest.goal < 100 ? 1 : quest.goal / 100;
        if (shownProgress_ + step > quest.goal) step = 1;
        shownProgress_ = std::min(shownProgress_ + step, quest.to);
        showProgress(shownProgress_, quest.goal);
        runDelayed(this, eng::CallFunc::create([this] { countUp(); }), kStepSeconds);
        return;
    }
    // Draws the end value for carried quests too, which skip the stepping above.
    showProgress(quest.to, quest.goal);
    ++shownIndex_;
    // Loads the next record's start now, for the redraw further down and for the next call.
    if (shownIndex_ < shown_.size()) shownProgress_ = shown_[shownIndex_].from;
    // An unfinished quest has used up the gain, so its record is the last one.
    if (!quest.finished) {
        endCountUp();
        return;
    }
    addRewardToPopup(quest.item, quest.amount);
    // A carried quest adds its reward without opening the popup; the rewards gather there until a
    // quest finishes by stepping.
    if (!quest.carried) {
        if (auto* popup = dynamic_cast<LayerQuestReward*>(
                home_ ? home_->getChildByName(getNameTableEntry(kPopupNameEntry)) : nullptr)) {
            popup->show();
            popupShown_ = true;
        }
    }
    if (shownIndex_ >= shown_.size()) {
        endCountUp();
        return;
    }
    showProgress(shownProgress_, shown_[shownIndex_].goal);
    runDelayed(this, eng::CallFunc::create([this] { countUp(); }),
               quest.carried ? kCarrySeconds : kStepSeconds);
}

void ItemQuestIcon::addRewardToPopup(int item, int amount) {
    // The reward was stored with the gain, with the quest that follows; the popup only shows it.
    if (!home_) return;
    const std::string name = getNameTableEntry(kPopupNameEntry);
    auto* popup = dynamic_cast<LayerQuestReward*>(home_->getChildByName(name));
    // Reuses the popup already on the scene, so rewards in a row share one. A closing popup is
    // about to go and gets a replacement.
    if (!popup || popup->isClosing()) {
        popup = LayerQuestReward::create();
        if (!popup) return;
        home_->addChild(popup, 1, name);
    }
    // The reward starts from the tip's preview, or from a fixed point when the layout has none.
    const eng::Vec2 at = preview_ ? preview_->convertToWorldSpace(eng::Vec2::ZERO) : eng::Vec2(360, 640);
    popup->addRewardItem(item, amount, at);
}

void ItemQuestIcon::endCountUp() {
    // Both the flag and the records must be cleared before refresh, which then may replace a stale
    // window and draws the stored progress again.
    counting_ = false;
    clearShownGain();
    refresh();
    runDelayed(this, eng::CallFunc::create([this] { hideTip(); }), kTipAfterCountUp);
    auto* popup = dynamic_cast<LayerQuestReward*>(
        home_ ? home_->getChildByName(getNameTableEntry(kPopupNameEntry)) : nullptr);
    if (popup && popup->hasRewards() && !popup->isShown()) {
        // Rewards batched for a quest whose follower was then cut short still show.
        popup->show();
        popupShown_ = true;
        return;
    }
    // When the popup was shown, willReward stays set, so isRewardPending still answers true after
    // the count-up.
    if (popupShown_ || !willReward) return;
    // The count-up ended without a reward to show (its quest's window ran out, say): nothing is
    // pending, and the entry chain that waited for the popup goes on.
    willReward = false;
    eng::NotificationCenter::getInstance()->postNotification(SceneHome::kCheckShowLayer);
}

// --- the tip -------------------------------------------------------------------------------------

void ItemQuestIcon::onButton() {
    playSoundEffect(kSoundButton);
    if (tipOpen_) {
        // Drops the pending automatic close, since the tap closes the tip now.
        unschedule(kTipKey);
        if (timeline_) timeline_->gotoFrameAndPlay(kTipCloseStart, kTipCloseEnd, false);
        tipOpen_ = false;
    } else {
        showTip();
    }
}

void ItemQuestIcon::showTip() {
    if (timeline_) timeline_->gotoFrameAndPlay(0, kTipOpenEnd, false);
    tipOpen_ = true;
    // Calling this while the tip is open restarts the 3 s instead of leaving an earlier timer to
    // close it too soon.
    unschedule(kTipKey);
    scheduleOnce([this](float) { hideTip(); }, kTipSeconds, kTipKey);
}

void ItemQuestIcon::hideTip() {
    // The delayed call from endCountUp may come after a tap has closed the tip; the closing frames
    // must not play a second time.
    if (!tipOpen_) return;
    unschedule(kTipKey);
    if (timeline_) timeline_->gotoFrameAndPlay(kTipCloseStart, kTipCloseEnd, false);
    tipOpen_ = false;
}

}  // namespace qb
