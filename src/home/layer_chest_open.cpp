/*
 * Plays the opening of a chest and the burst behind each revealed reward. init draws and stores
 * the rewards and hides the button; setKind adds the chest and an intro that brings the button
 * back; the first tap then runs open and the second collect, with opened_ and collected_ keeping
 * that order. Timed sequences tie the animations, sounds and reveals together. NodeRewardFly
 * stands apart: it loads a layout, scatters its pieces and removes itself.
 */
#include "home/layer_chest_open.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/common_helpers.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/skeleton/skeleton_animation.h"
#include "eng/ui/widget.h"
#include "formats/name_table.h"
#include "home/layer_chest_reward.h"
#include "home/scene_home.h"

namespace qb {

namespace {
constexpr int kTagButton = 1;
constexpr int kRevealStart = 30, kRevealEnd = 196;
constexpr int kCollectStart = 300, kCollectEnd = 320;
constexpr float kChestScale = 0.6f;
constexpr float kIconScale = 0.6f;
const eng::Vec2 kIconPlace(45, 80);
constexpr int kEntryBurstPieces = 82;
constexpr int kOpenActionTag = 183;
const char* const kChests[] = {"hon_beautiful/hon_hmn/chest_blue.skel",
                               "hon_beautiful/hon_mexico/chest_purple.skel"};
}  // namespace

LayerChestOpen* LayerChestOpen::create() { return eng::createAndInit<LayerChestOpen>(); }

// Coin amounts run from 1000 to 1450 in steps of 50. The middle reward is item 0 or 1 when the
// roll is 0 to 19, otherwise one of five consecutive ids from kItemUndo; its count is 1 either
// way.
std::array<std::pair<int, int>, 3> LayerChestOpen::drawRewards() {
    std::array<std::pair<int, int>, 3> r{};
    r[0] = {kItemCoins, 1000 + 50 * static_cast<int>(lrand48() % 10)};
    if (lrand48() % 100 < 20) {
        r[1] = {static_cast<int>(lrand48() % 2), 1};
    } else {
        r[1] = {kItemUndo + static_cast<int>(lrand48() % 5), 1};
    }
    r[2] = {kItemCoins, 1000 + 50 * static_cast<int>(lrand48() % 10)};
    return r;
}

bool LayerChestOpen::init() {
    if (!PopupLayer::init()) return false;
    initPopup(getNameTableEntry(kLayoutEntry), kDimOpacityDefault);
    eng::Node* frame = childByEntry(getRootNode(), kEntryFrame);
    button_ = childByEntry(frame, kEntryButton);
    bindButton(button_);
    // setKind has to follow create, because its intro is what shows the button again.
    showNode(button_, false);
    setLocalizedText(textChild(button_), kTextOpen);

    rewards_ = drawRewards();
    for (int n = 1; n <= 3; ++n) {
        eng::Node* holder = childByEntry(slot(n), kEntryIcon);
        const auto& [item, count] = rewards_[n - 1];
        if (eng::Node* icon = Inventory::createItemIcon(item, count, 1, false)) {
            icon->setPosition(kIconPlace);
            icon->setScale(kIconScale);
            if (holder) holder->addChild(icon);
        }
        showNode(slot(n), false);
    }
    // Stored now, with the emptied chest: the reveal and the flight only show them.
    int coins = 0;
    // Coins are summed and added in one call: draws of 1200 and 1450 give 2650.
    for (const auto& [item, count] : rewards_) {
        if (item == kItemCoins) {
            coins += count;
        } else {
            Inventory::grantReward(item, count);
        }
    }
    ItemCoins::addCoins(coins);
    return true;
}

eng::Node* LayerChestOpen::slot(int n) const {
    eng::Node* slots = findByEntries(getRootNode(), {kEntryFrame, kEntrySlots});
    return slots ? slots->getChildByName(getNameTableEntry(kEntrySlot) + std::to_string(n)) : nullptr;
}

// Works once: with a chest in place a later call returns, so the intro cannot start twice. A kind
// other than 1 gives the blue chest.
void LayerChestOpen::setKind(int kind) {
    eng::Node* holder = findByEntries(getRootNode(), {kEntryFrame, kEntryChest});
    if (!holder || chest_) return;
    const char* file = kChests[kind == 1 ? 1 : 0];
    chest_ = eng::SkeletonAnimation::createWithFile(file, atlasOf(file), kChestScale);
    holder->addChild(chest_);
    chest_->setAnimation(0, "init", false);
    // The "whereabouts" animation starts at 0.5 s, the button appears at 1.4 s and the idle loop
    // begins at about 1.77 s, so a tap can come before the intro is over.
    eng::Action* intro = eng::Sequence::create(
        eng::DelayTime::create(0.5f), eng::CallFunc::create([this] {
            playSoundEffect("yk_his_earth");
            chest_->setAnimation(0, "whereabouts", false);
        }),
        eng::DelayTime::create(0.9f), eng::CallFunc::create([this] { showNode(button_, true); }),
        eng::DelayTime::create(0.36667f),
        eng::CallFunc::create([this] { chest_->setAnimation(0, "standby", true); }));
    // The tag lets open stop the intro. Otherwise, after a tap at 1.5 s, "standby" would replace
    // the opening animation at 1.77 s.
    intro->setTag(kOpenActionTag);
    runAction(intro);
}

void LayerChestOpen::onButton(int tag) {
    if (tag != kTagButton) return;
    if (!opened_) {
        open();
    } else {
        collect();
    }
}

void LayerChestOpen::open() {
    opened_ = true;
    showNode(button_, false);
    stopActionByTag(kOpenActionTag);
    if (chest_) {
        chest_->setTimeScale(1.3f);
        chest_->setAnimation(0, "oppen1", false);
    }
    playSoundEffect("yk_int_interpreter");
    // These steps run beside the sequence below: bursts at 0.7, 1.57 and 2.4 s, each followed a
    // third of a second later by its reward, at 1.03, 1.9 and 2.73 s.
    eng::Node* steps = eng::Node::create();
    addChild(steps);
    steps->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.7f), eng::CallFunc::create([this] { burst(); }),
        eng::DelayTime::create(1.0f / 3), eng::CallFunc::create([this] { reveal(1); }),
        eng::DelayTime::create(0.53333f), eng::CallFunc::create([this] { burst(); }),
        eng::DelayTime::create(1.0f / 3), eng::CallFunc::create([this] { reveal(2); }),
        eng::DelayTime::create(0.5f), eng::CallFunc::create([this] { burst(); }),
        eng::DelayTime::create(1.0f / 3), eng::CallFunc::create([this] { reveal(3); })));
    // The chest plays at 1.3 times speed until 0.87 s, which covers about 1.13 s of animation,
    // then returns to normal speed for two starts of "oppen2". The button comes back with its
    // collect text at about 2.41 s.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.15385f), eng::CallFunc::create([this] {
                                        if (getTimeline())
                                            getTimeline()->gotoFrameAndPlay(kRevealStart, kRevealEnd, false);
                                    }),
                                    eng::DelayTime::create(0.71795f), eng::CallFunc::create([this] {
                                        if (!chest_) return;
                                        chest_->setTimeScale(1);
                                        chest_->setAnimation(0, "oppen2", false);
                                    }),
                                    eng::DelayTime::create(0.76667f), eng::CallFunc::create([this] {
                                        if (chest_) chest_->setAnimation(0, "oppen2", false);
                                    }),
                                    eng::DelayTime::create(0.76667f), eng::CallFunc::create([this] {
                                        setLocalizedText(textChild(button_), kTextCollect);
                                        showNode(button_, true);
                                        if (chest_) chest_->setAnimation(0, "box", true);
                                    })));
}

