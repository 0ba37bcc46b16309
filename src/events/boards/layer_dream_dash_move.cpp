/*
 * Runs a dream dash throw from the tap on the button to the prize. throwDice spends a die and
 * calls settleThrow, which decides and stores the whole outcome before anything moves. step then
 * walks the token square by square and sends off a coin per square, and land shows the prize of
 * the last square. coinArrived counts the coins in, and the last one frees the board and checks
 * for a reached tier. busy_ blocks new throws in between, and pendingCoins_ must count exactly the
 * coins still to arrive, or the board would free itself too early or never.
 */
#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/common_helpers.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/sound.h"
#include "core/sprite_helpers.h"
#include "core/ui_conventions.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/skeleton/skeleton_animation.h"
#include "events/boards/dream_dash_art.h"
#include "events/boards/layer_dream_dash.h"
#include "home/layer_chest_reward_1.h"
#include "home/layer_chest_reward_3.h"
#include "home/scene_home.h"

namespace qb {

namespace {

constexpr float kJumpSeconds = 0.2f;
constexpr float kJumpHeight = 30;
constexpr float kMoveAfterThrow = 1.5f;
constexpr float kCoinRise = 0.4f;
constexpr float kCoinFly = 0.6f;
// Subtracted from the square's point, so the token stands 46 below it.
constexpr int kPawnLift = 46;
constexpr int kFreeGiftCode = 28;
constexpr int kGiftBoxCode = 27;
constexpr int kFreeGiftEntry = 290;
const eng::Vec2 kItemTarget(50, 1230);
const eng::Vec2 kDiceTarget(600, 170);
const eng::Vec2 kBonusTarget(552, 1212.59f);
// None of these 14 squares appears in a row of kSlotSquares, so a free gift never covers a slot
// item.
constexpr int kFreeGiftSquares[] = {3, 5, 7, 8, 10, 11, 13, 15, 16, 18, 20, 21, 23, 28};
constexpr float kRewardZ = 15;
constexpr const char* kTierRewardName = "DreamDashTierReward";

// The reward popups stand on the home scene, above the board; without one (a test scene) on the
// board's parent.
eng::Node* rewardParent(eng::Node* board) {
    if (SceneHome::instance) return SceneHome::instance;
    return board->getParent() ? board->getParent() : board;
}

}  // namespace

void LayerDreamDash::throwDice() {
    if (busy_) return;
    // The button shows only with a die; a stale tap with none does nothing.
    if (!spendDie()) {
        showThrowOrPanel();
        return;
    }
    // Counted only after a die was really spent, so taps without dice do not use up the guide.
    setStoredInt("showDiceGuideTimes", getStoredInt("showDiceGuideTimes", 0) + 1);
    setStoredBool("showDreamDashGuide", true);
    playSoundEffect("yk_dis_russia");
    showNode(hand_, false);
    if (throwHint_) {
        throwHint_->stopAllActions();
        throwHint_->setVisible(false);
    }
    refreshDice();
    bool first = false;
    const auto [a, b] = rollDice(&first);
    firstThrow_ = first;
    steps_ = a + b;
    // One coin flies per step; a coin pile adds one more in land.
    pendingCoins_ = steps_;
    // Must be read before settleThrow, which stores the final square. square_ keeps the start and
    // follows the token step by step.
    square_ = square();
    settleThrow();
    // Lets the dice fade about two jumps before the token arrives. For a total of 6, k is 4 and
    // the fade starts after 1.5 + 0.8 = 2.3 seconds, while the token lands at 1.5 + 1.2 = 2.7.
    const int k = steps_ >= 4 ? steps_ - 2 : 1;
    for (int i = 0; i < 2; ++i) {
        eng::SkeletonAnimation* die = dice_[i];
        if (!die) continue;
        const int value = i == 0 ? a : b;
        // A fade left from the last throw would hide the die again, and a finished one has left it
        // transparent, so actions and opacity are both reset.
        die->stopAllActions();
        die->setVisible(false);
        die->setOpacity(255);
        die->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.04 * i), eng::CallFunc::create([die, value] {
                die->setVisible(true);
                die->setAnimation(0, "dice_throw" + std::to_string(value), false);
            }),
            eng::DelayTime::create(1.5 + 0.2 * k), eng::FadeOut::create(0.8), eng::Hide::create()));
    }
    busy_ = true;
    showNode(throwButton_, true);
    showNode(outOfDice_, false);
    runAction(eng::Sequence::create(eng::DelayTime::create(kMoveAfterThrow),
                                    eng::CallFunc::create([this] { step(); })));
}

