#pragma once

#include <functional>

#include "eng/scene/scene.h"

namespace qb {

// All five stages of the resort at a glance, over the build screen under "LayerMergeOverView";
// tapping a stage shows its page.
class LayerMergeOverView : public eng::Layer {
  public:
    static constexpr const char* kName = "LayerMergeOverView";
    static LayerMergeOverView* create(int shownStage);
    bool init() override;
    // Closes, then shows `stage` (or only closes for -1).
    void pick(int stage);
    std::function<void(int stage)> onPicked;

  protected:
    friend class eng::Factory;
    LayerMergeOverView() = default;

  private:
    int shown_ = 0;
    bool closing_ = false;
};

}  // namespace qb
