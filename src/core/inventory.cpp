/*
 * Reads and changes the player's items, builds their icons and flies a reward's icon across a
 * screen. Counts and end times of unlimited use live in the store under a key made of a prefix and
 * the item id, while coins go to ItemCoins and event dice and balls to sinks that the events
 * register. Adding dispatches on the item id first, and what is left becomes a clamped change of
 * the stored count. The icon functions build on one another: item to layout entry, to icon, to
 * panel, to glowing panel. A flight carries such an icon and pays through a callback, so the
 * reward is added on landing and not at the call.
 */
#include "core/inventory.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "core/current_level.h"
#include "core/fly_credit_node.h"
#include "core/game_clock.h"
#include "core/item_coins.h"
#include "core/layer_lives.h"
#include "core/text_table.h"
#include "core/ui_conventions.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/runtime/notification_center.h"
#include "eng/ui/text.h"
#include "formats/name_table.h"

namespace qb {

namespace {

// Both prefixes are part of saved data: under any other spelling, values already stored would no
// longer be found and the defaults would come back.
constexpr const char* kKeyCountPrefix = "booster_count";
constexpr const char* kKeyUnlimitedEndPrefix = "unlimitied_booster_end_time";

// These are name-table entries, used to load a layout or to find a child inside one, so each has
// to agree with the table.
constexpr int kEntryFrame = 3;
constexpr int kEntryAmountLabel = 79;
constexpr int kEntryPictureFirst = 165;  // items 25 and 26 share one layout with two pictures
constexpr int kEntryPictureSecond = 288;
constexpr int kPanelLayoutEntry = 260;
constexpr int kGlowPanelLayoutEntry = 254;
constexpr int kEntryPanelSlot = 82;
constexpr int kEntryGlow = 258;
// A timeline frame, not a name-table entry like the numbers above.
constexpr int kPanelLoopEndFrame = 120;
constexpr float kGlowTurnSeconds = 10.0f;
constexpr float kFlySeconds = 1.0f;

// Both ends are included, so a range ending in kItemBooster4 covers item 6 itself.
bool inRange(int item, int first, int last) { return item >= first && item <= last; }

bool isOneOf(int item, std::initializer_list<int> items) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// Ids run from 0 to 37; kItemNone (-1) is not valid.
bool isValidItem(int item) { return inRange(item, 0, kGameItemCount - 1); }

// What a count reads as while nothing has been stored for the item. The first add starts from it:
// adding 1 to an untouched item 2 stores 4, not 1.
int defaultCount(int item) {
    if (item == kItemWildBall || item == kItemAddFiveMoves) return 2;
    if (inRange(item, kItemWinCoinsPerk, kItemBundle)) return 0;
    return 3;
}

std::string countKey(int item) { return kKeyCountPrefix + std::to_string(item); }
std::string unlimitedKey(int item) { return kKeyUnlimitedEndPrefix + std::to_string(item); }

// The boosters 3..6 run unlimited while their timed forms 7..10 do.
int unlimitedSource(int item) { return inRange(item, kItemBooster1, kItemBooster4) ? item + 4 : item; }

void post(const char* name) { eng::NotificationCenter::getInstance()->postNotification(name); }

// The cast gives null both for a null label and for a node that is not a Text, so callers can pass
// a lookup's result unchecked.
void setLabelText(eng::Node* label, const std::string& text) {
    if (auto* t = dynamic_cast<eng::ui::Text*>(label)) t->setString(text);
}

// One of five even steps: 0.3, 0.4, 0.5, 0.6 or 0.7.
double drawPushFactor() { return 0.3 + static_cast<double>(lrand48() % 5) * 0.1; }

// The items whose counts live with an event. The cases in getCount and addItem name the same
// three, so a new one has to be added in all three places.
bool isKeptElsewhere(int item) { return isOneOf(item, {kItemBoardDice, kItemDashDice, kItemJackpotBalls}); }

// The map is built on first use, so a sink can be registered at any moment, even during static
// initialisation.
std::map<int, Inventory::ItemSink>& itemSinks() {
    static std::map<int, Inventory::ItemSink> sinks;
    return sinks;
}

// An absent sink and a sink without a `count` function both read as 0. find is used rather than
// operator[], so that reading never creates an entry.
int sinkCount(int item) {
    const auto it = itemSinks().find(item);
    return it != itemSinks().end() && it->second.count ? it->second.count() : 0;
}

void sinkAdd(int item, int n) {
    const auto it = itemSinks().find(item);
    if (it != itemSinks().end() && it->second.add) it->second.add(n);
}

}  // namespace

// Other items are turned away because their counts never look at a sink, so registering one would
// have no effect.
void Inventory::setItemSink(int item, ItemSink sink) {
    if (!isKeptElsewhere(item)) return;
    // Only a sink with neither function unregisters. One with a single function is kept, and its
    // other half reads as 0 or drops what is added.
    if (!sink.count && !sink.add) {
        itemSinks().erase(item);
    } else {
        itemSinks()[item] = std::move(sink);
    }
}

// --- counts ------------------------------------------------------------------------------------

int Inventory::getCount(int item) {
    switch (item) {
        case kItemCoins:
            return ItemCoins::count();
        // Their adds go to the events, so their counts must come from there too, or they would
        // stay fixed at the default.
        case kItemBoardDice:
        case kItemDashDice:
        case kItemJackpotBalls:
            return sinkCount(item);
        default:
            return getStoredInt(countKey(item), defaultCount(item));
    }
}

// The special items leave through the switch or the range test below it; only plain counts reach
// the store write at the end.
void Inventory::addItem(int item, int n) {
    switch (item) {
        case kItemCoins:
            ItemCoins::addCoins(n);
            return;
        case kItemBoardDice:
        case kItemDashDice:
        case kItemJackpotBalls:
            sinkAdd(item, n);
            return;
        case kItemNoEffect:
            return;
        case kItemUnlimitedLives:
            LayerLives::addUnlimitedLivesTime(60 * n);
            return;
        case kItemLevelCoinsBonus:
            addUnlimitedTime(item, 60 * n);
            return;
        case kItemBundle:
            // The loop stops at 36, so the bundle (37) never adds itself and the recursion is one
            // level deep. Each perk takes the normal path and still posts its own notification.
            for (int perk = kItemWinCoinsPerk; perk <= kItemStarChestPerk; ++perk) addItem(perk, n);
            return;
        default:
            break;
    }
    // The amount is in minutes and the store works in seconds: 30 becomes 1800.
    if (inRange(item, kItemUnlimited1, kItemUnlimited4)) {
        addUnlimitedTime(item, 60 * n);
        return;
    }
    // Without this test an id outside 0..37 would create a stray key in the store.
    if (!isValidItem(item)) return;

    // The sum is taken in 64 bits, so it cannot wrap before it is clamped. A count of 3 with n =
    // -5 gives -2 and is stored as 0.
    const long long sum = static_cast<long long>(getCount(item)) + n;
    setStoredInt(countKey(item), static_cast<int>(std::clamp<long long>(sum, 0, INT32_MAX)));
    // Posted after the write, so an observer that reads the count gets the new value.
    if (item == kItemStarChestPerk) post(kStarChestChanged);
    if (item == kItemLevelChestPerk) post(kLevelChestChanged);
}

// A narrower door than addItem: an item that matches no branch is dropped without a sign to the
// caller, even where addItem would handle it, as with 16, 21 and 23.
void Inventory::grantReward(int item, int n) {
    if (inRange(item, kItemWildBall, kItemBooster4) || item == kItemRefillLives) {
        addItem(item, n);
    } else if (inRange(item, kItemUnlimited1, kItemUnlimited4) || item == kItemLevelCoinsBonus) {
        addUnlimitedTime(item, 60 * n);
    } else if (item == kItemCoins) {
        ItemCoins::addCoins(n);
    } else if (item == kItemBoardDice) {
        sinkAdd(item, n);
    }
}

// --- unlimited use -----------------------------------------------------------------------------

void Inventory::addUnlimitedTime(int item, int seconds) {
    const int now = getGameSeconds();
    const int end = getStoredInt(unlimitedKey(item), 0);
    // With a stored end of 1000 and 1800 seconds to add, a clock at 400 gives 2800, keeping the
    // time left. A clock at 1500 gives 3300, so the lapsed time is not taken off the new grant.
    setStoredInt(unlimitedKey(item), (now >= end ? now : end) + seconds);
}

bool Inventory::isUnlimitedActive(int item) {
    // Booster 4 is looked up under the key of item 8. The end second itself no longer counts as
    // active, which agrees with getUnlimitedSecondsLeft returning 0 then.
    return getGameSeconds() < getStoredInt(unlimitedKey(unlimitedSource(item)), 0);
}

int Inventory::getUnlimitedSecondsLeft(int item) {
    const int now = getGameSeconds();
    const int end = getStoredInt(unlimitedKey(unlimitedSource(item)), 0);
    return now < end ? end - now : 0;
}

// --- offers ------------------------------------------------------------------------------------

int Inventory::getPrice(int item) {
    // An item without a case gets 0, so the result alone does not tell an unpriced item from a
    // free one.
    switch (item) {
        case 3:
            return 2500;
        case 4:
            return 3000;
        case 5:
        case 6:
            return 4000;
        case kItemLevelBooster:
            return 15000;
        default:
            return 0;
    }
}

// Levels are not in the order of the ids: item 3 opens first, at 11, and item 6 last, at 18.
int Inventory::getUnlockLevel(int item) {
    switch (item) {
        case 0:
            return 12;
        case 1:
            return 15;
        case 2:
            return 13;
        case 3:
            return 11;
        case 4:
            return 12;
        case 5:
            return 15;
        case 6:
            return 18;
        case kItemLevelBooster:
            return 14;
        default:
            return 0;
    }
}

bool Inventory::isUnlocked(int item) {
    // getUnlockLevel gives 0 for items it does not know, which any level from 0 up would satisfy,
    // so they are refused here first.
    if (!inRange(item, kItemWildBall, kItemBooster4) && item != kItemLevelBooster) return false;
    return currentLevel() >= getUnlockLevel(item);
}

// --- icons -------------------------------------------------------------------------------------

int Inventory::getIconLayoutEntry(int item) {
    // Entries follow the ids in runs: 0..10 map to 264..274, 14..21 to 275..282 and, further down,
    // 27..37 to 289..299. Items 22 to 26 break the pattern and are listed singly; 11, 12 and 13
    // fall through to -1.
    if (inRange(item, 0, 10)) return 264 + item;
    if (inRange(item, 14, 21)) return 275 + (item - 14);
    switch (item) {
        case 22:
            return 284;
        case 23:
            return 283;
        case 24:
            return 285;
        case 25:
        case 26:
            return 286;
        default:
            break;
    }
    if (inRange(item, 27, 37)) return 262 + item;
    return -1;
}

// The form depends on the item: 2 of item 3 reads "X2", 30 of item 7 reads "30min" and 5 of item
// 33 reads "5%".
std::optional<std::string> Inventory::getAmountText(int item, int amount) {
    const std::string n = std::to_string(amount);
    if (inRange(item, 0, 6) || isOneOf(item, {15, 17, 19, 20, 21, 29, 30, 31})) return "X" + n;
    if (inRange(item, 7, 10) || item == 16 || item == 18) return n + "min";
    if (isOneOf(item, {14, 25, 26})) return TextTable::formatThousands(amount);
    if (item == kItemNoEffect) {
        char text[32];
        // Thousands and one further digit, cut off and not rounded: 2500 and 2590 both give
        // "+2,5k".
        std::snprintf(text, sizeof text, "+%d,%dk", amount / 1000, (amount % 1000) / 100);
        return std::string(text);
    }
    if (inRange(item, kItemWinCoinsPerk, kItemBundle)) return n + "%";
    return std::nullopt;
}

eng::Node* Inventory::createItemIcon(int item, int amount, int labelOffsetY, bool bitmapFont) {
    // Item -1 gives a node that can be added like any icon, whereas an unknown icon gives nullptr,
    // which callers must check.
    if (item == kItemNone) return eng::Node::create();
    const int entry = getIconLayoutEntry(item);
    if (entry < 0) return nullptr;

    eng::Node* icon = eng::LayoutLoader::createNode(getNameTableEntry(entry));
    eng::Node* text = textChild(icon);
    eng::Node* amountLabel = childByEntry(icon, kEntryAmountLabel);
    // Both labels are moved and later given the text, though only one is shown. Either may be
    // missing from a layout.
    for (eng::Node* label : {text, amountLabel}) {
        if (label && labelOffsetY != 0) label->setPositionY(label->getPositionY() + labelOffsetY);
    }
    if (amountLabel) amountLabel->setVisible(bitmapFont);
    if (text) text->setVisible(!bitmapFont);

    // Has to come after the choice between the labels above, which would otherwise show one of
    // them again.
    if (item == 27) {
        if (text) text->setVisible(false);
        if (amountLabel) amountLabel->setVisible(false);
    } else if (const auto shown = getAmountText(item, amount)) {
        setLabelText(text, *shown);
        setLabelText(amountLabel, *shown);
    }
    // The shared layout holds both pictures, so one must be hidden for each item.
    if (item == 25 || item == 26) {
        if (eng::Node* first = childByEntry(icon, kEntryPictureFirst)) first->setVisible(item == 25);
        if (eng::Node* second = childByEntry(icon, kEntryPictureSecond)) second->setVisible(item == 26);
    }
    return icon;
}

namespace {

// Shared by the plain and the glowing panel, which differ in the layout entry. An item without an
// icon still gives a panel, only an empty one.
eng::Node* createPanel(int layoutEntry, int item, int amount, int labelOffsetY, bool showAmount) {
    const std::string file = getNameTableEntry(layoutEntry);
    eng::Node* panel = eng::LayoutLoader::createNode(file);
    if (eng::Node* icon = Inventory::createItemIcon(item, amount, labelOffsetY, false)) {
        if (!showAmount) {
            // Hiding the plain label is enough, as the icon was made with bitmapFont false and its
            // other label is already hidden.
            if (eng::Node* text = textChild(icon)) text->setVisible(false);
        }
        if (eng::Node* slot = findByEntries(panel, {kEntryFrame, kEntryPanelSlot})) {
            slot->addChild(icon);
        } else {
            // A layout without the slot still shows the icon, placed on the panel itself.
            panel->addChild(icon);
        }
    }
    if (eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(file)) {
        panel->runAction(timeline);
        timeline->gotoFrameAndPlay(0, kPanelLoopEndFrame, true);
    }
    return panel;
}

}  // namespace

eng::Node* Inventory::createItemIconPanel(int item, int amount, int labelOffsetY, bool showAmount) {
    return createPanel(kPanelLayoutEntry, item, amount, labelOffsetY, showAmount);
}

eng::Node* Inventory::createGlowingItemIcon(int item, int amount, int labelOffsetY, bool showAmount) {
    eng::Node* panel = createPanel(kGlowPanelLayoutEntry, item, amount, labelOffsetY, showAmount);
    if (eng::Node* glow = findByEntries(panel, {kEntryFrame, kEntryGlow})) {
        // RotateBy is relative and makes a full turn, so each repeat begins at the angle where the
        // last one ended, without a jump.
        glow->runAction(eng::RepeatForever::create(eng::RotateBy::create(kGlowTurnSeconds, 360)));
    }
    return panel;
}

// --- fly-to effect -----------------------------------------------------------------------------

namespace {

// The icon's flight; `credit` (empty for a reward already stored) is paid when it lands or when the
// carrier is cleaned up first.
void flyItemIcon(int item, eng::Node* parent, eng::Vec2 from, eng::Vec2 to, int amount, float scale,
                 std::function<void()> credit) {
    FlyCreditNode* carrier = FlyCreditNode::create(std::move(credit));
    // An item without an icon still gets its carrier, so the flight runs unseen and the credit is
    // paid all the same.
    if (eng::Node* icon = Inventory::createItemIcon(item, amount, 1, false)) carrier->addChild(icon);
    carrier->setPosition(from);
    carrier->setScale(scale);
    // Above the popups it leaves, as the flying coins are.
    parent->addChild(carrier, ItemCoins::kFlyingCoinZOrder);

    eng::BezierConfig path;
    // Each call draws its own random push, so the two points differ as a rule and flights between
    // the same ends vary.
    path.controlPoint_1 = Inventory::getFlyControlPoint(from, to);
    path.controlPoint_2 = Inventory::getFlyControlPoint(from, to);
    path.endPosition = to;
    // The carrier reports its landing before it removes itself. The lambda may hold the bare
    // pointer because the carrier itself runs this action.
    carrier->runAction(eng::Sequence::create(eng::Show::create(), eng::BezierTo::create(kFlySeconds, path),
                                             eng::CallFunc::create([carrier] { carrier->arrive(); }),
                                             eng::RemoveSelf::create()));
}

}  // namespace

void Inventory::playItemFlyEffect(int item, eng::Node* parent, eng::Vec2 from, eng::Vec2 to, int amount,
                                  float scale) {
    // Without a parent there is nothing to run the flight, so the reward is paid at once instead
    // of being lost.
    if (!parent) {
        addItem(item, amount);
        return;
    }
    // Item and amount are captured by value, since the callback runs after this call has returned.
    flyItemIcon(item, parent, from, to, amount, scale, [item, amount] { addItem(item, amount); });
}

void Inventory::playItemFlyDisplay(int item, eng::Node* parent, eng::Vec2 from, eng::Vec2 to, int amount,
                                   float scale) {
    // Without a parent there is nothing to do: the reward is already stored, and adding it here
    // would count it twice.
    if (parent) flyItemIcon(item, parent, from, to, amount, scale, {});
}

eng::Vec2 Inventory::getFlyControlPoint(eng::Vec2 from, eng::Vec2 to) {
    const eng::Vec2 d = to - from;
    const double length = std::hypot(d.x, d.y);
    // A quarter turn from the line of flight, so that cosine and sine below point sideways.
    const double angle = std::atan2(d.y, d.x) + M_PI / 2;
    const double k1 = drawPushFactor();
    const double k2 = drawPushFactor();
    // The 0.5 halves the push along with the segment. From (0, 0) to (100, 0) the sideways
    // direction is straight up, so x stays at about 50 and y lies between 15 and 35. The axes have
    // separate factors, so on a slanted path the push is not exactly perpendicular.
    return eng::Vec2(static_cast<float>(from.x + 0.5 * (d.x + k1 * length * std::cos(angle))),
                     static_cast<float>(from.y + 0.5 * (d.y + k2 * length * std::sin(angle))));
}

// Only y is pushed, towards larger values, whichever way the flight goes: from (0, 0) to (100, 0)
// with a factor of 0.4 gives (50, 20).
eng::Vec2 Inventory::getFlyControlPointUp(eng::Vec2 from, eng::Vec2 to) {
    const eng::Vec2 d = to - from;
    const double length = std::hypot(d.x, d.y);
    const double k2 = drawPushFactor();
    return eng::Vec2(static_cast<float>(from.x + 0.5 * d.x),
                     static_cast<float>(from.y + 0.5 * (d.y + k2 * length)));
}

}  // namespace qb