// Writes the end square, coins and prizes to the store at once. Leaving the board during the
// animation therefore loses nothing, and the later steps must not pay again.
void LayerDreamDash::settleThrow() {
    int at = square_;
    int landing = at;
    stepCoins_.clear();
    for (int i = 0; i < steps_; ++i) {
        // Taken before squareAfter, so landing is the square left plus one even where squareAfter
        // leads back to the start. Items are looked up by this number.
        landing = at + 1;
        at = squareAfter(at, 1);
        // Each step gives 11 to 19 coins, so a throw of 6 brings between 66 and 114.
        stepCoins_.push_back(static_cast<int>(lrand48() % 9) + 11);
    }
    int meter = 0;
    for (int coins : stepCoins_) meter += coins;
    setSquare(at);
    landingPrize_ = {-1, 0};
    // The gift counts only while it is placed and active, and this is decided here. A gift that
    // land places after this throw cannot be won by it.
    landsOnFreeGift_ = giftSlot_ >= 0 && giftActive_ && landing == getStoredInt("timeGiftPos", 0);
    int slot = -1;
    for (size_t j = 0; j < slots_.size(); ++j) {
        if (slots_[j].first == landing && landing != 0) slot = static_cast<int>(j);
    }
    const int code = itemAtLanding(slots_, landing);
    if (landsOnFreeGift_) {
        // The free gift's square is not an item square: it is checked on its own.
        setStoredBool("getGiftTime", true);
        // The prize is credited by the draw and kept in landingPrize_ only for land to show.
        landingPrize_ = drawFreeGiftReward();
    } else if (code >= 0 && slot >= 0) {
        switch (code) {
            case kItemDashDice:
                addDice(1);
                break;
            case kItemNoEffect:
                addBonus(iconAmount(code));
                break;
            case 25:
            case 26:
                // Piles go into the meter, unlike the coins of the cases below, which go to the
                // player's own balance.
                meter += iconAmount(code);
                break;
            case kItemCoins:
            case 24:
                ItemCoins::addCoins(iconAmount(code));
                break;
            case kGiftBoxCode:
                landingPrize_ = drawGiftBoxReward();
                break;
            default:
                Inventory::addItem(code, 1);
                break;
        }
    }
    addMeterCoins(meter);
    // The meter already holds these coins in the store while they are still flying on screen. With
    // 90 from the steps and a pile of 200 it starts at 290, and coinArrived takes off each value.
    coinsInFlight_ = meter;
}

void LayerDreamDash::step() {
    if (steps_ <= 0) {
        land();
        return;
    }
    --steps_;
    // Counts upwards while steps_ counts down: with 6 coins the first step has 5 left and reads
    // entry 0, the last has 0 left and reads entry 5. With an empty list the unsigned result wraps
    // to a huge number, and the check below gives 0 coins.
    const size_t index = stepCoins_.size() - 1 - static_cast<size_t>(steps_);
    const int coins = index < stepCoins_.size() ? stepCoins_[index] : 0;
    landing_ = square_ + 1;
    square_ = squareAfter(square_, 1);
    // Ends the idle bobbing from land. JumpTo aims at a fixed point, so an offset left by the
    // bobbing does not add up.
    token_->stopAllActions();
    const eng::Vec2 to = onBoard(tokenPoint(square_)) - eng::Vec2(0, kPawnLift);
    token_->runAction(eng::Sequence::create(eng::JumpTo::create(kJumpSeconds, to, kJumpHeight, 1),
                                            eng::CallFunc::create([this, coins] {
                                                // The coin starts before the next step, so several
                                                // are in the air at once. After the last jump, step
                                                // calls land in the same callback, a full second
                                                // before that coin arrives.
                                                flyStepCoin(coins, token_->getPosition() + eng::Vec2(0, 60));
                                                step();
                                            })));
}

