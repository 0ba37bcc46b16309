/*
 * Keeps the coin balance in the store, flies coins across a screen and keeps a counter's text up
 * to date. Every change passes through addCoins, which writes the balance and then posts a
 * notification; each widget observes it and rereads the balance, so the code that changes coins
 * needs no link to the counters. A flight either pays its amount in shares as the coins land or
 * only shows coins already stored. The widget draws nothing itself: setRootBoard must bind it to a
 * layout before it has a counter to write to.
 */
#include "core/item_coins.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/fly_credit_node.h"
#include "core/inventory.h"
#include "core/sound.h"
#include "core/text_table.h"
#include "core/ui_conventions.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/runtime/notification_center.h"
#include "eng/ui/text.h"
#include "eng/ui/widget.h"
#include "formats/name_table.h"

namespace qb {

namespace {
// The key of the saved balance; under another name the player would read as a fresh install.
constexpr const char* kKeyCoins = "goldCount";
constexpr const char* kSoundFirstCoinLands = "yk_pol_space";
constexpr float kCoinFlySeconds = 1.5f;
constexpr int kCoinSpinEndFrame = 11;
}  // namespace

// --- balance -----------------------------------------------------------------------------------

int ItemCoins::count() { return getStoredInt(kKeyCoins, kFreshInstallCoins); }

// The single place that writes the balance. A change that went round it would leave the counters
// showing the old number.
void ItemCoins::addCoins(int n) {
    // Added in 64 bits so that a large sum is clamped to INT_MAX instead of wrapping below zero.
    const long long sum = static_cast<long long>(count()) + n;
    setStoredInt(kKeyCoins, static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX)));
    // Comes after the write, because refresh reads the stored balance and not a value passed
    // along.
    eng::NotificationCenter::getInstance()->postNotification(kCountChanged);
}

bool ItemCoins::spend(int price) {
    // An exact match pays and leaves 0. The test also matters because addCoins floors at 0:
    // without it, a price of 7000 would be met by a balance of 5000.
    if (count() >= price) {
        addCoins(-price);
        return true;
    }
    eng::NotificationCenter::getInstance()->postNotification(kShowCoinsStore);
    return false;
}

// --- fly-to effect -----------------------------------------------------------------------------

eng::Vec2 ItemCoins::getFlyControlPoint(eng::Vec2 from, eng::Vec2 to) {
    return Inventory::getFlyControlPoint(from, to);
}

namespace {

// The twelve coins' flight; with `credit` each landing coin pays its share (and the rest comes a
// moment after the last), without it the flight only shows coins already stored.
void flyCoins(eng::Node* parent, eng::Vec2 from, eng::Vec2 to, int amount, bool credit) {
    playSoundEffect(kSoundCoinsFly);
    const std::string coinFile = getNameTableEntry(ItemCoins::kFlyCoinLayoutEntry);
    // Whole coins only: 500 gives 41 to each of the 12 coins, 492 in all, and leaves 8 for the
    // helper below. An amount under 12 gives shares of 0 and goes wholly to the helper.
    const int share = amount / ItemCoins::kFlyingCoins;
    double largestDelay = 0;
    for (int i = 0; i < ItemCoins::kFlyingCoins; ++i) {
        const bool first = i == 0;
        FlyCreditNode* coin = FlyCreditNode::create([share, first, credit] {
            // Each landing posts its own change, so a bound counter climbs in steps during the
            // flight.
            if (credit) ItemCoins::addCoins(share);
            // Tied to the first coin, so that the sound comes once per flight, also when the
            // flight only shows coins.
            if (first) playSoundEffect(kSoundFirstCoinLands);
        });
        eng::Node* picture = eng::LayoutLoader::createNode(coinFile);
        coin->addChild(picture);
        if (eng::ActionTimeline* spin = eng::LayoutLoader::createTimeline(coinFile)) {
            // The spin runs on the picture and the flight on the node that holds it, so the two
            // animations do not touch the same node.
            picture->runAction(spin);
            spin->gotoFrameAndPlay(0, kCoinSpinEndFrame, true);
        }
        coin->setPosition(from);
        coin->setRotation(static_cast<float>(lrand48() % 360));
        // Hidden until its sequence starts. Show is the first step, ahead of the delay, so a coin
        // waiting its turn is already seen at `from`.
        coin->setVisible(false);
        parent->addChild(coin, ItemCoins::kFlyingCoinZOrder);

        // Coins start 0.04 s apart plus a random 0, 0.02 or 0.04 s. The first leaves by 0.04 s and
        // the last between 0.44 and 0.48 s, so the first coin never starts after another.
        const double delay = i * 0.04 + static_cast<double>(lrand48() % 3) * 0.02;
        // The delays are random, so the longest has to be noted here to time the remainder.
        largestDelay = std::max(largestDelay, delay);
        eng::BezierConfig path;
        path.controlPoint_1 = ItemCoins::getFlyControlPoint(from, to);
        path.controlPoint_2 = ItemCoins::getFlyControlPoint(from, to);
        path.endPosition = to;
        coin->runAction(eng::Sequence::create(
            eng::Show::create(), eng::DelayTime::create(delay), eng::BezierTo::create(kCoinFlySeconds, path),
            eng::CallFunc::create([coin] { coin->arrive(); }), eng::RemoveSelf::create()));
    }
    if (!credit) return;

    // What does not divide by 12 comes a moment after the last coin.
    const int rest = amount % ItemCoins::kFlyingCoins;
    // A node without a picture, used as a timer. Being a FlyCreditNode, it also pays the remainder
    // if the screen closes before its time comes.
    FlyCreditNode* helper = FlyCreditNode::create([rest] { ItemCoins::addCoins(rest); });
    parent->addChild(helper);
    // Longest delay, flight time and 0.1 s together: with a longest delay of 0.46 s the remainder
    // is paid at 2.06 s.
    helper->runAction(eng::Sequence::create(eng::DelayTime::create(largestDelay + 0.1 + kCoinFlySeconds),
                                            eng::CallFunc::create([helper] { helper->arrive(); }),
                                            eng::RemoveSelf::create()));
}

}  // namespace

