#pragma once

#include "core/popup_layer.h"

namespace qb {

// Explains the level-coins bonus (the home screen's level-coins icon). It changes nothing; both of
// its buttons close it.
class LayerLevelCoinsInfo : public PopupLayer {
  public:
    static constexpr int kLayoutEntry = 873;
    static constexpr int kEntryMessage = 879;

    static LayerLevelCoinsInfo* create();
    bool init() override;

  protected:
    void onButton(int tag) override;

  protected:
    LayerLevelCoinsInfo() = default;
    friend class eng::Factory;
};

}  // namespace qb