void LayerDreamDash::flyStepCoin(int value, eng::Vec2 from) {
    playSoundEffect("yk_sha_fridge");
    auto* coin = eng::Sprite::createWithSpriteFrame(
        dashStyledFrame("dream_dash/step_coin.png", eng::Size(44, 44), "icon", "#ffc107", "", "coin"));
    coin->setPosition(from);
    board_->addChild(coin, 40);
    addDashLabel(coin, "+" + std::to_string(value), 22, eng::Vec2(22, -10));
    // The coin is a child of the board, so the meter's position is turned into the board's
    // coordinates.
    const eng::Vec2 meter = meterNode_->getPosition() - board_->getPosition();
    coin->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveBy::create(kCoinRise, eng::Vec2(0, 100)),
                           eng::ScaleTo::create(kCoinRise, 0.6f)),
        eng::MoveTo::create(kCoinFly, meter), eng::CallFunc::create([this, value] { coinArrived(value); }),
        eng::RemoveSelf::create()));
}

void LayerDreamDash::coinArrived(int value) {
    coinsInFlight_ = std::max(0, coinsInFlight_ - value);
    refreshMeter(true);
    // Only the last coin goes on from here. Until then busy_ stays set, even though the token may
    // already have landed.
    if (--pendingCoins_ > 0) return;
    busy_ = false;
    const int tier = tierReached();
    // Without a tier the throw button or its panel comes back, and with no dice left the shop
    // opens by itself shortly after.
    if (tier == 0) {
        showThrowOrPanel();
        if (getDice() < 1)
            runAction(eng::Sequence::create(eng::DelayTime::create(0.4),
                                            eng::CallFunc::create([this] { openShop(); })));
        return;
    }
    reachTier(tier);
}

