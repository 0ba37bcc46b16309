#pragma once

#include "events/wheels/ticket_run_event.h"
#include "events/wheels/ticket_run_map.h"

namespace qb {

// The magic pair event: a two-day window in which won levels bring tickets that buy the levels of
// its card game one after another. The statics are its stored rules (a run started by the calendar
// goes back to level 1 and keeps the tickets held); the layer is its map of eight levels and four
// chests, from which a level is paid and its card board played.
class LayerMagicPair : public TicketRunMap, public TicketRunEvent<LayerMagicPair> {
  public:
    // The child name the layer is added under: the name table's entry 1798.
    static constexpr int kNameEntry = 1798;
    static constexpr const char* kName = "LayerMagicPair";
    static constexpr const char* kEndTimeKey = "magicpair_run_endtime";
    static constexpr const char* kTicketKey = "magicpair_run_ticket";
    static constexpr const char* kLevelKey = "magicpair_level";
    static constexpr const char* kFinishKey = "magicpair_level_finish";
    static constexpr const char* kShowTimeKey = "magicpair_run_showtime";
    static constexpr const char* kBoosterKey = "magic_booster_count";
    static constexpr int kDefaultTickets = 30;
    static constexpr int kDefaultBoosters = 2;
    static constexpr int kAutoShowGap = 900;
    static constexpr unsigned kColour = 0x5a189a;

    static void reset() {
        setStoredInt(kLevelKey, 1);
        setLevelFinished(false);
    }

    static LayerMagicPair* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerMagicPair() = default;
    void onLevelPaid(eng::Node* parent) override;
    eng::Node* createHelp() override;
    eng::Node* createShop() override;
    eng::Node* createRestart() override;
    const char* helpName() const override;
    const char* shopName() const override;
    const char* restartName() const override;
};

}  // namespace qb
