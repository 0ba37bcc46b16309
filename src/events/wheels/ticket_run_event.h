#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/user_store.h"
#include "events/ticket_count_event.h"
#include "events/wheels/magic_pair_ticket_plan.h"

namespace qb {

// What the map's completion of a cleared level did: the level cleared (0 when none waited) and the
// chest it credited (item, amount).
struct TicketRunCompletion {
    int level = 0;
    std::vector<std::pair<int, int>> rewards;
};

// A two-day ticket event played as a map of eight levels bought one at a time with tickets, in order,
// the chain starting again at level 1 after level 8. Event names its keys (kLevelKey, kFinishKey,
// kShowTimeKey besides the window and tickets) and the gap between two automatic openings.
template <typename Event>
class TicketRunEvent : public TicketCountEvent<Event> {
  public:
    static constexpr int kLevels = 8;
    static constexpr std::array<int, kLevels> kPrices = {30, 32, 34, 36, 36, 38, 38, 38};
    static constexpr int kPriceAbove = 38;
    // Within the first 15 s of its window the event opens even without the tickets for a level.
    static constexpr int kAutoShowFirstSeconds = 172785;

    static int priceOf(int level) {
        if (level > kLevels) return kPriceAbove;
        return kPrices[static_cast<size_t>(std::clamp(level, 1, kLevels) - 1)];
    }
    // A stored level outside 1..8 (an old or edited store) reads as the nearest level.
    static int getLevel() { return std::clamp(getStoredInt(Event::kLevelKey, 1), 1, kLevels); }
    static int getLevelCost() { return priceOf(getLevel()); }
    static bool hasEnoughTickets() { return TicketCountEvent<Event>::getTickets() >= getLevelCost(); }
    static bool isLevelFinished() { return getStoredInt(Event::kFinishKey, 0) != 0; }
    static void setLevelFinished(bool finished) { setStoredInt(Event::kFinishKey, finished ? 1 : 0); }

    // After a cleared level: the next one, except after level 8, which stays until a restart.
    static void advanceLevel() {
        const int level = getLevel();
        if (level < kLevels) setStoredInt(Event::kLevelKey, level + 1);
    }

    static MagicPairTicketPlan planTickets() {
        return planFor(getLevel(), TicketCountEvent<Event>::getTickets());
    }

    static MagicPairTicketPlan planFor(int level, int tickets) {
        MagicPairTicketPlan plan;
        int t = tickets;
        auto payFrom = [&](int first) {
            for (int i = first; i < kLevels; ++i) {
                if (t < kPrices[static_cast<size_t>(i)]) {
                    plan.next = static_cast<float>(kPrices[static_cast<size_t>(i)]);
                    return;
                }
                plan.playable += 1;
                t -= kPrices[static_cast<size_t>(i)];
            }
        };
        payFrom(std::clamp(level, 1, kLevels) - 1);
        while (plan.next == 0) payFrom(0);
        plan.left = static_cast<float>(t);
        return plan;
    }

    // The chest reached after an even level (item, amount; coins are item 14); none after an odd one.
    static std::vector<std::pair<int, int>> chestRewards(int level, const std::function<long()>& draw) {
        switch (level) {
            case 2:
                return {{14, 3000}, {static_cast<int>(draw() % 2), 1}};
            case 4:
                return {{14, 5000}, {5, 2}};
            case 6:
                return {{14, 7500}, {1, 1}};
            case 8: {
                const int item = 2 + static_cast<int>(draw() % 4);
                return {{14, 10000}, {4, 1}, {item, 1}};
            }
            default:
                return {};
        }
    }

    // Once back on the map after a cleared level: the chest it reaches is credited, the flag cleared
    // and the next level set, all in one step so that a stop in the show loses or repeats nothing.
    using Completion = TicketRunCompletion;
    static Completion completeLevel(const std::function<long()>& draw) {
        Completion done;
        if (!isLevelFinished()) return done;
        done.level = getLevel();
        done.rewards = chestRewards(done.level, draw);
        for (const auto& [item, amount] : done.rewards) Inventory::grantReward(item, amount);
        setLevelFinished(false);
        advanceLevel();
        return done;
    }

    static bool canAutoShow() {
        const int left = TicketCountEvent<Event>::getTimeLeft();
        const bool wanted = left > kAutoShowFirstSeconds || (left > 0 && hasEnoughTickets());
        const int shown = getStoredInt(Event::kShowTimeKey, 0);
        return wanted && (shown == 0 || getGameSeconds() - shown > Event::kAutoShowGap);
    }
    static void markShown() { setStoredInt(Event::kShowTimeKey, getGameSeconds()); }
};

}  // namespace qb