void LayerDreamDash::land() {
    token_->stopAllActions();
    token_->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(0.33, eng::Vec2(0, 10)), eng::MoveBy::create(0.33, eng::Vec2(0, -10)))));
    const int code = itemAtLanding(slots_, landing_);
    refreshThrowHint();
    // The last step coin needs 0.4 + 0.6 = 1.0 second to the meter, so the sparkle meets it there.
    runAction(eng::Sequence::create(eng::DelayTime::create(1.0),
                                    eng::CallFunc::create([this] { sparkleMeter(); })));
    // Opens the gift window only with the full time left and showGiftTime not yet set. The square
    // is stored first because placeFreeGift reads it from the store.
    if (!getStoredBool("showGiftTime", false) && getGiftTimeLeft() == kGiftWindow) {
        setStoredBool("showGiftTime", true);
        setStoredBool("getGiftTime", false);
        // The 14 must stay equal to the number of entries in kFreeGiftSquares.
        setStoredInt("timeGiftPos", kFreeGiftSquares[lrand48() % 14]);
        placeFreeGift();
    }
    int slot = -1;
    for (size_t j = 0; j < slots_.size(); ++j) {
        if (slots_[j].first == landing_ && landing_ != 0) slot = static_cast<int>(j);
    }
    if (landsOnFreeGift_) {
        landsOnFreeGift_ = false;
        playSoundEffect("yk_edi_lift");
        showFreeGift(landingPrize_);
        return;
    }
    // A square without an item has nothing to show; the coins still in the air finish the throw
    // through coinArrived.
    if (code < 0 || slot < 0) return;
    playSoundEffect("yk_edi_lift");
    // slotIcons_ is read with the index found in slots_, so both lists must keep the same order.
    eng::Node* icon = slotIcons_[slot];
    const eng::Vec2 from = board_->getPosition() + icon->getPosition();
    eng::Node* flights = rewardParent(this);
    // Every prize was written at the throw; the flights only show it arriving.
    switch (code) {
        case kItemDashDice:
            Inventory::playItemFlyDisplay(code, this, from, kDiceTarget, 1, 0.6f);
            break;
        case kItemNoEffect:
            Inventory::playItemFlyDisplay(code, this, from, kBonusTarget, iconAmount(code), 0.6f);
            // The pot was credited in settleThrow; its number changes only after a second, to
            // follow the flying icon.
            runAction(eng::Sequence::create(eng::DelayTime::create(1.0),
                                            eng::CallFunc::create([this] { refreshBonus(true); })));
            break;
        case 25:
        case 26: {
            playSoundEffect("yk_ope_in_place");
            // Must happen before the last step coin arrives, or that coin could free the board too
            // early. A throw of 6 that ends on a pile waits for 7 coins.
            ++pendingCoins_;
            busy_ = true;
            const int value = iconAmount(code);
            auto* pile = eng::Sprite::createWithSpriteFrame(dashStyledFrame(
                "dream_dash/coin_pile.png", eng::Size(70, 70), "icon", "#ffb300", "", "coin"));
            pile->setPosition(icon->getPosition());
            board_->addChild(pile, 40);
            addDashLabel(pile, "+" + std::to_string(value), 26, eng::Vec2(35, -12));
            const eng::Vec2 meter = meterNode_->getPosition() - board_->getPosition();
            pile->runAction(eng::Sequence::create(eng::MoveBy::create(0.3, eng::Vec2(0, 120)),
                                                  eng::MoveTo::create(0.6, meter),
                                                  eng::CallFunc::create([this, value] {
                                                      coinArrived(value);
                                                      sparkleMeter();
                                                      // The first throw of all time ends on this pile: the
                                                      // board explains itself.
                                                      if (firstThrow_) {
                                                          firstThrow_ = false;
                                                          showFirstThrowHint();
                                                      }
                                                  }),
                                                  eng::RemoveSelf::create()));
            break;
        }
        case kItemCoins:
        case 24:
            ItemCoins::playCoinsFlyDisplay(this, from, kItemTarget, iconAmount(code));
            break;
        case kGiftBoxCode: {
            playSoundEffect("yk_pol_classical");
            const auto [item, amount] = landingPrize_;
            if (auto* popup = LayerChestReward1::create()) {
                popup->addStoredRewardItem(item, amount);
                flights->addChild(popup, kRewardZ);
            }
            if (item == kItemNoEffect) refreshBonus(true);
            break;
        }
        default:
            Inventory::playItemFlyDisplay(code, this, from, kItemTarget, 1, 0.6f);
            break;
    }
}

void LayerDreamDash::reachTier(int tier) {
    // Clears the window only when no gift is active, so a gift still on the board survives the
    // tier reward.
    if (!giftActive_) clearGiftWindow();
    if (tier < 3) {
        showTierReward();
    } else {
        showCompletion();
    }
}

void LayerDreamDash::showTierReward() {
    playSoundEffect("yk_pol_classical");
    // Written when decided: the pot's 1500, the tier, the dice and the item; the popup only shows them.
    const std::vector<std::pair<int, int>> rewards = drawTierRewards();
    refreshBonus(true);
    auto* popup = LayerChestReward3::create();
    if (!popup) return;
    for (const auto& [item, amount] : rewards) popup->addStoredRewardItem(item, amount);
    eng::Node* parent = rewardParent(this);
    // The name is what the check below looks for: as long as the parent has a child of this name,
    // the reward is still open.
    parent->addChild(popup, kRewardZ, kTierRewardName);
    // Once the player has collected, the board's grove grows a stage.
    schedule(
        [this, parent](float) {
            if (parent->getChildByName(kTierRewardName)) return;
            unschedule("tier_reward_closed");
            playEntryEffect();
            // payTier has already counted this tier, so after the first one the decoration goes to
            // stage 2.
            showDecoration(paidTiers() + 1, true);
        },
        0.25f, "tier_reward_closed");
}

