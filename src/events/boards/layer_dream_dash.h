#pragma once

namespace qb {

// The dream dash board's model: dice, tickets and the event window.
class LayerDreamDash {
  public:
    static constexpr int kWindowSeconds = 432000;
    static constexpr const char* kDiceChanged = "add_dice_num";
    // int "dice_count", default 3: the dice in hand.
    static int getDice();
    // Adds n, floored at 0, and posts "add_dice_num".
    static void addDice(int n);
    // Seconds until "dream_endTime"; -1 unless 0 < left <= 432,000.
    static int getTimeLeft();
    // int "dream_ticket", default 0.
    static int getTickets();
    static void addTickets(int n);
    // Whether the event opens by itself on a home entry. Its own screen is not built yet, so it
    // never does.
    static bool canAutoShow() { return false; }
    // A new event: 3 dice and no tickets; the board's own state comes with the board.
    static void reset();
};

}  // namespace qb
