#pragma once

#include <array>
#include <string>

#include "eng/base/geometry.h"
#include "eng/base/ref.h"
#include "eng/layout/action_timeline.h"
#include "eng/scene/scene.h"

namespace eng {
class GLView;
namespace ui {
class Widget;
}  // namespace ui
}  // namespace eng

namespace qb {

class LayerPlayLevel;

// The one-time lessons of the overlay, one row each of LayerGuide's hint table.
enum class GuideHint : int {
    BoosterIntro,
    Meter0Full,
    BottomFireBubble,
    Meter2Full,
    BottomTransparentBubble,
    Meters02Full,
    Meter1Full,
    BottomWaterBubble,
    Meters012Full,
    Meter3Full,
    WildBubble,
    PreLevelBooster,
    Streak,
    MonthlyPassIcon,
    MonthlyPassProgress,
    QuestIcon,
    TreasureExpressIcon,
    TreasureExpressWheel,
    TreasureExpressSpin,
    MergeIcon,
    FirstMerge,
    MergeOrderIcon,
    MergeOrderItem,
    MergeStorageIcon,
    MergeBuyItem,
    MergeBuildIcon,
    MergeBuildReminder,
    MergeBuildReward,
    Count
};
inline constexpr int kGuideHintCount = static_cast<int>(GuideHint::Count);

// What else must hold, besides the key, for a hint to show.
enum class GuideCondition {
    None,
    Level3,
    Level5,
    MonthlyPassUnlocked,
    QuestUnlocked,
    TreasureExpressRunning,
    MergeRunning
};

// One lesson: it shows only while its key holds `from` and writes `to` at once. The bubble and the
// finger are placed for a normal screen, with the tall-screen values beside them.
struct GuideHintRow {
    GuideHint hint;
    const char* key;  // "booster_guide%d" is filled with the booster's item
    int from, to;
    GuideCondition condition;
    int text;              // a text id, or a row of textFile
    const char* textFile;  // nullptr: the main text table
    int lines;
    float bubbleY, bubbleYTall;
    eng::Vec2 finger, fingerTall;  // added to the target's position
    float fingerRotation;
    int tag;  // what a tap on the target does
};

// The tutorial overlay: it dims the screen, shows the thing to touch above the dim (a capture of it),
// points at it with a looping finger and explains it in a text bubble. Each hint shows once per
// install (its key records how far the lesson has gone); a tap on the target closes the overlay and,
// for most hints, passes the tap on so that the target reacts as if touched directly.
class LayerGuide : public eng::Layer {
  public:
    static constexpr int kLayoutEntry = 1261;
    static constexpr int kEntryDimHolder = 1;
    static constexpr int kEntryBubble = 4;
    static constexpr int kEntryCloseHolder = 1265;
    static constexpr int kEntryClose = 1266;
    static constexpr int kEntryTap = 35;
    static constexpr int kEntrySecond = 1268;
    static constexpr int kEntryThird = 1269;
    static constexpr int kEntryFinger2 = 1273;
    static constexpr int kEntryFinger3 = 1274;
    static constexpr int kEntryFinger4 = 1275;
    static constexpr int kEntryQuestCopy = 1278;
    static constexpr int kEntryFingerMove = 1279;
    static constexpr int kEntryBoosterSlot = 401;
    static constexpr int kEntryQuestIcon = 378;
    static constexpr int kEntryStreak = 333;
    static constexpr int kDimOpacity = 150;
    static constexpr float kOffScreenX = 820;
    static constexpr const char* kCaptureName = "nodeContentNew";
    static constexpr const char* kFingerName = "guide";
    static constexpr const char* kFingerMoveName = "fingerMove";
    static constexpr const char* kFingerSkeleton = "hon_beautiful/hon_side/dq_doily_beenies.skel";
    static constexpr const char* kFingerAtlas = "hon_beautiful/hon_side/dq_doily_beenies.atlas";
    static constexpr const char* kMergeSceneName = "SceneMerge";
    static constexpr const char* kCheckShowLayer = "check_show_layer";

