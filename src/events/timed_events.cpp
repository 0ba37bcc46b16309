/*
 * Describes each timed event and both passes to the EventRegistry, so that the home, the level and
 * the win screen can serve them without knowing their classes. registerTimedEvents fills one
 * EventDescriptor per event with numbers and callbacks; nothing of an event runs at that moment,
 * since the callbacks are called later. The templates above it supply the callbacks that many
 * events have in common, and a lambda stands where an event differs. Fields not set keep the
 * descriptor's defaults, which is how an event goes without a calendar row, a counter or a win
 * panel. Layers opened on request are registered with SceneHome in the same place.
 */
#include "events/timed_events.h"

#include "eng/action/actions.h"
#include "events/boards/layer_dream_dash.h"
#include "events/boards/layer_dream_dash_win.h"
#include "events/boards/layer_dream_icon.h"
#include "events/boards/layer_monopoly.h"
#include "events/boards/layer_monopoly_icon.h"
#include "events/boards/layer_monopoly_win.h"
#include "events/boards/layer_piggy_bank.h"
#include "events/boards/layer_piggy_bank_open.h"
#include "events/boards/layer_shell_icon.h"
#include "events/boards/layer_shell_tower.h"
#include "events/boards/layer_shell_win.h"
#include "events/boards/layer_tournament.h"
#include "events/boards/layer_tournament_start.h"
#include "events/boards/piggy_bank_icon.h"
#include "events/boards/tournament_icon.h"
#include "events/event_registry.h"
#include "events/passes/farm_pass_icon.h"
#include "events/passes/layer_farm_pass.h"
#include "events/passes/layer_monthly_pass.h"
#include "events/passes/monthly_pass_icon.h"
#include "events/wheels/layer_jackpot.h"
#include "events/wheels/layer_jackpot_icon.h"
#include "events/wheels/layer_jackpot_win.h"
#include "events/wheels/layer_magic_pair.h"
#include "events/wheels/layer_magic_pair_win_progress.h"
#include "events/wheels/layer_mini_cup.h"
#include "events/wheels/layer_mini_cup_win_progress.h"
#include "events/wheels/layer_sale_treasure_express.h"
#include "events/wheels/layer_sale_treasure_wheel.h"
#include "events/wheels/layer_treasure_express_win_progress.h"
#include "events/wheels/layer_wish_wheel.h"
#include "events/wheels/layer_wish_wheel_win_progress.h"
#include "events/wheels/magic_pair_icon.h"
#include "events/wheels/monkey_run_icon.h"
#include "events/wheels/node_magic_pair_ticket.h"
#include "events/wheels/node_mini_cup_ticket.h"
#include "events/wheels/node_treasure_express_ticket.h"
#include "events/wheels/node_wish_wheel_ticket.h"
#include "events/wheels/treasure_express_icon.h"
#include "events/wheels/treasure_wheel_icon.h"
#include "events/wheels/wish_wheel_icon.h"
#include "formats/name_table.h"
#include "home/scene_home.h"
#include "merge/item_merge_icon.h"
#include "merge/layer_merge_ticket_win.h"
#include "merge/node_merge_ticket.h"
#include "merge/scene_merge.h"