void LayerChestOpen::burst() {
    playSoundEffect("yk_iso_though");
    addRewardBurst(findByEntries(getRootNode(), {kEntryFrame, kEntryChest}), eng::Vec2::ZERO);
}

void LayerChestOpen::reveal(int n) {
    eng::Node* s = slot(n);
    if (!s) return;
    s->setVisible(true);
    // Both parts sum to zero, +2 -4 +2 in degrees and likewise in height, so the reward sways
    // around its place without drifting.
    s->runAction(eng::RepeatForever::create(
        eng::Spawn::create(eng::Sequence::create(eng::RotateBy::create(1, 2), eng::RotateBy::create(2, -4),
                                                 eng::RotateBy::create(1, 2)),
                           eng::Sequence::create(eng::MoveBy::create(0.8f, eng::Vec2(0, 2)),
                                                 eng::MoveBy::create(2, eng::Vec2(0, -4)),
                                                 eng::MoveBy::create(0.8f, eng::Vec2(0, 2))))));
    NodeRewardFly::create()->attachTo(kRoomBurstLayout, childByEntry(s, kEntryBurstAnchor));
}

void LayerChestOpen::collect() {
    // Stops a second tap during closing from starting another coin flight.
    if (collected_) return;
    collected_ = true;
    if (auto* button = dynamic_cast<eng::ui::Widget*>(button_)) button->setEnabled(false);
    int coins = 0;
    for (const auto& [item, count] : rewards_) coins += item == kItemCoins ? count : 0;
    // The flight is given the parent and not this closing popup, so both end points are converted
    // to the parent's space. The sum is for display; init has already added it.
    if (eng::Node* parent = getParent()) {
        const eng::Vec2 from(360, isTallScreen() ? 800 : 640);
        ItemCoins::playCoinsFlyDisplay(parent, parent->convertToNodeSpace(from),
                                       parent->convertToNodeSpace(SceneHome::coinsFlyTarget()), coins);
    }
    close(kCollectStart, kCollectEnd);
}

