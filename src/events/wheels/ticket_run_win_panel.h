#pragma once

#include <functional>
#include <string>

#include "eng/scene/scene.h"
#include "events/wheels/magic_pair_ticket_plan.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace qb {

// The level-won panel of a ticket-run event: the level's tickets are credited when it is built, and
// the bar shows the way to the next level's price before and after them (running to the end and
// starting again when a level became affordable).
class TicketRunWinPanel : public eng::Layer {
  public:
    static constexpr float kBarWidth = 222;

    struct Event {
        int titleText = 0;
        unsigned colour = 0;
        std::function<MagicPairTicketPlan()> plan;
        std::function<bool()> hasEnoughTickets;
        std::function<void(int)> addTickets;
        int levelTickets = 0;
    };

    // Percent of the way from the tickets left to the next price (next 0 reads as 1).
    static float percentOf(const MagicPairTicketPlan& plan);

    float barPercent() const { return shown_; }

  protected:
    bool initPanel(const Event& event);

  private:
    void showBar(float percent);
    void showPlan(const MagicPairTicketPlan& plan, bool enough);

    eng::Sprite* fill_ = nullptr;
    eng::Node* marker_ = nullptr;
    eng::Label* text_ = nullptr;
    eng::Node* badge_ = nullptr;
    eng::Label* badgeText_ = nullptr;
    float shown_ = 0;
};

}  // namespace qb