namespace qb {

namespace {

using namespace event_names;

// The quit rows that are not events (the quest's progress, the level's stars) hold ranks 0 and 2.
enum QuitRank : int {
    // A further quit row needs a number of its own, so neither one listed here nor 0 or 2.
    kQuitMagicPair = 1,
    kQuitMerge = 3,
    kQuitWishWheel = 4,
    kQuitTreasureExpress = 5,
    kQuitMiniCup = 6
};

// The jackpot's meter turns five tickets into a free ball once its panel has shown the new ticket.
constexpr double kJackpotConversionDelay = 0.9;
// Event popups opened on the home scene stand above its icons, as its own popups do.
constexpr int kEventPopupZOrder = 10;

int icon(HomeIcon i) { return static_cast<int>(i); }

// A calendar event with its table row.
EventDescriptor calendarEvent(const char* name, int type, const char* endKey, int minLevel, int duration,
                              int cooldown) {
    // Fills in just the calendar part; the caller still adds the callbacks, the home icon and the
    // win panel.
    EventDescriptor e;
    e.name = name;
    e.calendarType = type;
    // Must be the key that the event's own getTimeLeft reads, or a started event would look as if
    // it were not running.
    e.endTimeKey = endKey;
    e.minLevel = minLevel;
    // In seconds. For an event built on TimedEvent, kWindowSeconds must be at least this long,
    // because getTimeLeft gives -1 while more than the window is left.
    e.duration = duration;
    e.cooldown = cooldown;
    return e;
}

// The ranking is the layer the home opens on request 4 (the icon, the start popup's button).
constexpr int kLayerTournament = 4;

// An event's full-screen layer opened by the entry chain, which counts the automatic opening.
template <typename Event>
void openOnce(eng::Node* home) {
    // Counted before the check for an existing layer, so a call that finds the layer already open
    // counts too.
    Event::markShown();
    // The name under which the layer is added is the one looked up, which keeps a second copy from
    // being stacked on the first.
    if (!home->getChildByName(Event::kName)) home->addChild(Event::create(), kEventPopupZOrder, Event::kName);
}

// Fits icon classes that offer create() and attachTo(place, home); others, such as the merge
// event's, need a lambda.
template <typename Icon>
void bindIcon(eng::Node* place, eng::Node* home) {
    Icon::create()->attachTo(place, home);
}

// Sets the five fields of a level counter together, so that an event has both the counter in the
// level and its row in the quit popup, or neither.
template <typename Counter>
void setHudCounter(EventDescriptor& e, int slot, int quitRank, int quitEntry) {
    e.hudSlot = slot;
    e.bindHudCounter = [](eng::Node* place, eng::Node* hud) { Counter::create()->attachTo(place, hud); };
    // Reads the static count at the time of the call, not at registration, so the caller gets the
    // tickets as they stand then.
    e.levelTickets = [] { return Counter::count; };
    e.quitRowRank = quitRank;
    e.quitRowEntry = quitEntry;
}

// The panel of an event that shows one for every win while it runs.
template <typename Event, typename Panel>
eng::Node* panelWhileRunning(const WinPanelContext&) {
    // A null result means that this win shows no panel for the event. At least one second must be
    // left.
    return Event::getTimeLeft() >= 1 ? Panel::create() : nullptr;
}

eng::Node* jackpotPanel(const WinPanelContext& ctx) {
    if (LayerJackpot::getTimeLeft() < 1) return nullptr;
    // The ticket is added before the panel is created, so the panel can already read the new
    // count, and the ticket is kept even if no panel comes.
    LayerJackpot::addTickets(1);
    LayerJackpotWin* panel = LayerJackpotWin::create();
    if (!panel) return nullptr;
    // With revealedAfter at 1.5 the conversion runs 2.4 seconds after the start. The action
    // belongs to the panel and ends with it, so the captured pointer stays valid; if the panel
    // goes earlier, this conversion does not take place.
    panel->runAction(eng::Sequence::create(
        eng::DelayTime::create(ctx.revealedAfter + kJackpotConversionDelay), eng::CallFunc::create([panel] {
            // The panel is redrawn only when convertTickets reports true, so an unfinished set
            // leaves the display alone.
            if (LayerJackpot::convertTickets()) panel->update(0);
        })));
    return panel;
}

}  // namespace

// Each block builds its own local descriptor and moves it into the registry, so nothing may be set
// on it after add. To add an event, write another block and leave unset what the event does not
// have.
void registerTimedEvents() {
    {
        // After the type and the key come the minimum level 33, a run of 259200 seconds (three
        // days) and a cooldown of 604800 (seven days). The other calendar rows read the same way.
        EventDescriptor e = calendarEvent(kShellTower, 2, "shell_endTime", 33, 259200, 604800);
        e.reset = &LayerShellTower::reset;
        e.getTimeLeft = &LayerShellTower::getTimeLeft;
        e.canAutoShow = &LayerShellTower::canAutoShow;
        e.openOnEntry = &openOnce<LayerShellTower>;
        e.homeIcon = icon(HomeIcon::ShellTower);
        e.bindHomeIcon = &bindIcon<LayerShellIcon>;
        e.winPanelEntry = 2121;
        e.createWinPanel = [](const WinPanelContext&) -> eng::Node* {
            // The tower holds at most ten tickets; a full tower takes no more and shows no panel.
            if (LayerShellTower::getTimeLeft() < 1 || LayerShellTower::getTickets() > 9) return nullptr;
            // At nine tickets the check above still lets this win through and it makes ten; the
            // next win gets no panel. Adding comes before creating, so the panel can read the new
            // count.
            LayerShellTower::addTickets(1);
            return LayerShellWin::create();
        };
        EventRegistry::add(std::move(e));
    }
    {
        EventDescriptor e = calendarEvent(kJackpot, 4, "jackpot_endTime", 26, 172800, 432000);
        e.getTimeLeft = &LayerJackpot::getTimeLeft;
        e.canAutoShow = &LayerJackpot::canAutoShow;
        // The jackpot opens as a scene of its own, so the home node is not needed and there is no
        // child to look for.
        e.openOnEntry = [](eng::Node*) { LayerJackpot::openScene(); };
        e.homeIcon = icon(HomeIcon::Jackpot);
        e.bindHomeIcon = &bindIcon<LayerJackpotIcon>;
        e.winPanelEntry = 2122;
        // Needs its own function instead of panelWhileRunning, because a win also earns a ticket
        // here and the conversion follows later.
        e.createWinPanel = &jackpotPanel;
        EventRegistry::add(std::move(e));
    }
    {
        EventDescriptor e = calendarEvent(kMonopoly, 3, "monopoly_endTime", 29, 432000, 691200);
        e.reset = &LayerMonopoly::reset;
        e.getTimeLeft = &LayerMonopoly::getTimeLeft;
        e.canAutoShow = &LayerMonopoly::canAutoShow;
        e.openOnEntry = &openOnce<LayerMonopoly>;
        e.homeIcon = icon(HomeIcon::Monopoly);
        e.bindHomeIcon = &bindIcon<LayerMonopolyIcon>;
        e.winPanelEntry = 2123;
        e.createWinPanel = [](const WinPanelContext& ctx) -> eng::Node* {
            // The stars of this win go to the panel, which is why the shared template, which
            // ignores its context, does not fit.
            return LayerMonopoly::getTimeLeft() >= 1 ? LayerMonopolyWin::create(ctx.stars) : nullptr;
        };
        EventRegistry::add(std::move(e));
    }
    {
        // Built without calendarEvent: type, end key, level, duration and cooldown stay at their
        // defaults, and SceneMerge answers for the time left.
        EventDescriptor e;
        e.name = kMerge;
        e.getTimeLeft = &SceneMerge::getTimeLeft;
        e.canAutoShow = &SceneMerge::canShow;
        e.reset = &SceneMerge::reset;
        e.openOnEntry = [](eng::Node* home) { SceneMerge::openOver(home); };
        e.homeIcon = icon(HomeIcon::Merge);
        // This icon binds through setRootNode instead of attachTo, so bindIcon cannot be used.
        e.bindHomeIcon = [](eng::Node* place, eng::Node* home) {
            ItemMergeIcon::create()->setRootNode(place, home);
        };
        // Must come after the descriptor exists and before add, as it writes into e; the numbers
        // are the counter's slot, the quit rank and the quit row's entry.
        setHudCounter<NodeMergeTicket>(e, 2, kQuitMerge, 897);
        e.winPanelEntry = 2124;
        e.createWinPanel = &panelWhileRunning<SceneMerge, LayerMergeTicketWin>;
        EventRegistry::add(std::move(e));
    }
    {
        // The key comes from the class itself, so the calendar and the event's own code cannot
        // drift apart.
        EventDescriptor e = calendarEvent(kMagicPair, 1, LayerMagicPair::kEndTimeKey, 45, 172800, 691200);
        e.reset = &LayerMagicPair::reset;
        e.getTimeLeft = &LayerMagicPair::getTimeLeft;
        e.canAutoShow = &LayerMagicPair::canAutoShow;
        e.openOnEntry = &openOnce<LayerMagicPair>;
        e.homeIcon = icon(HomeIcon::MagicPair);
        e.bindHomeIcon = &bindIcon<MagicPairIcon>;
        setHudCounter<NodeMagicPairTicket>(e, 0, kQuitMagicPair, 893);
        e.winPanelEntry = 2125;
        e.createWinPanel = &panelWhileRunning<LayerMagicPair, LayerMagicPairWinProgress>;
        EventRegistry::add(std::move(e));
    }
    {
        // The minimum level 3000 lies far above the 26 to 52 of the other calendar rows, so most
        // players will not reach this event.
        EventDescriptor e = calendarEvent(kMiniCup, 9, LayerMiniCup::kEndTimeKey, 3000, 172800, 604800);
        e.reset = &LayerMiniCup::reset;
        e.getTimeLeft = &LayerMiniCup::getTimeLeft;
        e.canAutoShow = &LayerMiniCup::canAutoShow;
        e.openOnEntry = &openOnce<LayerMiniCup>;
        e.homeIcon = icon(HomeIcon::MiniCup);
        e.bindHomeIcon = &bindIcon<MonkeyRunIcon>;
        setHudCounter<NodeMiniCupTicket>(e, 1, kQuitMiniCup, 903);
        e.winPanelEntry = 2126;
        e.createWinPanel = &panelWhileRunning<LayerMiniCup, LayerMiniCupWinProgress>;
        EventRegistry::add(std::move(e));
    }
    {
        EventDescriptor e = calendarEvent(kDreamDash, 5, "dream_endTime", 50, 432000, 518400);
        e.reset = &LayerDreamDash::reset;
        e.getTimeLeft = &LayerDreamDash::getTimeLeft;
        e.canAutoShow = &LayerDreamDash::canAutoShow;
        // openEvent gets no home node and is left to decide what to open, so no layer name is
        // checked here.
        e.openOnEntry = [](eng::Node*) { LayerDreamDash::openEvent(); };
        e.homeIcon = icon(HomeIcon::DreamDash);
        e.bindHomeIcon = [](eng::Node* place, eng::Node* home) {
            LayerDreamIcon::create()->attachTo(place, home);
        };
        e.winPanelEntry = 2127;
        e.createWinPanel = [](const WinPanelContext& ctx) -> eng::Node* {
            // Twelve tickets make the dice of one batch; a full batch waits for the board.
            if (LayerDreamDash::getTimeLeft() < 1 || LayerDreamDash::getTickets() > 11) return nullptr;
            // A static handed over before create, so that the panel can use it while it is being
            // built; setting it afterwards would be too late for that.
            LayerDreamDashWin::startCount = ctx.stars;
            LayerDreamDashWin* panel = LayerDreamDashWin::create();
            if (panel) {
                // The panel exists at once but its show waits until revealedAfter has passed. The
                // action runs on the panel itself, so it cannot fire after the panel is destroyed.
                panel->runAction(eng::Sequence::create(eng::DelayTime::create(ctx.revealedAfter),
                                                       eng::CallFunc::create([panel] { panel->show(); })));
            }
            return panel;
        };
        EventRegistry::add(std::move(e));
    }
    {
        // Has neither canAutoShow nor openOnEntry, so the entry chain is given nothing to open for
        // this event; it is present through its icon, its counter and its win panel. It runs for
        // one day and then rests for five.
        EventDescriptor e = calendarEvent(kWishWheel, 7, LayerWishWheel::kEndTimeKey, 47, 86400, 432000);
        e.reset = &LayerWishWheel::reset;
        e.getTimeLeft = &LayerWishWheel::getTimeLeft;
        e.homeIcon = icon(HomeIcon::WishWheel);
        e.bindHomeIcon = &bindIcon<WishWheelIcon>;
        setHudCounter<NodeWishWheelTicket>(e, 3, kQuitWishWheel, 899);
        e.winPanelEntry = 2128;
        e.createWinPanel = &panelWhileRunning<LayerWishWheel, LayerWishWheelWinProgress>;
        EventRegistry::add(std::move(e));
    }
    {
        // Set up like the wish wheel, with the same run and cooldown and again no automatic
        // opening, but from level 31 and with its own counter slot and quit rank.
        EventDescriptor e =
            calendarEvent(kTreasureExpress, 8, LayerSaleTreasureExpress::kEndTimeKey, 31, 86400, 432000);
        e.reset = &LayerSaleTreasureExpress::reset;
        e.getTimeLeft = &LayerSaleTreasureExpress::getTimeLeft;
        e.homeIcon = icon(HomeIcon::TreasureExpress);
        e.bindHomeIcon = &bindIcon<TreasureExpressIcon>;
        setHudCounter<NodeTreasureExpressTicket>(e, 4, kQuitTreasureExpress, 901);
        e.winPanelEntry = 2129;
        e.createWinPanel = &panelWhileRunning<LayerSaleTreasureExpress, LayerTreasureExpressWinProgress>;
        EventRegistry::add(std::move(e));
    }
    {
        // The tournament decides its own start and writes its own end time.
        EventDescriptor e;
        e.name = kTournament;
        e.calendarType = 0;
        // Takes the place of the level, duration and cooldown that a calendar row would give.
        e.checkStart = &LayerTournament::checkStart;
        e.reset = &LayerTournament::reset;
        e.getTimeLeft = &LayerTournament::getTimeLeft;
        e.canAutoShow = &LayerTournament::canAutoShow;
        // The entry chain opens the start popup, while the opener registered below brings up the
        // ranking. Nothing is marked as shown here, unlike in openOnce.
        e.openOnEntry = [](eng::Node* home) {
            if (!home->getChildByName(LayerTournamentStart::kName))
                home->addChild(LayerTournamentStart::create(), kEventPopupZOrder,
                               LayerTournamentStart::kName);
        };
        e.homeIcon = icon(HomeIcon::Tournament);
        e.bindHomeIcon = &bindIcon<TournamentIcon>;
        EventRegistry::add(std::move(e));
        SceneHome::registerLayerOpener(kLayerTournament, [](SceneHome& home) {
            // A second request while the ranking is open does nothing.
            if (!home.getChildByName(LayerTournament::kName))
                home.addPopup(LayerTournament::create(), LayerTournament::kName);
        });
    }
    {
        EventDescriptor e =
            calendarEvent(kTreasureWheel, 6, LayerSaleTreasureWheel::kEndTimeKey, 52, 86400, 432000);
        e.reset = &LayerSaleTreasureWheel::reset;
        e.getTimeLeft = &LayerSaleTreasureWheel::getTimeLeft;
        e.canAutoShow = &LayerSaleTreasureWheel::canAutoShow;
        e.openOnEntry = [](eng::Node* home) {
            // The marking belongs to the automatic opening alone; the opener below calls openOn
            // without it, so a visit on request is not counted.
            LayerSaleTreasureWheel::markShown();
            LayerSaleTreasureWheel::openOn(home);
        };
        e.homeIcon = icon(HomeIcon::TreasureWheel);
        e.bindHomeIcon = &bindIcon<TreasureWheelIcon>;
        EventRegistry::add(std::move(e));
        SceneHome::registerLayerOpener(LayerSaleTreasureWheel::kLayerId,
                                       [](SceneHome& home) { LayerSaleTreasureWheel::openOn(&home); });
    }
    {
        // No calendar row, no reset and no win panel: the piggy bank answers for its own time and
        // is reached through the entry chain and its icon.
        EventDescriptor e;
        e.name = kPiggyBank;
        e.getTimeLeft = &LayerPiggyBank::getTimeLeft;
        // The entry row brings back a paid break not yet collected before the saving popup's stages.
        e.canAutoShow = [] {
            // A pending break is enough by itself, whatever the saving popup's own rule says.
            return LayerPiggyBank::pendingOpenCoins() > 0 || LayerPiggyBank::canAutoShow();
        };
        e.openOnEntry = [](eng::Node* home) {
            // The same test as in canAutoShow decides which popup opens. This branch returns
            // before markShown, so bringing back a paid break does not use up an automatic opening
            // of the saving popup.
            if (LayerPiggyBank::pendingOpenCoins() > 0) {
                if (!home->getChildByName(LayerPiggyBankOpen::kName))
                    home->addChild(LayerPiggyBankOpen::create(), kEventPopupZOrder,
                                   LayerPiggyBankOpen::kName);
                return;
            }
            LayerPiggyBank::markShown();
            // This layer goes by an entry of the name table instead of a kName constant; the
            // lookup and the adding must use the same string.
            const std::string name = getNameTableEntry(LayerPiggyBank::kNameEntry);
            if (!home->getChildByName(name))
                home->addChild(LayerPiggyBank::create(), kEventPopupZOrder, name);
        };
        e.homeIcon = icon(HomeIcon::PiggyBank);
        e.bindHomeIcon = [](eng::Node* place, eng::Node* home) {
            PiggyBankIcon::create()->attachTo(place, home);
        };
        EventRegistry::add(std::move(e));
    }
    // The two passes keep cycles of their own (seasons of levels, calendar months): an icon and the
    // layer the home opens on request, no calendar row and no level-won panel.
    {
        // With no getTimeLeft, canAutoShow or reset set, the registry has only the name and the
        // icon to work with.
        EventDescriptor e;
        e.name = kFarmPass;
        e.homeIcon = icon(HomeIcon::FarmPass);
        e.bindHomeIcon = &bindIcon<FarmPassIcon>;
        EventRegistry::add(std::move(e));
        SceneHome::registerLayerOpener(LayerFarmPass::kLayerId, [](SceneHome& home) {
            // LayerMultiItems looks the farm pass up under this same entry to refresh it after a
            // claim, so adding the layer under another name would leave its rows stale.
            const std::string name = getNameTableEntry(LayerFarmPass::kNameEntry);
            if (!home.getChildByName(name)) home.addPopup(LayerFarmPass::create(), name);
        });
    }
    {
        EventDescriptor e;
        e.name = kMonthlyPass;
        e.homeIcon = icon(HomeIcon::MonthlyPass);
        e.bindHomeIcon = &bindIcon<MonthlyPassIcon>;
        EventRegistry::add(std::move(e));
        // MonthlyPassIcon::onTouch asks the home for this id, so without this opener a tap on the
        // icon would find nothing to open.
        SceneHome::registerLayerOpener(LayerMonthlyPass::kLayerId, [](SceneHome& home) {
            const std::string name = getNameTableEntry(LayerMonthlyPass::kNameEntry);
            if (!home.getChildByName(name)) home.addPopup(LayerMonthlyPass::create(), name);
        });
    }
}

}  // namespace qb
