#pragma once

namespace qb {

// The jackpot mini-game's model: free balls, the ticket meter and the event window.
class LayerJackpot {
  public:
    static constexpr int kWindowSeconds = 172800;
    static constexpr int kMaxTickets = 5;
    // Adds n to the free balls, int "dropFreeCount" (default 0).
    static void addBalls(int n);
    static int getBalls();
    // Seconds until "jackpot_endTime"; -1 unless 0 < left <= 172,800.
    static int getTimeLeft();
    // int "jackpot_ticket" (default 0), read capped at 5.
    static int getTickets();
    // Adds n (may be negative).
    static void addTickets(int n);
    // Whether the event opens by itself on a home entry. Its own screen is not built yet, so it
    // never does.
    static bool canAutoShow() { return false; }
};

}  // namespace qb
