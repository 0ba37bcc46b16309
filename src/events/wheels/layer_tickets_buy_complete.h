#pragma once

#include <array>

#include "events/wheels/ticket_run_popup.h"

namespace qb {

// The popup after a ticket pack has been credited: the pack's item, coins and tickets with their
// counts, which the crediting pass wrote before it opened. Closing it changes nothing else.
class LayerTicketsBuyComplete : public TicketRunPopup {
  public:
    static constexpr const char* kName = "LayerTicketsBuyComplete";
    // The item that pictures the tickets of an event's kind (LayerCoinsStore::kTicketsMagicPair or
    // kTicketsMiniCup).
    static constexpr int kMagicPairTicketItem = 20;
    static constexpr int kMiniCupTicketItem = 19;
    static int ticketItemOf(int kind);

    static LayerTicketsBuyComplete* create();
    bool init() override;
    // The counts of the three items to come, then the items, shown with them.
    void setRewardCounts(int a, int b, int c);
    void setRewardItems(int a, int b, int c);
    int shownItems() const { return shown_; }

  protected:
    friend class eng::Factory;
    LayerTicketsBuyComplete() = default;
    void onButton(int tag) override;

  private:
    std::array<int, 3> counts_{};
    int shown_ = 0;
};

}  // namespace qb
