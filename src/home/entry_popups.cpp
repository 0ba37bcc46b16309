#include "home/entry_popups.h"

#include "events/event_registry.h"
#include "events/passes/layer_claim_farm_pass.h"
#include "events/passes/layer_farm_pass.h"
#include "events/timed_events.h"
#include "events/wheels/layer_mini_cup.h"
#include "home/layer_daily_reward.h"
#include "home/sales_schedule.h"
#include "home/scene_home.h"
#include "home/villa/game_villa_layer.h"
#include "level/layer_guide.h"
#include "level/layer_rate_us.h"

namespace qb {

EntryStep decideEntryStep(const EntryInput& in) {
    EntryStep step;
    step.shownCount = in.shownCount;
    if (in.questPending) {
        // The quest reward popup opens by itself and reports its closing; touches stay as they are.
        step.chainRunning = true;
        return step;
    }
    step.allowTouches = true;
    step.chainRunning = true;
    const auto endChain = [&] {
        step.chainRunning = false;
        if (in.fromType == kEnterFromLevelWon && in.guideHidden && in.guideHidden()) {
            step.action = EntryAction::LevelStart;
        }
    };
    if (in.shownCount >= kEntryPopupCap) {
        endChain();
    } else {
        bool opened = false;
        for (int row = 1; row <= kEntryRowCount && !opened; ++row) {
            const bool entered = in.fromType != kEnterFromLaunch;
            if (entryRows()[row - 1].needsEntered && !entered) continue;
            if (in.rowHolds && in.rowHolds(row)) {
                step.action = EntryAction::Row;
                step.row = row;
                opened = true;
            }
        }
        if (!opened) endChain();
    }
    if (in.fromType == kEnterFromEvent) {
        // Back from an event scene only one popup shows: its closing will not run the chain again.
        step.chainRunning = false;
    } else if (step.chainRunning) {
        ++step.shownCount;
    }
    return step;
}

// --- the rows ------------------------------------------------------------------------------------

namespace {

// A guide row: the overlay shows its hint on the icon (only a bound, visible icon can take one);
// the hint's closing continues the chain.
template <HomeIcon icon, bool (LayerGuide::*tryShow)(eng::Node*)>
bool guideShown(SceneHome& home) {
    LayerGuide* guide = home.getGuide();
    return guide && (guide->*tryShow)(home.visibleIcon(icon));
}

void openNothing(SceneHome&) {}

// An event's row: its descriptor's auto-show test and entry action; an event not registered holds
// no row.
template <const char* const* name>
bool eventAutoShows(SceneHome&) {
    const EventDescriptor* event = EventRegistry::find(*name);
    return event && event->canAutoShow && event->canAutoShow();
}

template <const char* const* name>
void openEvent(SceneHome& home) {
    const EventDescriptor* event = EventRegistry::find(*name);
    if (event && event->openOnEntry) event->openOnEntry(&home);
}

template <const char* const* name>
constexpr EntryRow eventRow() {
    return {true, eventAutoShows<name>, openEvent<name>};
}

constexpr const char* const kTreasureWheel = event_names::kTreasureWheel;
constexpr const char* const kPiggyBank = event_names::kPiggyBank;
constexpr const char* const kTournament = event_names::kTournament;
constexpr const char* const kMerge = event_names::kMerge;
constexpr const char* const kShellTower = event_names::kShellTower;
constexpr const char* const kMonopoly = event_names::kMonopoly;
constexpr const char* const kJackpot = event_names::kJackpot;
constexpr const char* const kMagicPair = event_names::kMagicPair;
constexpr const char* const kMiniCup = event_names::kMiniCup;
constexpr const char* const kDreamDash = event_names::kDreamDash;

// The rows whose feature is not built yet answer false through the feature's own stand-in test, so
// their action is never reached; it comes with the feature.
const std::array<EntryRow, kEntryRowCount> kRows = {{
    {false, [](SceneHome&) { return LayerMiniCup::isRestart(); },
     [](SceneHome& home) {
         if (!home.getChildByName(LayerMiniCup::kName))
             home.addPopup(LayerMiniCup::create(), LayerMiniCup::kName);
     }},
    {false, guideShown<HomeIcon::Quest, &LayerGuide::tryShowQuestIcon>, openNothing},
    {false, guideShown<HomeIcon::Merge, &LayerGuide::tryShowMergeIcon>, openNothing},
    {false, guideShown<HomeIcon::MonthlyPass, &LayerGuide::tryShowMonthlyPassIcon>, openNothing},
    {false, guideShown<HomeIcon::TreasureExpress, &LayerGuide::tryShowTreasureExpressIcon>, openNothing},
    {false, [](SceneHome&) { return LayerDailyReward::canAutoShow(); },
     [](SceneHome& home) { home.addPopup(LayerDailyReward::create(), LayerDailyReward::kName); }},
    {false, [](SceneHome&) { return SalesSchedule::canAutoShow(); },
     [](SceneHome&) { SalesSchedule::show(); }},
    eventRow<&kTreasureWheel>(),
    {false, [](SceneHome& home) { return home.getVillaLayer() && GameVillaLayer::shouldShowGuide(); },
     [](SceneHome& home) { home.showVillaGuide(); }},
    {true, [](SceneHome&) { return LayerFarmPass::isSeasonOver(); },
     [](SceneHome& home) {
         if (!home.getChildByName(LayerClaimFarmPass::kName))
             home.addChild(LayerClaimFarmPass::create(), LayerClaimFarmPass::kZOrder,
                           LayerClaimFarmPass::kName);
     }},
    eventRow<&kPiggyBank>(),
    {true, [](SceneHome&) { return LayerRateUs::canShow(); },
     [](SceneHome& home) { home.addPopup(LayerRateUs::create(), LayerRateUs::kName); }},
    eventRow<&kTournament>(),
    eventRow<&kMerge>(),
    eventRow<&kShellTower>(),
    eventRow<&kMonopoly>(),
    eventRow<&kJackpot>(),
    eventRow<&kMagicPair>(),
    eventRow<&kMiniCup>(),
    eventRow<&kDreamDash>(),
}};

}  // namespace

const std::array<EntryRow, kEntryRowCount>& entryRows() { return kRows; }

}  // namespace qb
