#pragma once

#include <array>
#include <functional>

#include "events/ticket_count_event.h"
#include "events/wheels/layer_wheel.h"

namespace eng {
class Label;
}

namespace qb {

// The wish wheel: a one-day event whose won levels bring wish tickets; ten tickets buy a spin of an
// eight-segment wheel of bonus percentages, and the best percentage reached (never below 30) raises a
// pack of coins and four items the player can buy. Buying it starts the wheel over.
//
// Store: double "wish_wheel_endtime"; int "wwt" (tickets, 10 at a start, a negative value reads 0),
// "wwreward" (best percentage, read at least 30), "ww_spin_times" (spins since the start).
class LayerWishWheel : public LayerWheel, public TicketCountEvent<LayerWishWheel> {
  public:
    static constexpr const char* kEndTimeKey = "wish_wheel_endtime";
    static constexpr const char* kTicketKey = "wwt";
    static constexpr const char* kPercentKey = "wwreward";
    static constexpr const char* kSpinsKey = "ww_spin_times";
    static constexpr int kDefaultTickets = 10;
    static constexpr int kWindowSeconds = 172800;
    static constexpr int kSpinPrice = 10;
    static constexpr int kMinPercent = 30;
    static constexpr int kNameEntry = 434;
    static constexpr int kStoreId = 31;
    static constexpr int kSlots = 5;
    static constexpr float kSpinSeconds = 6.0f;
    static constexpr const char* kTexts = "lifeboat_sales.csv";

    static constexpr std::array<int, 8> wheelPercent = {100, 50, 200, 30, 120, 90, 160, 70};
    static constexpr std::array<int, kSlots> rewardCount = {18000, 2, 2, 2, 2};
    static constexpr std::array<int, kSlots> rewardItems = {14, 0, 2, 1, 5};

    // --- the model ---------------------------------------------------------------------------------
    static int getMaxPercent();
    static void setMaxPercent(int percent);
    // 45 x the first segment of the best percentage; 0 when it is not on the wheel.
    static int getMaxPercentAngle();
    static int getSpinTimes();
    // A new run: 10 tickets, 30 %, no spins.
    static void reset();
    // Whether segment `segment` may be drawn after `spinsBefore` spins: 100 % from the fourth spin,
    // 120 % from the sixth, 160 % from the eighth, 200 % from the eleventh, the others always.
    static bool segmentAllowed(int segment, int spinsBefore);
    // The pack's amount of slot 0..4 at `percent`, computed in single precision; above 1,000 it is
    // cut down to whole thousands.
    static int packAmount(int slot, int percent);

    // One spin as it is decided, and written, the moment the spin button is released.
    struct Spin {
        int segment = 0;
        int percent = 0;
        int ticketsBefore = 0;
        int percentBefore = 0;
        bool raise = false;
    };
    // Needs 10 tickets (nullopt-like: segment -1 when short). Takes the 10 tickets, counts the spin,
    // draws the segment (draw() mod 8, again until allowed) and stores a raised best percentage, all
    // before the wheel turns; the turning only shows it.
    static Spin decideSpin(const std::function<long()>& draw);
    // What buying the pack pays at the best percentage: slot amounts, credited (coins and items) and
    // followed by a new run. Returns the amounts.
    static std::array<int, kSlots> creditPack();

    // --- the screen --------------------------------------------------------------------------------
    static LayerWishWheel* create();
    bool init() override;
    // The texts and the spin button's state from the store (the shown values while a spin plays).
    void refresh();
    // The spin button: decides a spin when 10 tickets are there and plays it.
    void spin();
    // The burst of sparkles at the pointer when the wheel stops.
    void showSelectEffect();
    void onButton(int tag);

    float wheelRotation() const;
    eng::Node* wheelNode() const { return wheel_; }
    const eng::Label* ticketsText() const { return ticketsText_; }
    const eng::Label* percentText() const { return percentText_; }
    const eng::Label* amountText(int slot) const { return amountTexts_[static_cast<size_t>(slot)]; }

  protected:
    friend class eng::Factory;
    LayerWishWheel() = default;

  private:
    void buildWheel(eng::Node* root, float top);
    void buildPack(eng::Node* root, float top);
    void buildButtons(eng::Node* root);
    void showValues(int tickets, int percent);
    void landed(const Spin& spin);

    eng::Node* wheel_ = nullptr;
    eng::Node* highlight_ = nullptr;
    eng::Node* pointer_ = nullptr;
    eng::Node* lever_ = nullptr;
    eng::Node* badge_ = nullptr;
    eng::Node* pack_ = nullptr;
    eng::Label* ticketsText_ = nullptr;
    eng::Label* percentText_ = nullptr;
    std::array<eng::Label*, kSlots> amountTexts_{};
    eng::Node* spinReady_ = nullptr;
    eng::Node* spinShort_ = nullptr;
};

}  // namespace qb