    // Tags of the shared tap handler.
    static constexpr int kTagClose = 2;
    static constexpr int kTagBooster = 3;
    static constexpr int kTagQuestTip = 4;
    static constexpr int kTagOpenMerge = 5;
    static constexpr int kTagCloseOnly = 6;
    static constexpr int kTagForward = 8;
    static constexpr int kTagHideCapture = 9;
    static constexpr int kTagMergeOrder = 10;
    static constexpr int kTagMergeStorage = 11;
    static constexpr int kTagTwoFirst = 12, kTagTwoSecond = 13;
    static constexpr int kTagThreeFirst = 14, kTagThreeSecond = 15, kTagThreeThird = 16;

    static LayerGuide* create();
    bool init() override;
    ~LayerGuide() override;

    // The overlay created last; nullptr once it is gone. Callers check it.
    static LayerGuide* instance;

    // --- the hint table -------------------------------------------------------------------------
    static const GuideHintRow& hintRow(GuideHint hint);
    // The key of a hint; the pre-level booster hint has one per booster item.
    static std::string keyOf(GuideHint hint, int item = 0);
    // Shows only while the key holds the row's `from` and its condition holds; then writes `to` at
    // once and answers true.
    static bool claimHint(GuideHint hint, int item = 0);
    static bool conditionHolds(GuideCondition condition);
    // The bubble's y, the finger's offset and the text of a row on this screen.
    static float bubbleYOf(const GuideHintRow& row);
    static eng::Vec2 fingerOffsetOf(const GuideHintRow& row);
    static std::string textOf(const GuideHintRow& row);

    // --- showing -------------------------------------------------------------------------------
    // The common way to show a hint on one target; second and third (may be null) are only captured.
    void showTapGuide(const std::string& text, int lines, float bubbleY, float fingerRotation,
                      eng::Vec2 fingerOffset, eng::Node* target, eng::Node* second = nullptr,
                      eng::Node* third = nullptr);

    // The in-level lessons, strictly in this order (one key, steps 0 to 10).
    bool tryShowBoosterIntro(eng::Node* shooterPanel, eng::Node* shooterBubble, eng::Node* nextBubble);
    bool tryShowMeter0Full(eng::Node* meter0);
    bool tryShowBottomFireBubble(eng::Node* target);
    bool tryShowMeter2Full(eng::Node* meter2);
    bool tryShowBottomTransparentBubble(eng::Node* target);
    bool tryShowMeters02Full(eng::Node* meter0, eng::Node* meter2);
    bool tryShowMeter1Full(eng::Node* meter1);
    bool tryShowBottomWaterBubble(eng::Node* target);
    bool tryShowMeters012Full(eng::Node* meter0, eng::Node* meter2, eng::Node* meter1);
    bool tryShowMeter3Full(eng::Node* meter3);
    // The HUD's wild-bubble button.
    bool tryShowWildBubble(eng::Node* target);
    // The pre-level popup's slot of the booster that unlocks on the current level.
    bool tryShowPreLevelBooster(eng::Vec2 worldPosition, int item);
    bool tryShowStreak(eng::Node* bar);
    // Home screen, events and the merge game.
    bool tryShowMonthlyPassIcon(eng::Node* icon);
    bool tryShowMonthlyPassProgress(eng::Node* header);
    bool tryShowQuestIcon(eng::Node* icon);
    bool tryShowTreasureExpressIcon(eng::Node* icon);
    bool tryShowTreasureExpressWheel(eng::Node* spinButton);
    bool tryShowTreasureExpressSpin(eng::Node* train);
    bool tryShowMergeIcon(eng::Node* icon);
    bool tryShowFirstMerge(eng::Node* first, eng::Node* second);
    bool tryShowMergeOrderIcon(eng::Node* icon);
    bool tryShowMergeOrderItem(eng::Node* slot);
    bool tryShowMergeStorageIcon(eng::Node* storage);
    bool tryShowMergeBuyItem(eng::Node* item, eng::Node* panel);
    bool tryShowMergeBuildIcon(eng::Node* icon);
    bool tryShowMergeBuildReminder(eng::Node* candidate);
    bool tryShowMergeBuildReward(eng::Node* panel);