void LayerDreamDash::showCompletion() {
    playSoundEffect("yk_cup_imagine");
    // coinArrived has just cleared busy_, so it is set again to stop a throw while the board is
    // being completed.
    busy_ = true;
    // Paid and advanced in one step: a stop during the show finds the coins in hand and the next
    // board current, so nothing is lost or paid twice.
    const int prize = completeBoard();
    refreshBonus(false);
    refreshMeter(false);
    if (auto* popup = LayerChestReward1::create()) {
        popup->addStoredRewardItem(kItemCoins, prize);
        rewardParent(this)->addChild(popup, kRewardZ);
    }
    runAction(eng::Sequence::create(eng::DelayTime::create(LayerChestReward::kOpenSeconds + 2.8),
                                    eng::CallFunc::create([this] {
                                        busy_ = false;
                                        // The map is asked for before this board closes; the delay
                                        // first gives the coin popup time to open and be seen.
                                        SceneHome::showLayer(kLayerBoardSelect);
                                        closeBoard();
                                    })));
}

void LayerDreamDash::placeFreeGift() {
    // One past the last slot, which marks the gift as placed without pointing at any slot item.
    giftSlot_ = static_cast<int>(slots_.size());
    const int square = std::clamp(getStoredInt("timeGiftPos", 3), 1, kSquares - 1);
    if (!giftIcon_) {
        giftIcon_ = Inventory::createItemIcon(kFreeGiftCode, 1, 0, false);
        // An empty node stands in for a missing icon, so the code below can use giftIcon_ without
        // checking. Later windows move the same icon instead of making a new one.
        if (!giftIcon_) giftIcon_ = eng::Node::create();
        giftIcon_->setScale(0.5f);
        board_->addChild(giftIcon_, 6, "free_gift");
        giftText_ = addDashLabel(giftIcon_, "", 36, eng::Vec2(0, -70));
    }
    giftIcon_->setPosition(onBoard(itemPoint(square)) + eng::Vec2(0, 10));
    giftIcon_->setVisible(false);
    giftIcon_->runAction(eng::Sequence::create(eng::DelayTime::create(1.0), eng::CallFunc::create([this] {
                                                   // Decided after the one second delay from the time
                                                   // left then, so a window that has run out meanwhile
                                                   // leaves the gift hidden.
                                                   giftActive_ = getGiftTimeLeft() >= 0;
                                                   giftIcon_->setVisible(giftActive_);
                                                   refreshCountdown();
                                               })));
}

void LayerDreamDash::showFreeGift(const std::pair<int, int>& prize) {
    // Switched off first, so a later throw onto the same square cannot win the gift again.
    giftActive_ = false;
    showNode(giftIcon_, false);
    const auto [item, amount] = prize;
    if (auto* popup = LayerChestReward1::create()) {
        popup->addStoredRewardItem(item, amount);
        rewardParent(this)->addChild(popup, kRewardZ);
    }
    // The prize was credited in settleThrow; only the pot's number on the board still has to catch
    // up.
    if (item == kItemNoEffect) refreshBonus(true);
}

// Adds no dice itself: it refreshes the count from the store and shows the number it is given.
void LayerDreamDash::showFirstGift(int dice) {
    playSoundEffect("yk_pol_classical");
    refreshDice();
    if (auto* popup = LayerChestReward1::create()) {
        popup->addStoredRewardItem(kItemDashDice, dice);
        rewardParent(this)->addChild(popup, kRewardZ);
    }
}

}  // namespace qb
