#pragma once

namespace qb {

// The monopoly board's model: dice and the event window.
class LayerMonopoly {
  public:
    static constexpr int kWindowSeconds = 432000;
    // int "monopoly_dice_count", default 3.
    static int getDice();
    // Adds n (may be negative), floored at 0.
    static void addDice(int n);
    // Seconds until "monopoly_endTime" on the game clock; -1 unless 0 < left <= 432,000.
    static int getTimeLeft();
    // int "monopoly_ticket", default 0: tickets not yet turned into dice.
    static int getTickets();
    static void addTickets(int n);
    // Whether the event opens by itself on a home entry. Its own screen is not built yet, so it
    // never does.
    static bool canAutoShow() { return false; }
    // A new event: the dice topped up to 3 (more are kept); the board's own state comes with the board.
    static void reset();
};

}  // namespace qb