    // --- tapping -------------------------------------------------------------------------------
    // Forwards a tap: one touch-began and one touch-ended (id 0) through the host's view, in
    // frame-buffer pixels. The view delivers them at the start of the next frame, so this is safe
    // from inside a touch handler.
    static void doTap(eng::Vec2 worldPoint);
    // Where a world point lands in the view's frame buffer (y down).
    static eng::Vec2 framePixelOf(eng::Vec2 worldPoint, const eng::GLView& view);
    // What a release on one of the overlay's buttons does, by the button's tag.
    void onTapped(eng::Node* button);

    // The pre-level popup whose slot the booster hint selects; the popup clears it when it goes.
    void setBoosterOwner(LayerPlayLevel* owner) { boosterOwner_ = owner; }
    LayerPlayLevel* getBoosterOwner() const { return boosterOwner_; }

    bool isShowing() const { return isVisible(); }
    int getHintItem() const { return hintItem_; }
    eng::Node* getBubble() const { return bubble_; }
    eng::Node* getBubbleText() const { return bubbleText_; }
    eng::Node* getLayout() const { return layout_; }
    eng::ui::Widget* getTapButton() const { return tapButton_; }
    eng::ui::Widget* getSecondButton() const { return secondButton_; }
    eng::ui::Widget* getThirdButton() const { return thirdButton_; }
    eng::ui::Widget* getCloseButton() const { return closeButton_; }
    eng::ui::Widget* getDimHolder() const { return dimHolder_; }
    eng::LayerColor* getDim() const { return dim_; }
    // The finger of a name; nullptr when none shows.
    eng::Node* getFinger(const std::string& name) const { return getChildByName(name); }
    // Finger names of the multi-target hints.
    static std::string fingerNameOf(int tag);
    // The pointing finger, tapping in a loop (the first-level hints' demonstrations use it too).
    static eng::Node* createFinger();

  private:
    // The table's text, bubble and finger for a hint on one target, through showTapGuide, with the
    // tap button's tag set to the row's tag.
    bool showRow(GuideHint hint, eng::Node* target, eng::Node* second = nullptr, eng::Node* third = nullptr);
    void setBubble(const std::string& text, int lines, float bubbleY);
    eng::Node* placeFinger(const std::string& name, eng::Vec2 at, float rotation);
    void capture(std::initializer_list<eng::Node*> targets);
    // Shows a button at a point of the tap buttons' parent, invisible but touchable.
    void placeTapButton(eng::ui::Widget* button, eng::Vec2 at, int tag, float scale = 1.0f);
    eng::Vec2 toButtonSpace(eng::Node* target) const;
    // Several targets, one invisible button and one finger each.
    bool showMultiTarget(GuideHint hint, std::initializer_list<eng::Node*> targets);
    void multiTargetStep(eng::Node* button, int tag);
    // Removes the capture and the finger, hides the overlay.
    void close();
    // Hides the overlay; a hint shown on the home screen lets its entry chain go on.
    void hideOverlay();

    eng::Node* bubble_ = nullptr;  // inside the layout
    eng::Node* layout_ = nullptr;  // child of this layer
    LayerPlayLevel* boosterOwner_ = nullptr;
    eng::ui::Widget* secondButton_ = nullptr;
    eng::RefPtr<eng::ActionTimeline> timeline_;
    eng::LayerColor* dim_ = nullptr;
    eng::ui::Widget* tapButton_ = nullptr;
    eng::ui::Widget* thirdButton_ = nullptr;
    int hintItem_ = 0;
    eng::ui::Widget* closeButton_ = nullptr;
    eng::ui::Widget* dimHolder_ = nullptr;
    eng::Node* bubbleText_ = nullptr;
    // The quest icon the quest hint points at: its tip opens where the icon is attached.
    eng::RefPtr<eng::Node> questIcon_;

  protected:
    LayerGuide() = default;
    friend class eng::Factory;
};

}  // namespace qb
