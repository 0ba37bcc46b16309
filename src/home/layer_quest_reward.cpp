/*
 * Collects quest rewards as icons, slides them into place and sends them flying across the home
 * scene when the popup closes. addRewardItem() fills three parallel vectors while the popup is
 * hidden, and show() then reveals it and moves the icons to the spots rewardPlaces() works out.
 * The close button starts the flights, closes the popup and, after a delay, clears
 * ItemQuestIcon::willReward and posts SceneHome::kCheckShowLayer. The vectors must stay the same
 * length, because flyRewards() reads all three by one index.
 */
#include "home/layer_quest_reward.h"

#include <algorithm>

#include "core/common_helpers.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/runtime/notification_center.h"
#include "formats/name_table.h"
#include "home/item_quest_icon.h"
#include "home/scene_home.h"

namespace qb {

namespace {
constexpr int kEntryTitle = 60, kEntryPictureTitle = 1090, kEntryInfo = 1708, kEntryButton = 35;
constexpr int kTextTitle = 20, kTextInfo = 21;
constexpr int kShowEndFrame = 50;
constexpr float kPlaceSeconds = 1.0f;
constexpr float kChainAfterClose = 1.0f;
constexpr float kFlyScale = 0.6f;
constexpr int kPerRow = 3;
constexpr float kRowSpacing = 150;
const eng::Vec2 kCoinsFrom(360, 640);
constexpr const char* kPlaceSound = "yk_ope_in_place";

// The x places of a row of one, two or three.
std::vector<float> rowXs(int n) {
    switch (n) {
        case 1:
            return {360};
        case 2:
            return {260, 460};
        default:
            return {210, 360, 510};
    }
}
}  // namespace

std::vector<eng::Vec2> LayerQuestReward::rewardPlaces(int count, bool tall) {
    std::vector<eng::Vec2> places;
    if (count <= 0) return places;
    // The centre line of the whole block. With several rows the first one starts above it by half
    // the block's height, so five rewards on a normal screen stand at y 683 and 533.
    const float y = tall ? 688.0f : 608.0f;
    // More than three would run off the screen in one row (or stack onto one another): rows of at
    // most three, the longer rows first.
    const int rows = (count + kPerRow - 1) / kPerRow;
    const float top = y + kRowSpacing * static_cast<float>(rows - 1) / 2;
    int left = count;
    for (int r = 0; r < rows; ++r) {
        // Divides what is left by the rows still to fill, rounding up, which keeps the result
        // between one and three. Five rewards give 3 and 2, four give 2 and 2, seven give 3, 2 and
        // 2.
        const int inRow = (left + (rows - r) - 1) / (rows - r);
        for (float x : rowXs(inRow)) places.emplace_back(x, top - kRowSpacing * static_cast<float>(r));
        left -= inRow;
    }
    return places;
}

LayerQuestReward* LayerQuestReward::create() { return eng::createAndInit<LayerQuestReward>(); }

bool LayerQuestReward::init() {
    if (!PopupLayer::init()) return false;
    if (!initPopup(getNameTableEntry(kLayoutEntry), kDimOpacityDefault)) return false;
    eng::Node* frame = childByEntry(getRootNode(), kEntryFrame);
    eng::Node* title = childByEntry(frame, kEntryTitle);
    eng::Node* pictureTitle = childByEntry(frame, kEntryPictureTitle);
    // English has a picture title; every other language writes it.
    const bool picture = getLanguageIndex() == 0 && pictureTitle;
    showNode(pictureTitle, picture);
    if (title) {
        setLocalizedText(title, kTextTitle);
        title->setVisible(!picture);
    }
    if (eng::Node* info = childByEntry(frame, kEntryInfo)) setLocalizedText(info, kTextInfo, 2);
    if (eng::Node* button = childByEntry(frame, kEntryButton)) {
        button->setTag(kTagClose);
        bindButton(button);
    }
    // Stays hidden until show(), so rewards can be added beforehand.
    setVisible(false);
    return true;
}

void LayerQuestReward::addRewardItem(int item, int amount, eng::Vec2 worldPosition) {
    eng::Node* icon = Inventory::createGlowingItemIcon(item, amount, 5, true);
    // An empty node takes the slot when no icon could be made. The later code then needs no null
    // checks and the three vectors keep their common index.
    if (!icon) icon = eng::Node::create();
    icon->setScale(kIconScale);
    // The position arrives in world coordinates but the icon becomes this popup's child, so it is
    // converted to the popup's own space.
    icon->setPosition(convertToNodeSpace(worldPosition));
    addChild(icon, 1, "item");
    nodes_.push_back(icon);
    items_.push_back(item);
    amounts_.push_back(amount);
}

void LayerQuestReward::show() {
    shown_ = true;
    setVisible(true);
    if (eng::ActionTimeline* timeline = getTimeline()) timeline->gotoFrameAndPlay(0, kShowEndFrame, false);
    const std::vector<eng::Vec2> places = rewardPlaces(static_cast<int>(nodes_.size()), isTallScreen());
    for (size_t i = 0; i < nodes_.size(); ++i) {
        // Clears what the icon is still running, so that no earlier action competes with the move
        // and the scaling.
        nodes_[i]->stopAllActions();
        nodes_[i]->runAction(
            eng::Sequence::create(eng::Spawn::create(eng::MoveTo::create(kPlaceSeconds, places[i]),
                                                     eng::ScaleTo::create(kPlaceSeconds, kPlacedScale)),
                                  eng::CallFunc::create([] { playSoundEffect(kPlaceSound); })));
    }
}

void LayerQuestReward::onButton(int tag) {
    // A second tap during the closing animation is ignored; otherwise the rewards would fly twice
    // and the notification would be posted twice.
    if (tag != kTagClose || isClosing()) return;
    // Runs before close(), while the icons are still in place under the popup and their world
    // positions can be read.
    flyRewards();
    close();
    const auto goOn = [] {
        // Cleared before the notification goes out, so that an observer reacting to it already
        // reads false.
        ItemQuestIcon::willReward = false;
        eng::NotificationCenter::getInstance()->postNotification(SceneHome::kCheckShowLayer);
    };
    // The chain goes on a moment after the popup has gone; the home scene outlives the popup.
    if (SceneHome* home = SceneHome::instance) {
        runDelayed(home, eng::CallFunc::create(goOn), kChainAfterClose);
    } else {
        goOn();
    }
}

void LayerQuestReward::flyRewards() {
    SceneHome* home = SceneHome::instance;
    if (!home) return;
    // The store holds the rewards already: the flights only show them arriving.
    const eng::Vec2 to = SceneHome::coinsFlyTarget();
    int coins = 0;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        // Coin rewards are summed into one flight: rewards of 100 and 250 coins give a single
        // flight of 350 from a fixed point. Their icons are not hidden here, unlike those of the
        // other items.
        if (items_[i] == kItemCoins) {
            coins += amounts_[i];
            continue;
        }
        const eng::Vec2 from = home->convertToNodeSpace(nodes_[i]->convertToWorldSpace(eng::Vec2::ZERO));
        nodes_[i]->setVisible(false);
        Inventory::playItemFlyDisplay(items_[i], home, from, to, amounts_[i], kFlyScale);
        playSoundEffect(kPlaceSound);
    }
    if (coins > 0) ItemCoins::playCoinsFlyDisplay(home, kCoinsFrom, to, coins);
}

}  // namespace qb
