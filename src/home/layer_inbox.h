#pragma once

#include "eng/scene/scene.h"

namespace qb {

// The inbox. For now an empty panel that closes on a tap: no mail is ever delivered, so there
// is nothing to claim and nothing posts "mail_changed".
class LayerInbox : public eng::Layer {
  public:
    static LayerInbox* create();
    bool init() override;

    // Unclaimed mails: none until mails exist.
    static int getUnreadMailCount();

    void close();

  protected:
    friend class eng::Factory;
    LayerInbox() = default;
};

}  // namespace qb
