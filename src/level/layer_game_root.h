#pragma once

#include "board/board_hud_listener.h"
#include "eng/base/geometry.h"
#include "eng/base/ref.h"
#include "eng/layout/action_timeline.h"
#include "eng/scene/scene.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace qb {

class BubbleBoardLayer;
class LayerGameUI;
class NodeBoosterMeters;
class NodeScorePopup;

// The level screen: the level's background, the HUD, the board, the tutorial overlay and, on the
// first hint levels, the hint popup. It is the board's listener and builds what the board reports:
// the score pop-ups, the colour meters, the mascot's sign, the out-of-moves offer, the last-moves
// notice, event tickets flying to their counters and the level-won hand-off. Touches are always
// allowed, the shot count goes to the moves counter and earned points to the star meter.
class LayerGameRoot : public eng::Layer, public BoardHudListener {
  public:
    static constexpr int kLayoutEntry = 1584;
    static constexpr float kTallLayoutY = 80;
    static constexpr int kHudZ = 2;
    static constexpr int kBoardZ = 1;
    static constexpr int kGuideZ = 5;
    static constexpr float kHintDelay = 1.5f;
    static constexpr const char* kHintName = "LayerBubbleGuide";
    static constexpr int kBackgroundCount = 17;

    static LayerGameRoot* create();
    bool init() override;

    // The background picture of a level: seven levels in a row share one, 1..17 in turn.
    static int backgroundIndex(int level) { return (level / 7) % kBackgroundCount + 1; }
    // Where it sits and how much it grows to cover a visible size larger than its 768 x 1356.
    static eng::Vec2 backgroundPosition(bool tall) { return eng::Vec2(360, tall ? 720 : 640); }
    static float backgroundScale(const eng::Size& visible);

    int getLevel() const { return level_; }
    BubbleBoardLayer* getBoard() const { return board_; }
    LayerGameUI* getHud() const { return hud_; }
    eng::Sprite* getBackground() const { return background_; }
    eng::Node* getLayoutRoot() const { return layoutRoot_; }
    NodeScorePopup* getScorePopup() const { return scorePopup_; }
    NodeBoosterMeters* getBoosterMeters() const { return boosterMeters_; }

    // The level-won hand-off goes to the piggy bank first while it runs, is not bought and can take
    // more coins.
    static bool piggyBankTakesCoins(int timeLeft, bool bought, int coins);

    // --- BoardHudListener ------------------------------------------------------------------------
    bool bubbleLayerCheckTouch() override {
        syncMovesCounter();
        return true;
    }
    void bubbleLayerNotifyUpdateRemainingBubble(int shots, bool levelWon) override;
    void bubbleLayerNotifyUpdateScore(int points, bool levelWon) override;
    void bubbleLayerNotifyShowComboPanel(int points, float delay, eng::Vec2 at, bool bonus, bool praise,
                                         int combo, bool milestone) override;
    void bubbleLayerNotifyMoveToColourMeter(BubbleType colour, eng::Vec2 from) override;
    void bubbleLayerNotifyFillColourMeter() override;
    void bubbleLayerNotifyChargeColourMeterFull(BubbleType colour, eng::Vec2 from) override;
    void bubbleLayerNotifyClearColourMeters() override;
    void bubbleLayerNotifyShowLevelNotice() override;
    void bubbleLayerNotifyShowRescueSign() override;
    void bubbleLayerNotifyShowGameOver(GameOverType type) override;
    void bubbleLayerNotifyShowLastMoves() override;
    void bubbleLayerNotifyShowShooterQueue() override;
    void bubbleLayerNotifyTicketPopped(BubbleType overlay, eng::Vec2 worldPoint) override;
    void bubbleLayerNotifyShowWinLayer() override;

  private:
    // The board's set-up report reaches nobody, so every report first brings the moves counter to
    // the board's own count.
    void syncMovesCounter();

    eng::Sprite* background_ = nullptr;  // children of this layer
    eng::RefPtr<eng::ActionTimeline> timeline_;
    BubbleBoardLayer* board_ = nullptr;
    LayerGameUI* hud_ = nullptr;
    int level_ = 1;
    eng::Node* layoutRoot_ = nullptr;
    NodeScorePopup* scorePopup_ = nullptr;  // children of this layer, above the board
    NodeBoosterMeters* boosterMeters_ = nullptr;
    eng::Node* rescueSign_ = nullptr;

  protected:
    LayerGameRoot() = default;
    friend class eng::Factory;
};

}  // namespace qb
