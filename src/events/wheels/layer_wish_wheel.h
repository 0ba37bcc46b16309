#pragma once

namespace qb {

// The event's window.
class LayerWishWheel {
  public:
    static constexpr int kWindowSeconds = 172800;
    // Seconds until "wish_wheel_endtime" on the game clock; -1 unless 0 < left <= 172,800.
    static int getTimeLeft();
    // wish tickets held (default 10; a negative stored value reads as 0).
    static int getTickets();
    // Adds n; the count never goes below 0.
    static void addTickets(int n);
};

}  // namespace qb
