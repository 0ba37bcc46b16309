#pragma once

#include "eng/base/geometry.h"
#include "eng/base/ref.h"
#include "eng/layout/action_timeline.h"
#include "eng/scene/scene.h"

namespace qb {

class BubbleBoardLayer;
class ItemAdd5Moves;
class ItemCoins;
class ItemEndGame;
class ItemGameStreaks;
class ItemGameUndo;
class ItemStarMeter;
class ItemWildBubble;
class NodeBoosterButton;

// The HUD of a running level: coins, score and stars, the win streak and the event ticket counters in
// the top bar; the item buttons; the moves counter and the swap button on the shooter bar, which it
// lends to the board; and the settings button.
class LayerGameUI : public eng::Layer {
  public:
    static constexpr int kLayoutEntry = 1331;
    static constexpr int kTopBarEntry = 1333;
    static constexpr int kItemPanelEntry = 1334;
    static constexpr int kBottomBarEntry = 1335;
    static constexpr int kShooterPanelEntry = 1336;
    static constexpr int kMovesLabelEntry = 1337;
    static constexpr int kWarningLabelEntry = 1339;
    static constexpr int kSwapButtonEntry = 1340;
    static constexpr int kPlaceEntries[3] = {1341, 1342, 1343};
    static constexpr int kSpinnerEntry = 1360;
    static constexpr int kCoinsEntry = 116;
    static constexpr int kQuitEntry = 1344;
    static constexpr int kStarMeterEntry = 1347;
    static constexpr int kStreakEntry = 1349;
    static constexpr int kTicketEntries[5] = {1352, 1353, 1354, 1355, 1356};
    static constexpr int kSettingsButtonEntry = 312;
    static constexpr int kAddMovesEntry = 1346;
    static constexpr int kLineToolEntry = 1348;
    static constexpr int kWildEntry = 1350;
    static constexpr int kAllBoostersEntry = 1351;
    static constexpr int kTagSettings = 1;
    static constexpr int kTagSwap = 2;
    static constexpr float kTallTopBarY = 160;
    static constexpr float kHintDelay = 2.5f;
    static constexpr const char* kSettingName = "LayerSetting";

    static LayerGameUI* create();
    bool init() override;
    ~LayerGameUI() override;

    // World positions of the three shooter places: current, next and third bubble.
    static eng::Vec2 bottomBubblePoses[3];

    // The moves left: the plain number above 5, the pulsing warning number at 5 and below.
    void showMovesLeft(int moves);
    // The number the moves counter shows now.
    int getShownMoves() const { return shownMoves_; }
    // The board takes the shooter bar; the HUD remembers the board from then on.
    void attachShooterBar(BubbleBoardLayer* board);

    // Where the k-th visible event ticket counter sits in the top bar.
    // Where the k-th visible ticket counter shows, in world coordinates: up the right edge from above
    // the colour meters. Stacked down from (666, 1150) they sat on the board's top rows.
    static eng::Vec2 ticketCounterSlot(int k) { return eng::Vec2(666, 340 + 75 * static_cast<float>(k)); }

    BubbleBoardLayer* getBoard() const { return board_; }
    eng::Node* getLayoutRoot() const { return root_; }
    eng::Node* getTopBar() const { return topBar_; }
    eng::Node* getItemPanel() const { return itemPanel_; }
    eng::Node* getBottomBar() const { return bottomBar_.get(); }
    eng::Node* getShooterPanel() const { return shooterPanel_; }
    eng::Node* getMovesLabel() const { return movesLabel_; }
    eng::Node* getWarningLabel() const { return warningLabel_; }
    eng::Node* getSwapButton() const { return swapButton_; }
    ItemCoins* getCoins() const { return coins_; }
    ItemGameUndo* getLineToolButton() const { return lineTool_; }
    ItemAdd5Moves* getAddMovesButton() const { return addMoves_; }
    ItemWildBubble* getWildButton() const { return wild_; }
    NodeBoosterButton* getBoosterButton() const { return boosters_; }
    ItemEndGame* getQuitButton() const { return quit_; }
    // Whether a popup, the won screen or a lesson shows anywhere over the running level.
    bool hasScreenOver() const;
    ItemGameStreaks* getStreaks() const { return streaks_; }
    eng::Node* getTicketCounterNode(int i) const { return i >= 0 && i < 5 ? ticketNodes_[i] : nullptr; }

  private:
    void onButton(int tag);
    void onBackKey();
    void stackTicketCounters();
    void scheduleLevelHint();
    void refreshTexts();

    eng::Node* root_ = nullptr;  // the layout, a child of this layer; the nodes below live in it
    eng::RefPtr<eng::ActionTimeline> timeline_;
    eng::Node* topBar_ = nullptr;
    eng::Node* itemPanel_ = nullptr;
    eng::RefPtr<eng::Node> bottomBar_;  // moves to the board, which then draws it
    eng::Node* shooterPanel_ = nullptr;
    eng::Node* movesLabel_ = nullptr;
    int shownMoves_ = 0;
    eng::Node* warningLabel_ = nullptr;
    eng::Node* swapButton_ = nullptr;
    eng::Node* settingsButton_ = nullptr;
    eng::Node* coinsNode_ = nullptr;
    eng::Node* quitNode_ = nullptr;
    eng::Node* starMeterNode_ = nullptr;
    eng::Node* streakNode_ = nullptr;
    eng::Node* lineToolNode_ = nullptr;
    eng::Node* addMovesNode_ = nullptr;
    eng::Node* wildNode_ = nullptr;
    eng::Node* boosterNode_ = nullptr;
    eng::Node* ticketNodes_[5] = {};
    int level_ = 1;

    // Children of this layer.
    ItemCoins* coins_ = nullptr;
    ItemStarMeter* starMeter_ = nullptr;
    ItemGameUndo* lineTool_ = nullptr;
    ItemAdd5Moves* addMoves_ = nullptr;
    ItemEndGame* quit_ = nullptr;
    ItemGameStreaks* streaks_ = nullptr;
    ItemWildBubble* wild_ = nullptr;
    NodeBoosterButton* boosters_ = nullptr;

    BubbleBoardLayer* board_ = nullptr;  // set by attachShooterBar; the root layer owns the board

  protected:
    LayerGameUI() = default;
    friend class eng::Factory;
};

}  // namespace qb
