#pragma once

#include "eng/scene/scene.h"

namespace qb {

// The hint popup of the first levels (1, 2, 4, 8 and 11). For now a closable panel with the hint in
// plain words; the mascot, the demonstration and the real texts come with the hint work.
class LayerBubbleGuide : public eng::Layer {
  public:
    static LayerBubbleGuide* create();
    bool init() override;

    // The current level's hint: 0..4 on levels 1, 2, 4, 8 and 11, else -1 (no popup).
    static int getHintIndex();
    static int hintIndexOf(int level);

    void close();

  protected:
    LayerBubbleGuide() = default;
    friend class eng::Factory;
};

}  // namespace qb
