#pragma once

namespace qb {

// The shell-cups tower's model.
class LayerShellTower {
  public:
    static constexpr int kWindowSeconds = 259200;
    static constexpr int kMaxTickets = 10;
    // Seconds until "shell_endTime"; -1 unless 0 < left <= 259,200.
    static int getTimeLeft();
    // int "shell_ticket", default 10, read capped at 10.
    static int getTickets();
    static void addTickets(int n);
    // Whether the event opens by itself on a home entry. Its own screen is not built yet, so it
    // never does.
    static bool canAutoShow() { return false; }
    // A new climb: tickets 0; the tower's floors come with the tower.
    static void reset();
};

}  // namespace qb
