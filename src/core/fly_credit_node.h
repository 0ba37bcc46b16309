#pragma once

#include <functional>

#include "eng/scene/node.h"

namespace qb {

// The carrier of a fly-to effect: what flies is its child, and what the effect credits is paid by
// arrive() when it lands. If the carrier is cleaned up first (its screen closed, the scene
// replaced) the credit is paid then, so an interrupted effect never loses what it carried.
class FlyCreditNode : public eng::Node {
  public:
    static FlyCreditNode* create(std::function<void()> credit);
    bool init(std::function<void()> credit);

    // Pays the credit; later calls (and the cleanup) pay nothing.
    void arrive();
    bool hasArrived() const { return !credit_; }

    void cleanup() override;

  private:
    std::function<void()> credit_;

  protected:
    FlyCreditNode() = default;
    friend class eng::Factory;
};

}  // namespace qb
