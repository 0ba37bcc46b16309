#pragma once

#include "eng/base/ref.h"
#include "eng/scene/scene.h"

namespace qb {

class NodeEventTimer;

// The tournament's start popup, shown once a race by the entry chain: what the race is, its
// countdown, and a button to the ranking.
class LayerTournamentStart : public eng::Layer {
  public:
    static constexpr const char* kName = "LayerTournamentStart";
    enum Tag { kTagClose = 0, kTagGo = 1 };
    static LayerTournamentStart* create();
    bool init() override;
    void onTouch(int tag);
    void tick(float dt);

  protected:
    friend class eng::Factory;
    LayerTournamentStart() = default;

  private:
    eng::RefPtr<NodeEventTimer> timer_;
    bool closing_ = false;
};

}  // namespace qb
