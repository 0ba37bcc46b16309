#pragma once

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "eng/scene/scene.h"
#include "events/timed_event.h"

namespace eng {
class Label;
namespace ui {
class Button;
}
}  // namespace eng

namespace qb {

// The treasure express: a one-day event of the calendar in which express tickets won in levels spin
// a highlight round a ring of twelve prizes; each spin's prize rides in the next of the train's four
// boxes, and a full train is paid out by the trip's pack (or left for a new trip). The statics are its
// stored rules over the trip record "treasure_express_config"; the layer is the ring and the train.
class LayerSaleTreasureExpress : public eng::Layer, public TimedEvent<LayerSaleTreasureExpress> {
  public:
    static constexpr int kNameEntry = 433;
    static constexpr const char* kTexts = "lifeboat_treasure_express.csv";
    enum Tag : int { kTagClose = 0, kTagSpin = 1, kTagPack = 2, kTagNewTrip = 3, kTagHelp = 4 };

    static constexpr const char* kEndTimeKey = "treasure_express_endtime";
    static constexpr const char* kRecordKey = "treasure_express_config";
    // The four slots of the trip a pack was requested for, with its tier: "tier*s0*s1*s2*s3".
    static constexpr const char* kPackKey = "treasure_express_pack";

    // --- the trip record ---------------------------------------------------------------------------
    static std::vector<int> loadRecord();
    static void saveRecord(const std::vector<int>& record);
    // A new event: 10 tickets, one free new trip, the highlight on slot 8, an empty train, the next tier.
    static void reset();
    static int getTickets();
    // The count never goes below 0.
    static void addTickets(int n);
    static int getFreeTrips();
    static int getPosition();
    static int getWonCount();
    static int getWonSlot(int i);
    static int getTier();
    static int getRewardCount(int slot);
    static bool isTripComplete() { return getWonCount() >= 4; }

    // --- spins and trips ---------------------------------------------------------------------------
    struct Spin {
        int from = 0;   // the slot the highlight leaves
        int steps = 0;  // drawn steps; the highlight makes steps + 25 moves
        int slot = 0;   // where it stops: the prize
        int box = 0;    // the train's box the prize rides in
    };
    // Takes 10 tickets and decides the prize, saved together, so the animation only replays it;
    // nothing when the train is full or fewer than 10 tickets are held.
    static std::optional<Spin> takeSpin(const std::function<long()>& draw);

    enum class NewTrip { NotComplete, NeedsCoins, Started };
    // An empty train for a full one without its prizes: free once per event, else 2000 coins, which
    // need more than 2000 held.
    static NewTrip takeNewTrip();
    // After the pack: the bought trip is emptied, unless a new trip was started meanwhile.
    static bool emptyBoughtTrip();

    // --- the pack ----------------------------------------------------------------------------------
    // Keeps the full train's slots and asks the host for the pack of the tier; false (and no request)
    // while the train is not full.
    static bool requestPack();
    // Credits the requested trip's prizes, once; without a request the train standing full is paid.
    // Returns the prizes credited (item, amount).
    static std::vector<std::pair<int, int>> creditPack();

    // --- the layer ---------------------------------------------------------------------------------
    static LayerSaleTreasureExpress* create();
    bool init() override;
    // Shows the record: tickets, highlight, boxes, buttons, prices.
    void refresh();
    // The spin button: takes the tickets, decides the prize and starts the highlight's run.
    void spin();
    // One move of the highlight with `stepsLeft` moves after it; the last one lands.
    void stepHighlight(int stepsLeft);
    // The trip whose pack was just credited (and emptied in the store) stays on the train until it
    // drives off.
    void showBoughtTrip();
    // The train drives off with the bought prizes and comes back empty.
    void startNewTrip();
    void onButton(int tag);

    // For tests and the screens that watch the ride.
    bool isBusy() const { return spinning_ || riding_; }
    int shownPosition() const { return shownPosition_; }
    eng::Node* train() const { return train_; }
    eng::Node* box(int i) const { return boxes_[static_cast<size_t>(i)]; }

  protected:
    friend class eng::Factory;
    LayerSaleTreasureExpress() = default;

  private:
    void buildRing(eng::Node* root);
    void buildTrain(eng::Node* root);
    void buildButtons(eng::Node* root);
    void land();
    void showBox(int i, int slot);
    void popCompletePanel();
    void say(int textRow);
    void close();
    int shownWon() const;
    void turnWheels(bool on);

    eng::Node* root_ = nullptr;
    std::array<eng::Node*, 12> slots_{};
    std::array<eng::Node*, 4> boxes_{};
    eng::Node* highlight_ = nullptr;
    eng::Node* train_ = nullptr;
    eng::Node* completePanel_ = nullptr;
    eng::Node* bubble_ = nullptr;
    eng::Label* bubbleText_ = nullptr;
    eng::Label* ticketsText_ = nullptr;
    eng::Label* topCounter_ = nullptr;
    eng::Label* priceText_ = nullptr;
    eng::Label* freeText_ = nullptr;
    eng::Node* coinPrice_ = nullptr;
    eng::ui::Button* spinButton_ = nullptr;
    eng::ui::Button* closeButton_ = nullptr;
    eng::ui::Button* packButton_ = nullptr;
    eng::ui::Button* newTripButton_ = nullptr;
    std::optional<Spin> spin_;
    int shownPosition_ = 0;
    bool spinning_ = false;
    bool riding_ = false;
    bool boughtTripShown_ = false;
    bool closing_ = false;
};

}  // namespace qb
