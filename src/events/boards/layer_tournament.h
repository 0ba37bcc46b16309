#pragma once

namespace qb {

// The tournament star race: the player's stars while a race runs.
class LayerTournament {
  public:
    static constexpr int kWindowSeconds = 172800;
    // end - now with end = the double "tournament_endtime"; -1 when over or more than 172,800 s ahead.
    static int getTimeLeft();
    // int "tournament_user_star".
    static int getUserStars();
    // Adds the stars of a won level while the race runs (time left >= 1); nothing otherwise.
    static void addUserStars(int stars);
    // Whether the event opens by itself on a home entry. Its own screen is not built yet, so it
    // never does.
    static bool canAutoShow() { return false; }
    // The calendar's first question: from level 31 on, when no race was ever stored, the last one
    // ended at least 172,800 s ago, or its end lies more than 172,800 s ahead (a clock set back).
    // The finished race's prize goes out with the opponents' ranking, which comes with the race.
    static bool checkStart();
    // A new race: "tournament_showed" = 0, "tournament_idx" + 1, "tournament_user_star" = 0 and the
    // end time now + 172,800 in "tournament_endtime".
    static void reset();
};

}  // namespace qb
