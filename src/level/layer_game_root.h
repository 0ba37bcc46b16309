#pragma once

#include "board/board_hud_listener.h"
#include "eng/scene/scene.h"

namespace qb {

class BubbleBoardLayer;
class LayerGameUI;

// The level screen's root layer: the level's background, the HUD and the board, whose listener it is.
// For now it answers the three reports the level screen acts on (touches are allowed, the shots go to
// the HUD's moves counter, the points are kept as the level's score) and ignores the rest.
class LayerGameRoot : public eng::Layer, public BoardHudListener {
  public:
    static LayerGameRoot* create();
    bool init() override;

    BubbleBoardLayer* getBoard() const { return board_; }
    LayerGameUI* getHud() const { return hud_; }
    int getLevel() const { return level_; }
    int getScore() const { return score_; }

    // --- BoardHudListener ---
    void bubbleLayerNotifyUpdateRescuedCount(int) override {}
    void bubbleLayerNotifyCollectTool(BubbleType, eng::Vec2, float) override {}
    void bubbleLayerNotifySwapBubble() override {}
    void bubbleLayerNotifyShowReadyGo() override {}
    void bubbleLayerNotifyShowComboPanel(int, float, eng::Vec2, bool, bool, int, bool) override {}
    void bubbleLayerSetToolInUse(bool) override {}
    void bubbleLayerNotifyUpdateToolState() override {}
    bool bubbleLayerCheckTouch() override { return true; }
    void bubbleLayerNotifyUpdateColourMeter(BubbleType, bool) override {}
    void bubbleLayerNotifyShowToolAnimation() override {}
    void bubbleLayerNotifyShowGuide() override {}
    void bubbleLayerNotifyShowWinLayer() override {}
    void bubbleLayerSetMascotHappy(bool) override {}
    void bubbleLayerNotifyShowGameOver(GameOverType) override {}
    void bubbleLayerNotifyUpdateRotationState() override {}
    void bubbleLayerNotifyUpdateToolTrip() override {}
    void bubbleLayerNotifyUpdateRemainingBubble(int shots, bool levelWon) override;
    void bubbleLayerNotifyUpdateScore(int points, bool levelWon) override;
    void bubbleLayerNotifyShowTargetFly(eng::Vec2, eng::Vec2, float) override {}
    void bubbleLayerNotifyMoveToColourMeter(BubbleType, eng::Vec2) override {}
    void bubbleLayerNotifyShowMascotAnimation() override {}

  private:
    BubbleBoardLayer* board_ = nullptr;
    LayerGameUI* hud_ = nullptr;
    int level_ = 0;
    int score_ = 0;
};

}  // namespace qb
