#include "home/entry_popups.h"

#include "events/boards/layer_dream_dash.h"
#include "events/boards/layer_monopoly.h"
#include "events/boards/layer_piggy_bank.h"
#include "events/boards/layer_shell_tower.h"
#include "events/boards/layer_tournament.h"
#include "events/wheels/layer_farm_pass.h"
#include "events/wheels/layer_jackpot.h"
#include "events/wheels/layer_magic_pair.h"
#include "events/wheels/layer_mini_cup.h"
#include "events/wheels/layer_sale_treasure_wheel.h"
#include "home/game_villa_layer.h"
#include "home/layer_daily_reward.h"
#include "home/sales_schedule.h"
#include "home/scene_home.h"
#include "level/layer_guide.h"
#include "level/layer_rate_us.h"
#include "merge/scene_merge.h"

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

// The rows whose feature is not built yet answer false through the feature's own stand-in test, so
// their action is never reached; it comes with the feature.
const std::array<EntryRow, kEntryRowCount> kRows = {{
    {false, [](SceneHome&) { return LayerMiniCup::isRestart(); }, openNothing},
    {false, guideShown<HomeIcon::Quest, &LayerGuide::tryShowQuestIcon>, openNothing},
    {false, guideShown<HomeIcon::Merge, &LayerGuide::tryShowMergeIcon>, openNothing},
    {false, guideShown<HomeIcon::MonthlyPass, &LayerGuide::tryShowMonthlyPassIcon>, openNothing},
    {false, guideShown<HomeIcon::TreasureExpress, &LayerGuide::tryShowTreasureExpressIcon>, openNothing},
    {false, [](SceneHome&) { return LayerDailyReward::canAutoShow(); },
     [](SceneHome& home) { home.addPopup(LayerDailyReward::create(), LayerDailyReward::kName); }},
    {false, [](SceneHome&) { return SalesSchedule::canAutoShow(); },
     [](SceneHome&) { SalesSchedule::show(); }},
    {true, [](SceneHome&) { return LayerSaleTreasureWheel::canAutoShow(); }, openNothing},
    {false, [](SceneHome&) { return GameVillaLayer::needsGuide(); }, openNothing},
    {true, [](SceneHome&) { return LayerFarmPass::isSeasonOver(); }, openNothing},
    {true, [](SceneHome&) { return LayerPiggyBank::canAutoShow(); }, openNothing},
    {true, [](SceneHome&) { return LayerRateUs::canShow(); },
     [](SceneHome& home) { home.addPopup(LayerRateUs::create(), LayerRateUs::kName); }},
    {true, [](SceneHome&) { return LayerTournament::canAutoShow(); }, openNothing},
    {true, [](SceneHome&) { return SceneMerge::canShow(); }, openNothing},
    {true, [](SceneHome&) { return LayerShellTower::canAutoShow(); }, openNothing},
    {true, [](SceneHome&) { return LayerMonopoly::canAutoShow(); }, openNothing},
    {true, [](SceneHome&) { return LayerJackpot::canAutoShow(); }, openNothing},
    {true, [](SceneHome&) { return LayerMagicPair::canAutoShow(); }, openNothing},
    {true, [](SceneHome&) { return LayerMiniCup::canAutoShow(); }, openNothing},
    {true, [](SceneHome&) { return LayerDreamDash::canAutoShow(); }, openNothing},
}};

}  // namespace

const std::array<EntryRow, kEntryRowCount>& entryRows() { return kRows; }

}  // namespace qb