void ItemCoins::playAddCoinsEffect(eng::Node* parent, eng::Vec2 from, eng::Vec2 to, int amount) {
    // With no parent to hold the coins, the whole amount is credited at once.
    if (!parent) {
        addCoins(amount);
        return;
    }
    flyCoins(parent, from, to, amount, true);
}

void ItemCoins::playCoinsFlyDisplay(eng::Node* parent, eng::Vec2 from, eng::Vec2 to, int amount) {
    // A missing parent just skips the show; the coins are already in the balance.
    if (parent) flyCoins(parent, from, to, amount, false);
}

// --- the widget --------------------------------------------------------------------------------

ItemCoins* ItemCoins::create() { return eng::createAndInit<ItemCoins>(); }

bool ItemCoins::init() {
    if (!eng::Node::init()) return false;
    // A destroyed Ref leaves every notification it observed, so the widget stops with its life.
    eng::NotificationCenter::getInstance()->addObserver(this, kCountChanged, [this] { refresh(); });
    return true;
}

void ItemCoins::setRootBoard(eng::Node* layoutNode, eng::Node* owner) {
    layoutNode_ = layoutNode;
    // A null layout skips the binding only; the widget is still added to its owner below.
    if (layoutNode) {
        if (eng::ActionTimeline* timeline =
                eng::LayoutLoader::createTimeline(getNameTableEntry(kCounterLayoutEntry))) {
            layoutNode->runAction(timeline);
            timeline->gotoFrameAndPause(0);
        }
        // No press effect: the counter only opens the store.
        if (auto* button = dynamic_cast<eng::ui::Widget*>(childByEntry(layoutNode, kEntryButton))) {
            button->setTouchEnabled(true);
            // The listener captures nothing, so it does not depend on this widget being alive when
            // the button is pressed.
            button->addTouchEventListener([](eng::Ref*, eng::ui::TouchEventType type) {
                if (type == eng::ui::TouchEventType::ENDED) {
                    eng::NotificationCenter::getInstance()->postNotification(kShowCoinsStore);
                }
            });
        }
    }
    // Invisible because the counter the player sees is the layout node; the widget only has to
    // exist in the owner's tree to go on observing.
    setVisible(false);
    if (owner) owner->addChild(this);
    // Notifications come only with changes, so without this call the counter would keep the
    // layout's own text until the next one.
    refresh();
}

void ItemCoins::refresh() {
    auto* text = dynamic_cast<eng::ui::Text*>(textChild(childByEntry(layoutNode_.get(), kEntryButton)));
    if (text) text->setString(TextTable::formatThousands(count()));
}

}  // namespace qb
