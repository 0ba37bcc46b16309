#pragma once

namespace qb {

// The piggy bank's model: six days of saving coins, six days of rest, from level 25 on.
class LayerPiggyBank {
  public:
    static constexpr int kCycleSeconds = 518400;
    static constexpr int kMinLevel = 25;
    static constexpr int fullCoinsCount = 65000;

    // Seconds left in the running cycle; -1 below level 25 and while resting. Starts a new cycle
    // (reset) when none was ever set, the rest is over, or the stored end lies more than six days ahead.
    static int getTimeLeft();
    // "piggy_show" = 0, "piggy_coins" = 0, "piggy_endtime" = now + 518,400 (double), "piggy_buy" = 0.
    static void reset();
    // int "piggy_coins" read capped at 65,000.
    static int count();
    // "piggy_buy" is 1: the break purchase was credited.
    static bool isBought();
    // Whether the event opens by itself on a home entry. Its own screen is not built yet, so it
    // never does.
    static bool canAutoShow() { return false; }
};

}  // namespace qb
