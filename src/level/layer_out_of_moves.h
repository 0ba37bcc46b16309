#pragma once

#include "core/popup_layer.h"

namespace qb {

// Offered when the shots of a level run out without a win: five more shots for one five-shots item
// (item 1) or for coins, or declining (its button or its X), which leads to a video offer, the quit
// popup or the confirmation that lists what leaving would forfeit.
class LayerOutOfMoves : public PopupLayer {
  public:
    static constexpr int kNameEntry = 905;  // its name on the HUD
    static constexpr int kLayoutEntry = 498;
    static constexpr int kEntryTitle = 383;
    static constexpr int kEntryDecline = 332;
    static constexpr int kEntryOffer = 508;
    static constexpr int kEntryBuy = 506;
    static constexpr int kEntryPrice = 32;
    static constexpr int kEntryItemCount = 317;
    static constexpr int kTagBuy = 1;
    static constexpr int kDimOpacity = 70;
    static constexpr int kExtraShots = 5;

    static LayerOutOfMoves* create();
    bool init() override;
    // Opens the offer on `parent` (the HUD) under its name unless one is open there already.
    static void openOn(eng::Node* parent, int z);

    // What declining opens, in this order of preference.
    enum class Decline { VideoOffer, QuitLevel, ConfirmQuit };
    static Decline declineChoice();

  protected:
    void onButton(int tag) override;

  private:
    void refresh();
    void buy();
    void decline();
    int purchases_ = 0;

  protected:
    LayerOutOfMoves() = default;
    friend class eng::Factory;
};

}  // namespace qb
