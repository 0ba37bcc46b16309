#pragma once

#include <functional>

#include "eng/scene/scene.h"

namespace qb {

// How the merge game is played, over the merge screen under "LayerMergeHelp".
class LayerMergeHelp : public eng::Layer {
  public:
    static constexpr const char* kName = "LayerMergeHelp";
    static LayerMergeHelp* create();
    bool init() override;
    // Runs once the popup has closed (the board then points at its first merge).
    std::function<void()> onClosed;

  protected:
    friend class eng::Factory;
    LayerMergeHelp() = default;

  private:
    bool closing_ = false;
};

}  // namespace qb
