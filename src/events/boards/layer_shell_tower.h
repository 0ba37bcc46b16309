#pragma once

#include <array>
#include <functional>
#include <string>

#include "eng/base/geometry.h"
#include "eng/base/ref.h"
#include "eng/scene/scene.h"

namespace eng {
class Label;
}

namespace qb {

// The shell-cups tower: a climb of 30 floors, on each of which the player picks one of four shells;
// a shell hides a reward (the climb goes one floor up) or the ghost (the climb stops until the player
// pays to continue or gives up what it collected). `LayerShellTower` is the event's model (statics
// over the store) and the full-screen tower.
//
// Store: double "shell_endTime"; int "shell_ticket" (10, read 0..10), "shell_floor" (-1 = no climb,
// read -1..29), "ghost_floor" (-1), "treat_idx" (continues paid), "last_shell_showtime"; string
// "shell_rewards" (the 13 collected counts joined by "*").
class LayerShellTower : public eng::Layer {
  public:
    static constexpr int kWindowSeconds = 259200;
    static constexpr int kAutoShowFirstSeconds = 259185;
    static constexpr int kAutoShowGap = 900;
    static constexpr int kMaxTickets = 10;
    static constexpr int kFloors = 30;
    static constexpr int kTopFloor = kFloors - 1;
    static constexpr int kShells = 4;
    static constexpr int kKinds = 13;
    static constexpr int kGhost = 13;
    static constexpr int kTopBonus = 100000;
    static constexpr int kFullPrice = 20000;
    static constexpr int kTicketDiscount = 2000;
    static constexpr const char* kName = "LayerShellTower";
    // What one shell of a kind adds to its amount.
    static constexpr std::array<int, kKinds> rewardsCountsArray = {1500, 30, 1,  1,  1,  1, 1,
                                                                   1,    10, 10, 10, 10, 1};
    // Continue price in hundreds of coins by the continues already paid (at most 10 counted).
    static constexpr std::array<int, 12> treatCosts = {0,   150, 150, 350, 350, 350,
                                                       350, 350, 350, 350, 350, 350};
    using Counts = std::array<int, kKinds>;

    // --- window and opening ----------------------------------------------------------------------
    static int getTimeLeft();
    // The first 15 s of the event, or a free climb ready while it runs; and never within 900 s of
    // the last automatic opening.
    static bool canAutoShow();
    static void markShown();
    // A new event: no tickets, no climb. The collected rewards stay until collected or given up.
    static void reset();

    // --- tickets and the climb, read clamped --------------------------------------------------------
    static int getTickets();
    static void addTickets(int n);
    static int shellFloor();
    static int getGhostFloor();
    static int getTreatIndex();
    // Coins a climb costs with the tickets held: 20,000 less 2,000 a ticket, free with 10.
    static int startPrice();
    // Starts a climb on floor 0, paying its price; false (and "show_coins_store" posted) when the
    // coins are short.
    static bool startClimb();
    // The price of the next continue after a catch.
    static int continuePrice();
    // Pays a continue; false (and the coin store asked for) when the coins are short.
    static bool continueClimb();

    // --- the collected rewards -------------------------------------------------------------------
    static Counts loadRewards();
    static void saveRewards(const Counts& counts);
    // What the counts of a kind show and pay: count x rewardsCountsArray, the coins 100,000 more at
    // the top (one coin shell counted there when none was found).
    static int amountOf(const Counts& counts, int kind, bool top);
    static std::string amountText(int kind, int amount);
    // The inventory item whose icon shows a kind.
    static int itemOfKind(int kind);
    // Pays every collected kind as it is shown (the top bonus included from floor 29), clears the
    // counts and ends the climb, in one step. Returns what was paid.
    static Counts collectRewards();
    // Gives up: the counts are lost and the climb ends.
    static void giveUp();

    // --- a pick ----------------------------------------------------------------------------------
    struct Pick {
        std::array<int, kShells> contents{};  // kinds 0..12, kGhost on the ghost's shell
        int picked = 0;
        bool caught = false;
        int floor = 0;  // the floor after the pick
    };
    // The four contents of a pick, from draws of the generator and the game clock.
    static std::array<int, kShells> drawContents(const std::function<long()>& draw, int clock);
    // The ghost's shell for the pick of `picked` on `floor`; writes "ghost_floor" when it catches.
    static int placeGhost(int floor, int picked, const std::function<long()>& draw, int clock);
    // Picks shell p: contents drawn, the ghost placed, and a reward counted together with the floor
    // it climbs to (one step, so an app stop loses neither).
    static Pick pickShell(int p);
    static Pick pickShell(int p, const std::function<long()>& draw, int clock);

    // --- the tower screen -------------------------------------------------------------------------
    static LayerShellTower* create();
    bool init() override;
    void refresh();
    bool isBusy() const { return busy_; }
    // The screen's buttons, as a player taps them.
    void onMainButton();
    void onShell(int p);
    void onClose();
    void onContinue();
    void onGiveUp();
    void onDialogButton(int tag);
    enum DialogTag { kDialogLeave = 0, kDialogStay = 1, kDialogCollect = 2, kDialogGiveUp = 3 };

  protected:
    friend class eng::Factory;
    LayerShellTower() = default;

    // Where the i-th of n held kinds stands in a row of the given spacing (centred on x 0).
    static eng::Vec2 rewardSlotPosition(int index, int held, float spacing, float offset);

  private:
    enum DialogKind { kLeaveDialog, kCaughtDialog, kRewardDialog };
    void buildTower();
    void buildPanels();
    void layShells();
    void showCollectedBar(eng::Node* into, float spacing, float y, bool top);
    void showDialog(DialogKind kind);
    void closeDialog();
    void leaveTower();
    void tick(float dt);
    eng::Vec2 floorPosition(int floor) const;

    eng::RefPtr<eng::Node> tower_, marker_, shellsNode_, startPanel_, ghostPanel_, topPanel_, bar_;
    std::array<eng::RefPtr<eng::Node>, kShells> shells_;
    std::array<eng::RefPtr<eng::Node>, kFloors> floors_;
    eng::RefPtr<eng::Node> mainButton_, collectButton_, closeButton_, dialog_, priceNode_;
    eng::RefPtr<eng::Label> priceText_, ticketText_, timeText_, ghostPrice_;
    bool busy_ = false;
    bool caught_ = false;
    bool closing_ = false;
};

}  // namespace qb