// --- the burst -----------------------------------------------------------------------------------

NodeRewardFly* NodeRewardFly::create() { return eng::createAndInit<NodeRewardFly>(); }

void NodeRewardFly::attachTo(const std::string& layoutFile, eng::Node* parent) {
    if (!parent) return;
    eng::Node* layout = eng::LayoutLoader::createNode(layoutFile);
    if (layout) addChild(layout);
    parent->addChild(this);
    eng::Node* pieces = childByEntry(layout, kEntryBurstPieces);

    // Defaults for a layout without usable custom text. A text such as "time*45*distance*80"
    // replaces two of them and leaves start at 30 and end at 0.
    std::map<std::string, float> values = {{"time", 1}, {"distance", 50}, {"start", 30}, {"end", 0}};
    const std::string custom = pieces ? pieces->getCustomProperty() : "";
    const std::vector<std::string> parts = splitString(custom, "*", false);
    if (custom.size() >= 3 && parts.size() >= 2) {
        // Reads name and value pairs. An unknown name is skipped, and so is a last name without a
        // value; a value that is no number becomes 0.
        for (size_t i = 0; i + 1 < parts.size(); i += 2) {
            if (values.count(parts[i])) values[parts[i]] = std::strtof(parts[i + 1].c_str(), nullptr);
        }
    }
    // time counts sixtieths of a second: 45 gives 0.75 s.
    const float base = values["time"] / 60.0f;
    if (pieces) {
        int farthest = 0;
        for (eng::Node* piece : pieces->getChildren()) {
            const int x = static_cast<int>(piece->getPositionX()),
                      y = static_cast<int>(piece->getPositionY());
            farthest = std::max(farthest, static_cast<int>(std::hypot(x, y)));
        }
        for (eng::Node* piece : pieces->getChildren()) {
            const int x = static_cast<int>(piece->getPositionX()),
                      y = static_cast<int>(piece->getPositionY());
            const int v = static_cast<int>(std::hypot(x, y));
            const double angle = std::atan2(y, x);
            // Integer division, so inner pieces get a bigger push in whole steps. With a farthest
            // of 100 and a distance of 50, a piece at 30 has ratio 3 and reach 150, one at 60 has
            // ratio 1 and reach 100. A piece at the middle gets 0 and stays there.
            const int ratio = v > 0 ? farthest / v : 0;
            const int reach = static_cast<int>(v + ratio * 0.8 * values["distance"]);
            const double r1 = lrand48() % 5, r2 = lrand48() % 5;
            // Each axis draws its own factor from 0.5 to 0.9, so pieces stop short of their reach
            // and can leave their original line.
            const eng::Vec2 target(static_cast<float>((0.5 + 0.1 * r1) * reach * std::cos(angle)),
                                   static_cast<float>((0.5 + 0.1 * r2) * reach * std::sin(angle)));
            // start and end are percentages, and start is halved: 30 gives a scale between 0.15
            // and 0.35.
            piece->setScale(values["start"] / 100 * 0.5f + 0.05f * static_cast<float>(lrand48() % 5));
            piece->setRotation(static_cast<float>(lrand48() % 360));
            piece->setOpacity(static_cast<uint8_t>(128 + lrand48() % 127));
            const float seconds = base + 0.05f * static_cast<float>(lrand48() % 6);
            const float endScale = values["end"] / 100 + 0.01f * static_cast<float>(lrand48() % 6);
            const float turn = 50.0f * static_cast<float>(lrand48() % 20) - 500;
            piece->runAction(eng::Sequence::create(
                eng::Spawn::create(eng::MoveTo::create(seconds, target),
                                   eng::ScaleTo::create(seconds, endScale),
                                   eng::RotateBy::create(seconds, turn),
                                   eng::EaseSineIn::create(eng::FadeTo::create(seconds, 0))),
                eng::RemoveSelf::create()));
        }
    }
    // Outlasts the slowest piece, which takes base + 0.25 s, so no fade is cut off. It also
    // removes the node when the layout has no pieces.
    runAction(eng::Sequence::create(eng::DelayTime::create(base + 0.3f), eng::RemoveSelf::create()));
}

}  // namespace qb
