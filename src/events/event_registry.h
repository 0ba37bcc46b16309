#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Node;
}  // namespace eng

namespace qb {

// What the level-won screen hands an event's panel: the level's stars, and when the panel's reveal
// effect has played (seconds from now), for panels that act after it.
struct WinPanelContext {
    int stars = 0;
    double revealedAfter = 0;
};

// One timed event as the screens that walk the events see it. An event fills what it has; a slot
// left empty means the event shows nothing there. Later events replace their own descriptor only.
struct EventDescriptor {
    std::string name;  // unique; the registry replaces a descriptor of the same name

    // --- the calendar -----------------------------------------------------------------------------
    int calendarType = -1;             // EActivitiesType 0..9, or -1 for an event with its own cycle
    const char* endTimeKey = nullptr;  // double on the game clock, written when the calendar starts it
    int minLevel = 0;
    int duration = 0;
    int cooldown = 0;
    // The event's own start test, for the one event whose start the calendar does not decide.
    std::function<bool()> checkStart;
    // Starts a new run; the calendar has written the end time already.
    std::function<void()> reset;
    std::function<int()> getTimeLeft;

    // --- the home scene ---------------------------------------------------------------------------
    // Whether the event's popup opens by itself on a home entry, and what opens it.
    std::function<bool()> canAutoShow;
    std::function<void(eng::Node* home)> openOnEntry;
    // The icon's place (a HomeIcon) and what binds the icon to it.
    int homeIcon = -1;
    std::function<void(eng::Node* place, eng::Node* home)> bindHomeIcon;

    // --- the level --------------------------------------------------------------------------------
    // The HUD's ticket counter: which of the HUD's five counter places it takes, and what creates
    // the counter and binds it to that place (the counter adds itself to the HUD).
    int hudSlot = -1;
    std::function<void(eng::Node* place, eng::Node* hud)> bindHudCounter;
    // Tickets collected in the running level (0 when none).
    std::function<int()> levelTickets;
    // The row of the leave-level confirmation (a layout entry) and its rank among the rows.
    int quitRowEntry = 0;
    int quitRowRank = 0;
    // The level-won panel (added under the name of winPanelEntry) or nullptr when the event shows
    // none for this win; creating it may bank what the level earned.
    int winPanelEntry = 0;
    std::function<eng::Node*(const WinPanelContext&)> createWinPanel;
};

// The events that take part, in the order of the level-won screen's panels: a list to walk.
class EventRegistry {
  public:
    static void add(EventDescriptor event);
    static void clear();
    static const std::vector<EventDescriptor>& all();
    static const EventDescriptor* find(const std::string& name);
    static const EventDescriptor* findByCalendarType(int type);
};

}  // namespace qb
