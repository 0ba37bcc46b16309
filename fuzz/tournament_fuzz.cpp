// The tournament's stored opponents: the input's first line is "tournament_names", the rest
// "tournament_end_stars". Whatever they hold, the ranking gets 30 named rows with stars of 0 or more.
#include <cstdlib>

#include "events/boards/layer_tournament.h"
#include "fuzz_input.h"
#include "stored_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using qb::LayerTournament;
    std::string names, stars;
    fuzz::splitFirstLine(fuzz::text(data, size), names, stars);
    eng::KeyValueStore* store = fuzz::store();
    store->setDoubleForKey("tournament_endtime", 1.0e12);  // a race running
    store->setStringForKey("tournament_names", names);
    store->setStringForKey("tournament_end_stars", stars);
    LayerTournament::loadOpponentNames();
    LayerTournament::loadOpponentStars(size % 2 == 0);
    if (LayerTournament::names.size() != LayerTournament::kOpponents ||
        LayerTournament::vectorStars.size() != LayerTournament::kOpponents)
        std::abort();
    for (int row = 0; row < LayerTournament::kOpponents; ++row) {
        if (LayerTournament::getRowStars(row) < 0) std::abort();
        if (row != LayerTournament::getPlayerRank() && LayerTournament::getName(row).empty()) std::abort();
    }
    fuzz::endRun();
    return 0;
}
