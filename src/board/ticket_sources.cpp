/*
 * Keeps one process-wide list of ticket sources with at most one entry per overlay, written by
 * registration and read by the two lookups.
 */
#include "board/ticket_sources.h"

#include <algorithm>

namespace qb {

namespace {
std::vector<TicketSource>& sources() {
    static std::vector<TicketSource> list;
    return list;
}
}  // namespace

void registerTicketSource(TicketSource source) {
    auto& list = sources();
    auto same = std::find_if(list.begin(), list.end(),
                             [&](const TicketSource& s) { return s.overlay == source.overlay; });
    if (same != list.end()) {
        *same = std::move(source);
    } else {
        list.push_back(std::move(source));
    }
}

const std::vector<TicketSource>& ticketSources() { return sources(); }

// The result points into the list, so don't keep it across a registerTicketSource call, which may
// move the entries.
const TicketSource* findTicketSource(BubbleType overlay) {
    for (const TicketSource& s : sources())
        if (s.overlay == overlay) return &s;
    return nullptr;
}

}  // namespace qb
