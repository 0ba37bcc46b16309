#pragma once

#include "core/popup_layer.h"

namespace qb {

// The video offer after declining the out-of-moves popup: five shots (once a day, from level 81) or
// three shots (once a run, from level 51) for watching a video. The offer counts as used when it is
// shown. The level scene grants the shots and closes the popup when the video was watched.
//
// Store: int "add_five_v_d" (day of the year the five-shots offer was last shown, -1 never).
class LayerAddMovesVideo : public PopupLayer {
  public:
    static constexpr int kNameEntry = 1938;  // its name on the HUD
    static constexpr const char* kFiveShotsDayKey = "add_five_v_d";
    static constexpr int kLayoutEntry = 2166;
    static constexpr int kEntryMessage = 879;
    static constexpr int kEntryShotsLabel = 2176;
    static constexpr int kEntryPictures = 1378;
    static constexpr int kEntryFiveShots = 2175;
    static constexpr int kEntryThreeShots = 1474;
    static constexpr int kTagVideo = 1;

    static LayerAddMovesVideo* create();
    bool init() override;

    // Set once the three-shots offer was shown in this run.
    static bool hasShowAdd3;

    bool offersFiveShots() const { return five_; }

  protected:
    void onButton(int tag) override;

  private:
    bool five_ = false;

  protected:
    LayerAddMovesVideo() = default;
    friend class eng::Factory;
};

// The five-shots offer: not yet shown today, a video ready and the current level above 80.
bool canOfferFiveMoves();
// The three-shots offer: not yet shown in this run, a video ready and the current level above 50.
bool canOfferThreeMoves();

}  // namespace qb
