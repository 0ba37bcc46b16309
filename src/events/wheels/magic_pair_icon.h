#pragma once

#include "events/wheels/ticket_run_icon.h"

namespace qb {

// The magic pair's home icon: a face-down and a face-up card; a tap opens the map.
class MagicPairIcon : public TicketRunIcon {
  public:
    static constexpr const char* kName = "MagicPairIcon";
    static MagicPairIcon* create();
    bool init() override { return eng::Node::init(); }
    void attachTo(eng::Node* place, eng::Node* home);

  protected:
    friend class eng::Factory;
    MagicPairIcon() = default;
};

}  // namespace qb
