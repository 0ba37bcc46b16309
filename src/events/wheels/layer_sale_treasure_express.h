#pragma once

namespace qb {

// The event's window.
class LayerSaleTreasureExpress {
  public:
    static constexpr int kWindowSeconds = 172800;
    // Seconds until "treasure_express_endtime" on the game clock; -1 unless 0 < left <= 172,800.
    static int getTimeLeft();
    // express tickets held: entry 0 of the "*"-joined trip record "treasure_express_config" (10 while the
    // record is empty).
    static int getTickets();
    // Adds n; the count never goes below 0.
    static void addTickets(int n);
};

}  // namespace qb
