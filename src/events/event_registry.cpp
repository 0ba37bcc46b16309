/*
 * Keeps the event descriptors in one list shared by the whole program, in order of first
 * registration.
 */
#include "events/event_registry.h"

#include <algorithm>

namespace qb {

namespace {
// Created on first use, so registering does not depend on the order of static initialisation.
std::vector<EventDescriptor>& events() {
    static std::vector<EventDescriptor> list;
    return list;
}
}  // namespace

// A replacement keeps its old position in the list. Adding or clearing can invalidate pointers
// that find returned earlier.
void EventRegistry::add(EventDescriptor event) {
    std::vector<EventDescriptor>& list = events();
    auto same = std::find_if(list.begin(), list.end(),
                             [&](const EventDescriptor& e) { return e.name == event.name; });
    if (same != list.end()) {
        *same = std::move(event);
    } else {
        list.push_back(std::move(event));
    }
}

void EventRegistry::clear() { events().clear(); }

const std::vector<EventDescriptor>& EventRegistry::all() { return events(); }

const EventDescriptor* EventRegistry::find(const std::string& name) {
    for (const EventDescriptor& e : events()) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

const EventDescriptor* EventRegistry::findByCalendarType(int type) {
    // -1 marks events outside the calendar; without this test it would match the first of them.
    if (type < 0) return nullptr;
    for (const EventDescriptor& e : events()) {
        if (e.calendarType == type) return &e;
    }
    return nullptr;
}

}  // namespace qb
