#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "eng/base/ref.h"
#include "eng/scene/scene.h"

namespace eng {
class Label;
namespace ui {
class ScrollView;
}
}  // namespace eng

namespace qb {

class NodeEventTimer;
class NodeTournamentRow;

// The tournament: a two-day star race of the player against 30 opponents whose scores grow with the
// race's elapsed time towards finals drawn at its start. The player's index is the number of
// opponents ahead (ties go to the player); places 1 to 10 win coins, mailed when the next race
// starts. `LayerTournament` is the race's model (statics over the store) and its ranking screen.
//
// Store: double "tournament_endtime"; int "tournament_user_star", "tournament_idx" (race counter),
// "tournament_showed"; strings "tournament_names" and "tournament_end_stars" (30 entries joined by
// "*", the scores in descending order).
class LayerTournament : public eng::Layer {
  public:
    static constexpr int kWindowSeconds = 172800;
    static constexpr int kOpponents = 30;
    static constexpr int kPrizePlaces = 10;
    static constexpr int kMinLevel = 31;
    static constexpr int kNameLength = 9;
    static constexpr int kTextPlayer = 538;
    static constexpr const char* kName = "LayerTournament";
    // Base final score of opponent 0..29.
    static constexpr std::array<int, kOpponents> endStars = {174, 90, 80, 54, 46, 42, 28, 25, 23, 19,
                                                             14,  14, 11, 11, 11, 9,  8,  6,  6,  5,
                                                             5,   4,  4,  3,  3,  3,  2,  1,  1,  1};
    // Prize coins of places 1..10 in races of an even counter; a third of them in odd ones.
    static constexpr std::array<int, kPrizePlaces> rewardCoins = {90000, 45000, 30000, 24000, 21000,
                                                                  18000, 15000, 12000, 9000,  6000};

    // The opponents as last loaded.
    static std::vector<int> vectorStars;
    static std::vector<std::string> names;

    // --- the race --------------------------------------------------------------------------------
    // end - now; -1 when over or more than 172,800 s ahead.
    static int getTimeLeft();
    static int getUserStars();
    // Adds the stars of a won level while the race runs; nothing otherwise.
    static void addUserStars(int stars);
    static int getRaceIndex();
    // From level 31, while a race runs whose start popup was not shown yet.
    static bool canAutoShow();
    // The calendar's first question (see the rule in the .cpp); mails the finished race's prize when
    // it answers yes.
    static bool checkStart();
    // A new race: the last prize sent, counters and stars reset, new opponents, and an end at a
    // local midnight at most 172,800 s ahead.
    static void reset();

    // --- the opponents ---------------------------------------------------------------------------
    static std::string makeName();
    static void makeOpponentNames();
    // Names from the store; made anew when fewer than 30 parse.
    static void loadOpponentNames();
    static void makeOpponentStars();
    // The finals from the store (made anew when fewer than 30 parse), scaled by the race's elapsed
    // part unless atEnd.
    static void loadOpponentStars(bool atEnd);
    // The elapsed part of the race, 0..1 (1 once it is over).
    static double elapsedFactor();

    // --- the ranking -----------------------------------------------------------------------------
    // Index 0..30: the first opponent the player reaches (ties go to the player), 30 with no star.
    static int getPlayerRank();
    static int getRowStars(int row);
    static std::string getName(int row);
    // Coins of index 0..9 (a third in odd races), 0 from 10 on.
    static int getPrize(int index);
    // Mails the race's prize to the player's place and clears the stars; nothing without a star.
    static void sendPrize();

    // --- the ranking screen ---------------------------------------------------------------------
    static LayerTournament* create();
    bool init() override;
    void refresh();
    void updatePinnedRow();
    void onTouch(int tag);
    void tick(float dt);
    enum Tag { kTagClose = 0, kTagPlay = 1 };
    // Rows stand 75 points apart in an inner height of 2265.
    static constexpr float kRowStep = 75;
    static constexpr float kListHeight = 2265;
    // Whether the pinned row shows for the player's index at the list's inner y.
    static bool pinnedRowShows(int index, float innerY);

  protected:
    friend class eng::Factory;
    LayerTournament() = default;

  private:
    void close(bool thenPlay);
    eng::RefPtr<eng::ui::ScrollView> list_;
    eng::RefPtr<NodeTournamentRow> pinned_;
    eng::RefPtr<NodeEventTimer> timer_;
    eng::RefPtr<eng::Node> notRanked_;
    std::vector<eng::RefPtr<NodeTournamentRow>> rows_;
    bool closing_ = false;
};

}  // namespace qb
