#pragma once

#include <string>
#include <vector>

#include "core/popup_layer.h"

namespace qb {

// Shown instead of LayerQuitLevel when leaving would forfeit what was collected in this level: it
// lists what would be lost (a row per kind, only those with at least one), and offers to go on or to
// give the level up (its Quit button), which shows the lost screen. Going on (Continue or the X)
// resumes the level when shots are left, and brings back the out-of-moves offer when none are. A won
// level opens no confirmation (create() gives nullptr).
class LayerConfirmQuitLevel : public PopupLayer {
  public:
    static constexpr const char* kName = "LayerConfirmQuitLevel";
    static constexpr int kLayoutEntry = 882;
    static constexpr int kEntryMessage = 12;
    static constexpr int kEntryRows = 889;
    static constexpr int kEntryContinue = 507;
    static constexpr int kEntryRowEffect = 904;
    static constexpr int kEntryRowPicture = 340;
    static constexpr int kEntryLeave = 453;
    static constexpr int kTagContinue = 1;
    static constexpr int kTagLeave = 2;
    static constexpr int kOpenEndFrame = 135;
    static constexpr int kCloseStartFrame = 215;
    static constexpr int kCloseEndFrame = 235;
    static constexpr float kTallShift = 160;
    static constexpr int kLoseZOrder = 20;

    // Quest progress or any event ticket collected in the running level (stars do not count).
    static bool hasCollectedInLevel();

    // One row: its layout (a name-table entry) and the amount it shows.
    struct Row {
        int layoutEntry;
        int amount;
    };
    // The rows to show, in their fixed order: quest progress, magic-pair tickets, stars, merge,
    // wish-wheel, treasure-express and mini-cup tickets, each only with an amount of at least 1.
    static std::vector<Row> rowsToShow();
    // The quest row's picture: the running quest's colour in the level's bubble skin.
    static std::string questPictureFrame();

    static LayerConfirmQuitLevel* create();
    bool init() override;

  protected:
    void onButton(int tag) override;

  private:
    void addRows();
    bool midLevel_ = false;

  protected:
    LayerConfirmQuitLevel() = default;
    friend class eng::Factory;
};

}  // namespace qb
