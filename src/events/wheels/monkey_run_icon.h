#pragma once

#include "events/wheels/ticket_run_icon.h"

namespace qb {

// The mini cup's home icon: a gold cup; a tap opens the map.
class MonkeyRunIcon : public TicketRunIcon {
  public:
    static constexpr const char* kName = "MonkeyRunIcon";
    static MonkeyRunIcon* create();
    bool init() override { return eng::Node::init(); }
    void attachTo(eng::Node* place, eng::Node* home);

  protected:
    friend class eng::Factory;
    MonkeyRunIcon() = default;
};

}  // namespace qb
