#pragma once

#include <array>
#include <utility>

#include "core/popup_layer.h"

namespace eng {
class SkeletonAnimation;
}

namespace qb {

// The chest-opening popup of the level and star chests: three rewards drawn when it is created,
// a chest that opens on the first tap and reveals them, and a second tap that collects them.
//
// The rewards are stored when the popup is created (the chest was emptied by the same tap); the
// reveal and the coins' flight only show them.
class LayerChestOpen : public PopupLayer {
  public:
    static constexpr const char* kName = "layerChestOpen";
    static constexpr int kZOrder = 10;
    static constexpr int kLayoutEntry = 183;
    static constexpr int kEntryButton = 35;
    static constexpr int kEntryChest = 188;
    static constexpr int kEntrySlots = 189;
    static constexpr int kEntrySlot = 190;  // slots are this name followed by 1, 2, 3
    static constexpr int kEntryIcon = 191;
    static constexpr int kEntryBurstAnchor = 192;
    static constexpr int kTextOpen = 35;
    static constexpr int kTextCollect = 36;
    static constexpr const char* kRoomBurstLayout = "io_scre_room.csb";

    static LayerChestOpen* create();
    bool init() override;

    // 0 level chest, 1 star chest: the chest that opens.
    void setKind(int kind);

    const std::array<std::pair<int, int>, 3>& getRewards() const { return rewards_; }
    bool isOpened() const { return opened_; }
    eng::Node* getButton() const { return button_; }

    // The three rewards: coins, an item (a HUD tool one time in five, else a booster or the undo),
    // coins.
    static std::array<std::pair<int, int>, 3> drawRewards();

  protected:
    void onButton(int tag) override;
    LayerChestOpen() = default;
    friend class eng::Factory;

  private:
    void open();
    void collect();
    void burst();
    void reveal(int slot);
    eng::Node* slot(int n) const;

    std::array<std::pair<int, int>, 3> rewards_{};
    eng::Node* button_ = nullptr;
    eng::SkeletonAnimation* chest_ = nullptr;
    bool opened_ = false;
    bool collected_ = false;
};

// The burst that a revealed reward plays: the layout's pieces (children of its entry-82 child) fly
// out from the middle, turn and fade; the layout's custom "time*T*distance*D*start*S*end*E" tunes it.
class NodeRewardFly : public eng::Node {
  public:
    static NodeRewardFly* create();
    void attachTo(const std::string& layoutFile, eng::Node* parent);

  protected:
    NodeRewardFly() = default;
    friend class eng::Factory;
};

}  // namespace qb
