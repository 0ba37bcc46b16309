#pragma once

#include "core/popup_layer.h"

namespace qb {

// A self-closing notice over the level: dimmed, one text, no button; it removes itself 3.0 s after
// it was built.
class LayerLevelNotice : public PopupLayer {
  public:
    static constexpr int kZOrder = 20001;
    static constexpr int kLayoutEntry = 483;
    static constexpr int kEntryText = 60;
    static constexpr float kLifetime = 3.0f;

    static LayerLevelNotice* create();
    bool init() override;

  protected:
    LayerLevelNotice() = default;
    friend class eng::Factory;
};

}  // namespace qb
