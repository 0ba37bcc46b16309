#pragma once

#include <array>
#include <functional>

#include "eng/scene/scene.h"
#include "events/wheels/ticket_run_event.h"

namespace eng {
class Label;
namespace ui {
class Button;
}
}  // namespace eng

namespace qb {

// The map of a ticket-run event (the magic pair and the mini cup): a path of eight levels with a
// chest after every second one and a marker at the level to play; the tickets held, the next price
// and the countdown; play, help, shop and close. Playing pays the level, opens the curtain and
// hands over to the event (the magic pair's card board); a map built after a cleared level plays
// its completion: the level's node, the marker's walk, the chest it reaches and, after level 8,
// the start-again popup.
class TicketRunMap : public eng::Layer {
  public:
    static constexpr int kZOrder = 10;
    static constexpr int kRewardZOrder = 20;
    static constexpr float kCurtainAfter = 2.0f;
    static constexpr float kLeaveAfter = 1.0f;
    static constexpr float kRemoveAfter = 1.0f / 3.0f;
    static constexpr float kWalkSeconds = 0.5f;
    static constexpr float kChestShowSeconds = 5.35f;

    // The event's stored rules the map reads and writes.
    struct Rules {
        int (*level)();
        bool (*finished)();
        bool (*enough)();
        int (*cost)();
        int (*tickets)();
        void (*addTickets)(int);
        int (*timeLeft)();
        TicketRunCompletion (*complete)(const std::function<long()>&);
    };
    // What tells one event's map from the other's.
    struct Look {
        int titleText, playText, priceText, notEnoughText;
        unsigned background, colour, curtain;
        int ticketKind;
        // The not-enough text shows only while play can be tapped (else whenever tickets lack).
        bool notEnoughWhilePlayable;
        // A runner walks the path (else a glowing marker), and stars burst out of a cleared stage.
        bool runner;
    };

    void refresh();
    void tick();
    void onButton(int tag);
    // The random numbers of the chest after level 2 and 8 (lrand48 unless told).
    void setDraw(std::function<long()> draw) { draw_ = std::move(draw); }
    bool isPlayEnabled() const;
    eng::Node* marker() const { return marker_; }

  protected:
    bool initMap(const Rules& rules, const Look& look);
    // The level has been paid and the curtain has opened: the event takes over in `parent`.
    virtual void onLevelPaid(eng::Node* parent) { (void)parent; }
    virtual eng::Node* createHelp() = 0;
    virtual eng::Node* createShop() = 0;
    virtual eng::Node* createRestart() = 0;
    virtual const char* helpName() const = 0;
    virtual const char* shopName() const = 0;
    virtual const char* restartName() const = 0;

  private:
    void buildPath();
    void drawPath(int level, bool finished);
    void playLevelComplete();
    void openChest(const TicketRunCompletion& done);
    void walkTo(eng::Vec2 place, std::function<void()> then);
    void bob(bool on);
    // Stars burst out of a cleared stage at `at`.
    void sparkle(eng::Vec2 at);
    void openOnce(const std::function<eng::Node*()>& make, const char* name);
    void enablePlay(bool on);
    void close();
    void play();

    Rules rules_{};
    Look look_{};
    std::function<long()> draw_;
    std::array<eng::Node*, 8> levels_{};
    std::array<eng::Node*, 4> chests_{};
    eng::Node* marker_ = nullptr;
    eng::Node* markerBob_ = nullptr;
    eng::Node* curtainLeft_ = nullptr;
    eng::Node* curtainRight_ = nullptr;
    eng::Label* tickets_ = nullptr;
    eng::Label* price_ = nullptr;
    eng::Label* notEnough_ = nullptr;
    eng::Label* countdown_ = nullptr;
    eng::ui::Button* play_ = nullptr;
    eng::ui::Button* close_ = nullptr;
    bool leaving_ = false;
    bool completing_ = false;
};

}  // namespace qb
