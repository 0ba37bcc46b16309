#pragma once

#include "events/wheels/ticket_run_event.h"
#include "events/wheels/ticket_run_map.h"

namespace qb {

// The mini cup event: a two-day ticket run over eight stages at the magic pair's prices. A run
// started by the calendar begins at stage 1 with 30 tickets. The layer is its map, where a runner
// walks the stages; a stage has no game of its own: playing it pays its price and closes the map.
class LayerMiniCup : public TicketRunMap, public TicketRunEvent<LayerMiniCup> {
  public:
    // The child name the layer is added under: the name table's entry 943.
    static constexpr int kNameEntry = 943;
    static constexpr const char* kName = "LayerMiniCup";
    static constexpr const char* kEndTimeKey = "monkey_run_endtime";
    static constexpr const char* kTicketKey = "monkey_run_ticket";
    static constexpr const char* kLevelKey = "monkey_level";
    static constexpr const char* kFinishKey = "monkey_level_finish";
    static constexpr const char* kShowTimeKey = "monkey_run_showtime";
    static constexpr const char* kRestartTimesKey = "monkey_restart_times";
    static constexpr int kDefaultTickets = 30;
    static constexpr int kAutoShowGap = 480;
    static constexpr unsigned kColour = 0x7f1d1d;

    // Opens a fresh window of two days from now.
    static void reset();
    // Start again at stage 1 after stage 8 (the restart popup); the tickets stay.
    static void restartRun();
    // While set, the home scene's entry chain opens the map again; building a map clears it.
    static bool isRestart() { return restartFlag(); }
    static void setRestart(bool on) { restartFlag() = on; }

    // Building the map counts as an opening.
    static LayerMiniCup* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerMiniCup() = default;
    eng::Node* createHelp() override;
    eng::Node* createShop() override;
    eng::Node* createRestart() override;
    const char* helpName() const override;
    const char* shopName() const override;
    const char* restartName() const override;

  private:
    static bool& restartFlag() {
        static bool flag = false;
        return flag;
    }
};

}  // namespace qb
