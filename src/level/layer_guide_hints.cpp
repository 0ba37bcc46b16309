// The hint table of the tutorial overlay and its hint operations.
#include <cstdio>

#include "board/level_config.h"
#include "core/common_helpers.h"
#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/localisation.h"
#include "core/text_table.h"
#include "core/ui_conventions.h"
#include "core/user_store.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/ui/widget.h"
#include "events/passes/layer_monthly_pass.h"
#include "events/wheels/layer_sale_treasure_express.h"
#include "formats/name_table.h"
#include "home/item_quest_icon.h"
#include "level/item_pre_level_booster.h"
#include "level/layer_guide.h"
#include "merge/scene_merge.h"

namespace qb {

namespace {

// Goes down the whole tree, because a layout's buttons can sit at any depth; nodes that are not
// widgets are only passed through. The node must not be null, as its children are read without a
// check.
void disableTouches(eng::Node* node) {
    if (auto* widget = dynamic_cast<eng::ui::Widget*>(node)) widget->setTouchEnabled(false);
    for (eng::Node* child : node->getChildren()) disableTouches(child);
}

// The keys, one per lesson.
constexpr const char* kLevelGuide = "sin_proje_noisyguide";
constexpr const char* kBoosterGuide = "sin_proje_noisybooster_guide";
// A printf pattern and not a key in itself: keyOf fills in the item, so each booster keeps a
// record of its own.
constexpr const char* kPreLevelBoosterGuide = "booster_guide%d";
constexpr const char* kStreakGuide = "streak_guide";
// Two rows share this key: the icon lesson moves it from 0 to 1 and the progress lesson from 1 to
// 2, so the second waits for the first.
constexpr const char* kMonthlyGuide = "monthly_guide";
constexpr const char* kQuestGuide = "level_quest";
// Three rows in a chain from 0 to 3, and each one also checks that the event is running when its
// turn comes.
constexpr const char* kTreasureExpressGuide = "te_guide";
// MergeIcon takes this key from 0 to 1, but FirstMerge starts from 2. No row stores 2, so that
// step has to be written outside the table.
constexpr const char* kMergeGuide = "merge_guide";
// The icon and item rows bring the key to 2; the first tap on the item lesson stores 3 in
// LayerGuide::onTapped.
constexpr const char* kMergeOrderGuide = "merge_order_guide";
constexpr const char* kMergeBuildGuide = "merge_build_guide";
constexpr const char* kMergeStorageGuide = "merge_storage_guide";
constexpr const char* kMergeBuyItemGuide = "merge_buy_item_guide";
constexpr const char* kTreasureExpressTexts = "lifeboat_treasure_express.csv";

using C = GuideCondition;
using H = GuideHint;
constexpr float kSame = -1;  // the tall-screen bubble y is the normal one

// Rows in GuideHint order.
const GuideHintRow kRows[kGuideHintCount] = {
    // hint, key, from, to, condition, text, file, lines, bubble y (tall), finger (tall), rotation, tag
    {H::BoosterIntro, kLevelGuide, 0, 1, C::Level3, 153, nullptr, 2, 640, kSame, {0, 110}, {0, 110}, 0, 8},
    {H::Meter0Full, kLevelGuide, 1, 2, C::Level5, 155, nullptr, 2, 640, kSame, {0, 110}, {0, 110}, 0, 8},
    {H::BottomFireBubble,
     kLevelGuide,
     2,
     3,
     C::None,
     159,
     nullptr,
     2,
     1000,
     kSame,
     {0, -110},
     {0, -110},
     180,
     8},
    {H::Meter2Full, kLevelGuide, 3, 4, C::None, 156, nullptr, 2, 640, kSame, {100, 0}, {100, 0}, 90, 8},
    {H::BottomTransparentBubble,
     kLevelGuide,
     4,
     5,
     C::None,
     160,
     nullptr,
     2,
     1000,
     kSame,
     {0, -110},
     {0, -110},
     180,
     8},
    {H::Meters02Full, kLevelGuide, 5, 6, C::None, 164, nullptr, 2, 700, kSame, {110, 0}, {110, 0}, 90, 12},
    {H::Meter1Full, kLevelGuide, 6, 7, C::None, 157, nullptr, 2, 640, kSame, {-110, 0}, {-110, 0}, -90, 8},
    {H::BottomWaterBubble,
     kLevelGuide,
     7,
     8,
     C::None,
     161,
     nullptr,
     3,
     1000,
     kSame,
     {0, -110},
     {0, -110},
     180,
     8},
    {H::Meters012Full, kLevelGuide, 8, 9, C::None, 166, nullptr, 3, 700, kSame, {110, 0}, {110, 0}, 90, 14},
    {H::Meter3Full, kLevelGuide, 9, 10, C::None, 158, nullptr, 2, 640, kSame, {-110, 0}, {-110, 0}, -90, 8},
    {H::WildBubble, kBoosterGuide, 0, 1, C::None, 170, nullptr, 3, 500, kSame, {0, 110}, {0, 110}, 0, 8},
    {H::PreLevelBooster,
     kPreLevelBoosterGuide,
     0,
     1,
     C::None,
     54,
     nullptr,
     2,
     810,
     970,
     {0, -70},
     {0, -70},
     180,
     3},
    {H::Streak, kStreakGuide, 0, 1, C::None, 52, nullptr, 2, 360, kSame, {0, -70}, {160, -70}, 180, 2},
    {H::MonthlyPassIcon,
     kMonthlyGuide,
     0,
     1,
     C::MonthlyPassUnlocked,
     94,
     nullptr,
     2,
     500,
     kSame,
     {-90, 0},
     {-90, 0},
     -90,
     8},
    {H::MonthlyPassProgress,
     kMonthlyGuide,
     1,
     2,
     C::None,
     95,
     nullptr,
     2,
     360,
     kSame,
     {0, -120},
     {0, -120},
     180,
     6},
    // The home's bottom icons: their own position already carries the tall screen's shift, so the finger
    // keeps its offset there.
    {H::QuestIcon, kQuestGuide, 0, 1, C::QuestUnlocked, 61, nullptr, 3, 505, 425, {0, 117}, {0, 117}, 0, 4},
    {H::TreasureExpressIcon,
     kTreasureExpressGuide,
     0,
     1,
     C::TreasureExpressRunning,
     1,
     kTreasureExpressTexts,
     2,
     550,
     kSame,
     {90, 0},
     {90, 0},
     90,
     8},
    {H::TreasureExpressWheel,
     kTreasureExpressGuide,
     1,
     2,
     C::TreasureExpressRunning,
     2,
     kTreasureExpressTexts,
     1,
     350,
     kSame,
     {0, -90},
     {0, -90},
     180,
     8},
    {H::TreasureExpressSpin,
     kTreasureExpressGuide,
     2,
     3,
     C::TreasureExpressRunning,
     4,
     kTreasureExpressTexts,
     2,
     250,
     kSame,
     {0, 90},
     {0, 90},
     0,
     6},
    {H::MergeIcon, kMergeGuide, 0, 1, C::MergeRunning, 396, nullptr, 2, 505, 425, {0, 90}, {0, 90}, 0, 5},
    {H::FirstMerge, kMergeGuide, 2, 3, C::None, 397, nullptr, 2, 560, kSame, {-90, 0}, {-90, 0}, -90, 6},
    {H::MergeOrderIcon,
     kMergeOrderGuide,
     0,
     1,
     C::None,
     398,
     nullptr,
     1,
     480,
     kSame,
     {0, 110},
     {0, 110},
     0,
     8},
    {H::MergeOrderItem,
     kMergeOrderGuide,
     1,
     2,
     C::None,
     399,
     nullptr,
     2,
     850,
     kSame,
     {0, 130},
     {0, 130},
     0,
     10},
    {H::MergeStorageIcon,
     kMergeStorageGuide,
     0,
     1,
     C::None,
     400,
     nullptr,
     2,
     550,
     kSame,
     {-100, 0},
     {-100, 0},
     -90,
     11},
    // The finger of these two only has to point at the target: from above, as most do.
    {H::MergeBuyItem,
     kMergeBuyItemGuide,
     0,
     1,
     C::None,
     405,
     nullptr,
     4,
     720,
     kSame,
     {0, 100},
     {0, 100},
     0,
     9},
    {H::MergeBuildIcon,
     kMergeBuildGuide,
     0,
     1,
     C::None,
     402,
     nullptr,
     2,
     520,
     kSame,
     {0, 110},
     {0, 110},
     0,
     8},
    {H::MergeBuildReminder,
     kMergeBuildGuide,
     1,
     2,
     C::None,
     403,
     nullptr,
     2,
     680,
     kSame,
     {0, 180},
     {0, 180},
     0,
     8},
    {H::MergeBuildReward,
     kMergeBuildGuide,
     2,
     3,
     C::None,
     404,
     nullptr,
     2,
     520,
     kSame,
     {0, 100},
     {0, 100},
     0,
     9},
};

// The merge store's hint keeps its bubble clear of the item: low when the item is high.
constexpr float kBuyItemHighBubbleY = 260;
constexpr float kBuyItemSplitY = 640;
constexpr float kQuestCopyTallShift = 160;
constexpr float kQuestButtonTallShift = 80;
constexpr float kMergeButtonTallShift = 160;
constexpr float kMergeButtonScale = 2.0f;
constexpr float kStreakTallShift = 160;
// Large enough that the one button, centred at the point below, takes a touch anywhere on the
// screen.
constexpr float kStreakButtonScale = 100;
const eng::Vec2 kStreakButtonAt(360, 640);

}  // namespace

// Indexes the table directly, so the rows must stay in the order of the enum. A value outside the
// table, Count included, gives row 0. The reference is to static data, so callers may keep it.
const GuideHintRow& LayerGuide::hintRow(GuideHint hint) {
    int i = static_cast<int>(hint);
    if (i < 0 || i >= kGuideHintCount) i = 0;
    return kRows[i];
}

// The item matters for the pre-level booster alone: item 12 gives booster_guide12, while other
// hints return their row's key unchanged.
std::string LayerGuide::keyOf(GuideHint hint, int item) {
    const GuideHintRow& row = hintRow(hint);
    if (hint != GuideHint::PreLevelBooster) return row.key;
    char key[48];
    std::snprintf(key, sizeof key, row.key, item);
    return key;
}

// Levels are matched exactly: on level 4 neither Level3 nor Level5 holds. The switch has no
// default, so a value without a case ends at the false below and its hint does not show.
bool LayerGuide::conditionHolds(GuideCondition condition) {
    switch (condition) {
        case GuideCondition::None:
            return true;
        case GuideCondition::Level3:
            return LevelConfig::level() == 3;
        case GuideCondition::Level5:
            return LevelConfig::level() == 5;
        case GuideCondition::MonthlyPassUnlocked:
            return LayerMonthlyPass::isUnlocked();
        case GuideCondition::QuestUnlocked:
            return ItemQuestIcon::isUnlocked();
        case GuideCondition::TreasureExpressRunning:
            return LayerSaleTreasureExpress::getTimeLeft() >= 1;
        case GuideCondition::MergeRunning:
            return SceneMerge::getTimeLeft() >= 1;
    }
    return false;
}

// Tests and records in one call. True means the lesson is used up, so callers run their other
// checks first and show the hint once they get it.
bool LayerGuide::claimHint(GuideHint hint, int item) {
    const GuideHintRow& row = hintRow(hint);
    const std::string key = keyOf(hint, item);
    // A key that was never stored reads as 0, where a chain begins. The match is exact: with 3
    // stored, the row from 2 to 3 is past and the row from 4 to 5 is not yet due. A failed
    // condition leaves the key alone, so the hint can still come later.
    if (getStoredInt(key, 0) != row.from || !conditionHolds(row.condition)) return false;
    // The lesson counts as given once shown: leaving the screen does not bring it back.
    setStoredInt(key, row.to);
    return true;
}

// The booster row gives 810 on a normal screen and 970 on a tall one; a row marked kSame, such as
// the streak's 360, gives one height for both.
float LayerGuide::bubbleYOf(const GuideHintRow& row) {
    return isTallScreen() && row.bubbleYTall != kSame ? row.bubbleYTall : row.bubbleY;
}

// The tall offset replaces the normal one and is not added to it: the streak row gives (0, -70) or
// (160, -70).
eng::Vec2 LayerGuide::fingerOffsetOf(const GuideHintRow& row) {
    return isTallScreen() ? row.fingerTall : row.finger;
}

std::string LayerGuide::textOf(const GuideHintRow& row) {
    if (row.textFile) return TextTable::getString(row.textFile, row.text);
    return getStringById(row.text);
}

bool LayerGuide::showRow(GuideHint hint, eng::Node* target, eng::Node* second, eng::Node* third) {
    // A hint needs its target; while another hint shows, this one waits for its next trigger.
    if (!target || isShowing() || !claimHint(hint)) return false;
    const GuideHintRow& row = hintRow(hint);
    showTapGuide(textOf(row), row.lines, bubbleYOf(row), row.fingerRotation, fingerOffsetOf(row), target,
                 second, third);
    // Has to come after showTapGuide, which tags the button for forwarding. Rows with tag 8 keep
    // that behaviour, while tag 5 opens the merge scene and tag 6 only closes.
    if (tapButton_) tapButton_->setTag(row.tag);
    return true;
}

// --- the in-level chain ------------------------------------------------------------------------

bool LayerGuide::tryShowBoosterIntro(eng::Node* shooterPanel, eng::Node* shooterBubble,
                                     eng::Node* nextBubble) {
    // The finger and the button go to the panel. The two bubbles are drawn after it into the
    // capture, and a null one is left out without stopping the hint.
    return showRow(GuideHint::BoosterIntro, shooterPanel, shooterBubble, nextBubble);
}
bool LayerGuide::tryShowMeter0Full(eng::Node* meter0) { return showRow(GuideHint::Meter0Full, meter0); }
bool LayerGuide::tryShowBottomFireBubble(eng::Node* target) {
    // From here on the chain is gated by the key alone: none of the remaining in-level rows has a
    // condition.
    return showRow(GuideHint::BottomFireBubble, target);
}
bool LayerGuide::tryShowMeter2Full(eng::Node* meter2) { return showRow(GuideHint::Meter2Full, meter2); }
bool LayerGuide::tryShowBottomTransparentBubble(eng::Node* target) {
    return showRow(GuideHint::BottomTransparentBubble, target);
}
bool LayerGuide::tryShowMeters02Full(eng::Node* meter0, eng::Node* meter2) {
    // List order decides the buttons: meter0 gets the tap button with tag 12, meter2 the second
    // button with tag 13. A null meter stops the hint before the key is written.
    return showMultiTarget(GuideHint::Meters02Full, {meter0, meter2});
}
bool LayerGuide::tryShowMeter1Full(eng::Node* meter1) { return showRow(GuideHint::Meter1Full, meter1); }
bool LayerGuide::tryShowBottomWaterBubble(eng::Node* target) {
    return showRow(GuideHint::BottomWaterBubble, target);
}
bool LayerGuide::tryShowMeters012Full(eng::Node* meter0, eng::Node* meter2, eng::Node* meter1) {
    // meter1 must come last, because showMultiTarget mirrors the third finger. It then gets offset
    // (-110, 0) and rotation -90, the same as in meter1's own row.
    return showMultiTarget(GuideHint::Meters012Full, {meter0, meter2, meter1});
}
bool LayerGuide::tryShowMeter3Full(eng::Node* meter3) { return showRow(GuideHint::Meter3Full, meter3); }
bool LayerGuide::tryShowWildBubble(eng::Node* target) { return showRow(GuideHint::WildBubble, target); }

// --- hints with a display of their own ---------------------------------------------------------

bool LayerGuide::tryShowPreLevelBooster(eng::Vec2 worldPosition, int item) {
    if (isShowing() || !claimHint(GuideHint::PreLevelBooster, item)) return false;
    const GuideHintRow& row = hintRow(GuideHint::PreLevelBooster);
    // Kept for the tap: onTapped turns the item into the slot index in the popup.
    hintItem_ = item;
    setBubble(textOf(row), row.lines, bubbleYOf(row));
    if (closeButton_) closeButton_->setVisible(false);

    // A copy of the slot that only shows: its button takes no touch.
    removeChildByName(kCaptureName);
    // Takes the place of the picture that capture makes, under the same name, so close removes it
    // in the same way.
    eng::Node* copy = eng::Node::create();
    copy->setPosition(convertToNodeSpace(worldPosition));
    addChild(copy, 1, kCaptureName);
    ItemPreLevelBooster* slot = ItemPreLevelBooster::create(item);
    slot->attachTo(copy, nullptr);
    for (eng::Node* child : copy->getChildren()) {
        if (auto* button =
                dynamic_cast<eng::ui::Widget*>(childByEntry(child, ItemPreLevelBooster::kEntryButton)))
            button->setEnabled(false);
    }

    // The copy is a child of this layer but the button belongs to the layout, so the same world
    // point is converted once for each space.
    eng::Node* space = tapButton_ && tapButton_->getParent() ? tapButton_->getParent() : layout_;
    const eng::Vec2 p = space->convertToNodeSpace(worldPosition);
    placeTapButton(tapButton_, p, row.tag);
    placeFinger(kFingerName, p + fingerOffsetOf(row), row.fingerRotation);
    setVisible(true);
    return true;
}

bool LayerGuide::tryShowStreak(eng::Node* bar) {
    if (!bar || isShowing() || !claimHint(GuideHint::Streak)) return false;
    const GuideHintRow& row = hintRow(GuideHint::Streak);
    setBubble(textOf(row), row.lines, bubbleYOf(row));
    if (closeButton_) closeButton_->setVisible(false);
    // The position is read without conversion, so the bar's parent must share this layer's
    // coordinates.
    eng::Vec2 at = bar->getPosition();
    if (isTallScreen()) at.x += kStreakTallShift;
    removeChildByName(kCaptureName);
    const std::string file = getNameTableEntry(kEntryStreak);
    eng::Node* copy = eng::LayoutLoader::createNode(file);
    if (!copy) copy = eng::Node::create();
    copy->setPosition(at);
    addChild(copy, 1, kCaptureName);
    if (eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(file)) {
        copy->runAction(timeline);
        timeline->gotoFrameAndPause(0);
    }
    // Any touch closes this hint.
    placeTapButton(tapButton_, kStreakButtonAt, row.tag, kStreakButtonScale);
    // Starts from the bar's position and not from the shifted one, since the tall offset already
    // holds the 160. With the bar at x 200 on a tall screen, copy and finger both land at 360.
    placeFinger(kFingerName, bar->getPosition() + fingerOffsetOf(row), row.fingerRotation);
    setVisible(true);
    return true;
}

bool LayerGuide::tryShowQuestIcon(eng::Node* icon) {
    if (!icon || isShowing() || !claimHint(GuideHint::QuestIcon)) return false;
    const GuideHintRow& row = hintRow(GuideHint::QuestIcon);
    // Holds a reference until the tap, as the icon belongs to another panel that may drop it
    // meanwhile.
    questIcon_ = icon;
    setBubble(textOf(row), row.lines, bubbleYOf(row));
    if (closeButton_) closeButton_->setVisible(false);
    const bool tall = isTallScreen();
    const std::string copyName = getNameTableEntry(kEntryQuestCopy);
    removeChildByName(copyName);
    const std::string file = getNameTableEntry(kEntryQuestIcon);
    eng::Node* copy = eng::LayoutLoader::createNode(file);
    if (!copy) copy = eng::Node::create();
    // The copy only shows the icon: its button must not take the tap meant for the hint.
    disableTouches(copy);
    // The copy shows the quest's time left as the icon under it does, so its plate is never empty.
    if (eng::Node* button = copy->getChildByName("Button_Main")) {
        eng::Node* plate = button->getChildByName("Image_TimeBack");
        eng::Node* time = textChild(button->getChildByName("Node_StreakText"));
        const bool running = ItemQuestIcon::getGoal() > 0;
        if (time && running)
            setLocalizedText(time, formatDuration(ItemQuestIcon::getEndTime() - getGameSeconds()));
        // Also hidden when the text node is missing, so the plate shows only with a time on it.
        if (plate) plate->setVisible(running && time);
    }
    copy->setPosition(icon->getPosition() + eng::Vec2(0, tall ? kQuestCopyTallShift : 0));
    addChild(copy, 1, copyName);
    // On a tall screen with the icon at y 100, the copy is at 260, the button at 180 and the
    // finger at 217. On a normal screen the copy and the button stay at 100.
    const eng::Vec2 p = icon->getPosition() + eng::Vec2(0, tall ? kQuestButtonTallShift : 0);
    placeTapButton(tapButton_, p, row.tag);
    placeFinger(kFingerName, icon->getPosition() + fingerOffsetOf(row), row.fingerRotation);
    setVisible(true);
    return true;
}

bool LayerGuide::tryShowMergeIcon(eng::Node* icon) {
    if (!showRow(GuideHint::MergeIcon, icon)) return false;
    // showRow has placed the button at scale 1; this doubles it and positions it from the icon's
    // own coordinates, so the icon's parent must share the buttons' space. The next placeTapButton
    // sets the scale anew.
    if (tapButton_) {
        tapButton_->setScale(kMergeButtonScale);
        tapButton_->setPosition(icon->getPosition() +
                                eng::Vec2(0, isTallScreen() ? kMergeButtonTallShift : 0));
    }
    return true;
}

bool LayerGuide::tryShowMergeBuyItem(eng::Node* item, eng::Node* panel) {
    if (!showRow(GuideHint::MergeBuyItem, item, panel)) return false;
    const float y = item->convertToWorldSpace(item->getAnchorPointInPoints()).y;
    // Runs after showRow so that it has the last word. With the spaces aligned, an item at 700
    // first moves the bubble from 720 to 1000, and this brings it down to 260; an item at 600
    // keeps the 900 chosen there.
    if (bubble_ && y > kBuyItemSplitY) bubble_->setPositionY(kBuyItemHighBubbleY);
    return true;
}

// --- home screen, events and the merge game ----------------------------------------------------

bool LayerGuide::tryShowMonthlyPassIcon(eng::Node* icon) { return showRow(GuideHint::MonthlyPassIcon, icon); }
bool LayerGuide::tryShowMonthlyPassProgress(eng::Node* header) {
    // The tap is not passed on: tag 6 closes the overlay and the header gets no touch.
    return showRow(GuideHint::MonthlyPassProgress, header);
}
bool LayerGuide::tryShowTreasureExpressIcon(eng::Node* icon) {
    return showRow(GuideHint::TreasureExpressIcon, icon);
}
bool LayerGuide::tryShowTreasureExpressWheel(eng::Node* spinButton) {
    return showRow(GuideHint::TreasureExpressWheel, spinButton);
}
bool LayerGuide::tryShowTreasureExpressSpin(eng::Node* train) {
    return showRow(GuideHint::TreasureExpressSpin, train);
}
bool LayerGuide::tryShowFirstMerge(eng::Node* first, eng::Node* second) {
    // Checked here because showRow treats its second node as optional and would claim the lesson
    // without it.
    if (!second) return false;
    return showRow(GuideHint::FirstMerge, first, second);
}
bool LayerGuide::tryShowMergeOrderIcon(eng::Node* icon) { return showRow(GuideHint::MergeOrderIcon, icon); }
// The overlay stays up after the first tap: tag 10 changes the text, and the second tap hides it.
bool LayerGuide::tryShowMergeOrderItem(eng::Node* slot) { return showRow(GuideHint::MergeOrderItem, slot); }
bool LayerGuide::tryShowMergeStorageIcon(eng::Node* storage) {
    // Tag 11 also takes two taps, with the moving finger shown between them.
    return showRow(GuideHint::MergeStorageIcon, storage);
}
bool LayerGuide::tryShowMergeBuildIcon(eng::Node* icon) { return showRow(GuideHint::MergeBuildIcon, icon); }
bool LayerGuide::tryShowMergeBuildReminder(eng::Node* candidate) {
    // The row's bubble height of 680 holds for a candidate at least 160 away; a nearer one pushes
    // the bubble to 300 above itself.
    return showRow(GuideHint::MergeBuildReminder, candidate);
}
bool LayerGuide::tryShowMergeBuildReward(eng::Node* panel) {
    // Tag 9 hides the overlay without forwarding the tap, and the 3 stored by the claim is a value
    // no build row starts from.
    return showRow(GuideHint::MergeBuildReward, panel);
}

}  // namespace qb
