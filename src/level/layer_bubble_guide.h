#pragma once

#include "core/popup_layer.h"

namespace qb {

// The hint popup of the first levels (1, 2, 4, 8 and 11): the popup family's panel with a title, the
// level's hint text and a button; the button and the X close it. The mascot and the demonstration
// come with the hint work.
class LayerBubbleGuide : public PopupLayer {
  public:
    static constexpr int kLayoutEntry = 1543;
    static constexpr int kEntryMessage = 879;
    static constexpr int kTextTitle = 181;
    static constexpr int kTextButton = 3;
    static constexpr int kFirstHintText = 176;
    static constexpr int kDimOpacity = 150;
    // The button is found by this name, which the level checker also taps.
    static constexpr const char* kButtonName = "Button1";

    static LayerBubbleGuide* create();
    bool init() override;

    // The current level's hint: 0..4 on levels 1, 2, 4, 8 and 11, else -1 (no popup).
    static int getHintIndex();
    static int hintIndexOf(int level);
    // The text id of hint i and the lines it is spread over.
    static int hintText(int hint) { return kFirstHintText + hint; }
    static int hintLines(int hint);

  protected:
    void onButton(int tag) override;

    LayerBubbleGuide() = default;
    friend class eng::Factory;
};

}  // namespace qb
