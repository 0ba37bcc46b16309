// Kill trials: every reward and purchase path played by the real app through a script and killed
// with SIGKILL at frames from its deciding tap on and across its animation; the next start on the
// same data must find the path either as it was before that tap or taken exactly once. A path is one row of
// the table: the store it starts from, its script, and the keys that must move together. A row that wins
// a level plays it first with the level checker's aim (its shots found by playing the level in this
// program on the same data); its deciding tap is the last shot, and its own lines follow the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "app_kill.h"
#include "harness.h"
#include "level_win_script.h"

namespace {

using qbtest::StoredValue;

struct KillTrial {
    const char* name;
    std::map<std::string, StoredValue> preset;  // over the common player below
    const char* script;                         // the last line is the tap that decides
    std::vector<std::string> watched;
    std::vector<std::string> flags = {};
    // Seconds from the deciding tap to the end of what it shows (a ball's fall, a walk, a spin).
    double settle = 2.5;
    // A level the row wins first (opened with --level): its lines' times then count from the frame
    // that finds the level's advance stored, and the deciding tap is the last shot.
    int winLevel = 0;
};

void PrintTo(const KillTrial& trial, std::ostream* os) { *os << trial.name; }

// A player on level 200 (home opens, every event is open) with coins to spend.
const std::map<std::string, StoredValue> kPlayer = {{"levelId", 200}, {"goldCount", 50000}};

// Every lesson of the home and the merge board already given, so that no hint covers the icons.
const std::map<std::string, StoredValue> kGuidesSeen = {
    {"level_quest", 9},         {"monthly_guide", 9},       {"te_guide", 9},
    {"merge_guide", 9},         {"merge_order_guide", 9},   {"merge_build_guide", 9},
    {"merge_storage_guide", 9}, {"merge_buy_item_guide", 9}};

double lastActionSeconds(const std::string& script) {
    std::istringstream in(script);
    double last = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string at;
        double t = 0;
        if (words >> at >> t && at == "at") last = std::max(last, t);
    }
    return last;
}

// The frame in which the deciding tap at `decide` seconds lands.
int tapFrame(double decide) { return static_cast<int>(std::ceil(decide * 60 - 1e-6)); }

// Frames to kill at: the tap's frame, the one it lifts in, and on through the reward's animation. A
// purchase or a video is answered about a second after its tap: the frames around that count too. A
// longer animation is cut every second on to its end as well.
std::vector<int> killFrames(double decide, double settle) {
    const int at = tapFrame(decide);
    std::vector<int> frames = {at, at + 1, at + 8, at + 30, at + 58, at + 64, at + 90, at + 150};
    for (int after = 210; after < static_cast<int>(settle * 60); after += 60) frames.push_back(at + after);
    return frames;
}

// The frames a run plays: the deciding tap's animation to its end, and a little more.
int runFrames(const std::string& script, double settle) {
    const double end = lastActionSeconds(script) * 60;
    return static_cast<int>(std::lround(end)) + std::max(240, static_cast<int>(settle * 60) + 90);
}

std::string describe(const std::map<std::string, std::string>& values) {
    std::string out;
    for (const auto& [k, v] : values) out += "  " + k + " = " + (v.empty() ? "(none)" : v) + "\n";
    return out;
}

class KillTrials : public testing::TestWithParam<KillTrial> {
  protected:
    // The player's data as after an earlier start of the home (which starts the events), then the
    // row's own values.
    std::string freshData() {
        const std::string dir = qbtest::makeTempDir("kill-trial");
        dirs_.push_back(dir);
        qbtest::presetStore(dir, kPlayer);
        qbtest::AppLaunch warm = launch(dir, "");
        warm.frames = 30;
        const qbtest::AppOutcome o = qbtest::runApp(warm);
        EXPECT_TRUE(o.finished) << o.log;
        std::map<std::string, StoredValue> values = kGuidesSeen;
        for (const auto& [k, v] : GetParam().preset) values[k] = v;
        qbtest::presetStore(dir, values);
        return dir;
    }
    qbtest::AppLaunch launch(const std::string& dir, const std::string& script) {
        qbtest::AppLaunch l;
        l.dataDir = dir;
        l.script = script;
        l.flags = GetParam().flags;
        return l;
    }
    // The next start on the same data: the home with no input, long enough for its purchase poll
    // (every second) to credit what the last run was told was bought.
    std::map<std::string, std::string> restartAndRead(const std::string& dir) {
        qbtest::AppLaunch l = launch(dir, "");
        l.frames = 100;
        const qbtest::AppOutcome o = qbtest::runApp(l);
        EXPECT_TRUE(o.finished) << o.log;
        EXPECT_FALSE(qbtest::hasSanitizerReport(o.log)) << o.log;
        return qbtest::readStore(dir, GetParam().watched);
    }
    void TearDown() override {
        std::error_code ec;
        for (const std::string& d : dirs_) std::filesystem::remove_all(d, ec);
    }

  private:
    std::vector<std::string> dirs_;
};

// The script a row runs, the frame of its deciding tap and the frames to kill at.
struct TrialPlan {
    std::string script;
    std::vector<std::string> flags;  // for the scripted runs
    int decide = 0;
    std::vector<int> kills;
    int endFrame = 0;
};

// Frames from each of `at` on: the frame itself, the next and a few across what follows.
void addKillsAround(std::vector<int>& kills, int at, std::initializer_list<int> after) {
    for (int k : after) kills.push_back(at + k);
}

// The row's lines, their times counted from `fromFrame`, each acting in the frame its time falls in.
std::string shiftedLines(const std::string& lines, int fromFrame, std::vector<int>& frames) {
    std::istringstream in(lines);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string at, rest;
        double t = 0;
        if (!(words >> at >> t) || at != "at") continue;
        std::getline(words, rest);
        const int frame = fromFrame + static_cast<int>(std::lround(t * 60));
        frames.push_back(frame);
        char time[32];
        std::snprintf(time, sizeof time, "%.4f", qbtest::scriptSeconds(frame));
        out += std::string("at ") + time + rest + "\n";
    }
    return out;
}

TEST_P(KillTrials, AKillAnywhereLosesNothingAndPaysOnce) {
    const KillTrial& trial = GetParam();
    TrialPlan plan;
    plan.flags = trial.flags;
    if (trial.winLevel > 0) {
        plan.flags.insert(plan.flags.end(), {"--level", std::to_string(trial.winLevel)});
        qbtest::AppLaunch found = launch(freshData(), "");
        found.flags = plan.flags;
        const qbtest::WinningScript win = qbtest::findWinningScript(found, trial.winLevel);
        ASSERT_TRUE(win.won) << "the level checker's aim no longer wins level " << trial.winLevel << " ("
                             << win.note << "): a level or rule changed; give the row a level it wins";
        std::vector<int> lineFrames;
        plan.script = win.script + shiftedLines(trial.script, win.grantFrame, lineFrames);
        // The last shot's pops and the shot bonus pay their coins as they come; the win is decided
        // once they are in: the piggy bank's drop, the won screen's rewards, its panels, Continue and
        // the home after it follow.
        plan.decide = win.settledFrame;
        addKillsAround(plan.kills, plan.decide, {0, 1, 60});
        addKillsAround(plan.kills, win.grantFrame, {-60, -1, 0, 1, 30, 90});
        for (int f : lineFrames) addKillsAround(plan.kills, f, {0, 1, 30, 90});
        const int last = lineFrames.empty() ? win.grantFrame : lineFrames.back();
        for (int after = 150; after < static_cast<int>(trial.settle * 60); after += 60)
            plan.kills.push_back(last + after);
        plan.endFrame = last + std::max(240, static_cast<int>(trial.settle * 60) + 90);
    } else {
        plan.script = trial.script;
        plan.decide = tapFrame(lastActionSeconds(plan.script));
        plan.kills = killFrames(lastActionSeconds(plan.script), trial.settle);
        plan.endFrame = runFrames(plan.script, trial.settle);
    }
    auto scripted = [&](const std::string& dir) {
        qbtest::AppLaunch l = launch(dir, plan.script);
        l.flags = plan.flags;
        l.frames = plan.endFrame;  // the reward's animation plays out
        return l;
    };

    const std::string whole = freshData();
    const qbtest::AppOutcome ran = qbtest::runApp(scripted(whole));
    ASSERT_TRUE(ran.finished) << ran.log;
    ASSERT_FALSE(qbtest::hasSanitizerReport(ran.log)) << ran.log;
    const auto after = restartAndRead(whole);
    if (trial.winLevel > 0) {
        ASSERT_EQ(qbtest::readStore(whole, {"levelId"})["levelId"], std::to_string(trial.winLevel + 1))
            << "the app replaying the shots did not win level " << trial.winLevel
            << ": it no longer steps its frames as the player in this program does; the script was\n"
            << plan.script;
    }
    // Untouched: the path walked up to its deciding tap, and stopped there.
    const std::string upToTap = freshData();
    ASSERT_TRUE(qbtest::runApp(scripted(upToTap), plan.decide).killed);
    const auto before = restartAndRead(upToTap);
    ASSERT_NE(before, after) << "the script does not reach the reward; the store stays\n" << describe(before);

    for (int frame : plan.kills) {
        const std::string dir = freshData();
        const qbtest::AppOutcome killed = qbtest::runApp(scripted(dir), frame);
        ASSERT_TRUE(killed.killed) << "frame " << frame << "\n" << killed.log;
        EXPECT_FALSE(qbtest::hasSanitizerReport(killed.log)) << killed.log;
        const auto got = restartAndRead(dir);
        EXPECT_TRUE(got == before || got == after)
            << "killed at frame " << frame << ", the next start finds\n"
            << describe(got) << "untouched it would be\n"
            << describe(before) << "taken once\n"
            << describe(after);
    }
}

// The daily gift taken today, where a row does not take it itself; the sale offer that the next
// start opens is closed by its cross (623, 990).
const std::map<std::string, StoredValue> kDailyTaken = {{"daily_time_day", 20619}};

// `base` with the values of `more` over it.
std::map<std::string, StoredValue> with(std::map<std::string, StoredValue> base,
                                        const std::map<std::string, StoredValue>& more) {
    for (const auto& [k, v] : more) base[k] = v;
    return base;
}

// The game clock of the trials' start (2026-06-15 12:00:00) in game seconds.
constexpr int kNow = 836481600;

// The events the calendar has not started for this player running too, each shown just now so that
// none opens by itself. The home's left column then holds, from the top: tournament (60, 1075),
// jackpot (60, 970), shell tower (60, 860), monopoly (60, 750) and magic pair (60, 635); the column
// beside it dream dash (176, 1075), treasure wheel (176, 960), wish wheel (176, 845) and treasure
// express (176, 730). The monthly pass is the right column's fourth (660, 700).
const std::map<std::string, StoredValue> kEventsOpen = {{"daily_time_day", 20619},
                                                        {"jackpot_endTime", kNow + 80000.0},
                                                        {"monopoly_endTime", kNow + 80000.0},
                                                        {"dream_endTime", kNow + 80000.0},
                                                        {"wish_wheel_endtime", kNow + 80000.0},
                                                        {"treasure_express_endtime", kNow + 80000.0},
                                                        {"last_jack_showtime", kNow},
                                                        {"monopoly_showtime", kNow},
                                                        {"dream_showtime", kNow},
                                                        {"magicpair_run_showtime", kNow}};

// A player who has won before: the piggy bank's lesson was given, so its filling hands over by itself.
const std::map<std::string, StoredValue> kWonBefore = {{"daily_time_day", 20619}, {"piggy_guide", 1}};

// The merge collection's discovered flags (272, type x 17 + level) with the given ones set.
std::string discovered(std::initializer_list<int> bits) {
    std::string flags;
    for (int i = 0; i < 272; ++i) {
        if (i > 0) flags += '*';
        flags += std::find(bits.begin(), bits.end(), i) != bits.end() ? '1' : '0';
    }
    return flags;
}

// The merge board as a new player's first opening lays it out, its three orders unlocked (sand
// level 7 discovered), of which the first wants a chair and a coconut of level 1 for 500 coins, and
// a chair of level 3 discovered, whose 500 coins wait in the collection.
const std::map<std::string, StoredValue> kMergeOrders = {
    {"daily_time_day", 20619},
    {"merge_plate",
     "2*1*2*1*5*1*0*0*5*1*2*1*2*1*8*1*0*0*7*1*8*1*0*0*4*1*4*1*5*1*7*1*0*0*0*0*0*0*5*1*0*0*5*1*0*0*0*0*2*1*7*"
     "1*8*1*2*1*5*1*0*0*0*0*5*1*0*0*0*0*7*1*0*0*0*0*0*0*7*1*0*0*7*1*8*1*7*1*8*1*2*1*0*0*0*0*8*1*8*1*8*1*0*0*"
     "0*0*7*1*2*1*0*0*0*0*0*0*0*0*7*1*2*1*0*0*0*0*0*0*"},
    {"merge_item_unlock", discovered({1 * 17 + 7, 2 * 17 + 3})},
    {"merge_order_end", kNow + 10000},
    {"merge_order_datas", "14*500*2*1*5*1*14*800*7*1*8*1*14*300*4*1*2*1"}};

// The goods a prize can be: coins and the counts of the boosters.
std::vector<std::string> goods(std::vector<std::string> more = {}) {
    std::vector<std::string> keys = {"goldCount", "unlimitied_live_end_time"};
    for (int i = 0; i <= 8; ++i) keys.push_back("booster_count" + std::to_string(i));
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// clang-format off
const KillTrial kTrials[] = {
    // name, preset store, script (the deciding tap last), keys that move together [, flags]
    {"DailyReward", {}, "at 3 tap 360 250\n", {"goldCount", "daily_time_day"}},
    {"SaleOffer", kDailyTaken, "at 2 tap 360 350\n", {"goldCount", "booster_count0", "booster_count6", "item_bought17"}, {"--sandbox-store"}},
    {"FreeCoinsVideo", kDailyTaken, "at 2 tap 623 990\nat 3.5 tap 320 70\nat 5 tap 280 420\n", {"goldCount", "booster_count4", "free_coins_w_times"}, {"--sandbox-ads"}},
    {"CoinStorePurchase", kDailyTaken, "at 2 tap 623 990\nat 3.5 tap 360 1210\nat 5 tap 520 910\n", {"goldCount", "item_bought1"}, {"--sandbox-store"}},
    {"PiggyBankPurchase", {{"daily_time_day", 20619}, {"piggy_coins", 50000}}, "at 2 tap 623 990\nat 3.5 tap 660 970\nat 5 tap 360 360\n", {"goldCount", "piggy_buy", "piggy_coins", "piggy_open_coins"}, {"--sandbox-store"}},
    {"LevelChest", {{"daily_time_day", 20619}, {"level_chest_level", 20}}, "at 2 tap 623 990\nat 3.5 tap 85 450\n", {"goldCount", "booster_count2", "level_chest_level"}},
    {"StarChest", {{"daily_time_day", 20619}, {"star_chest_star", 20}}, "at 2 tap 623 990\nat 3.5 tap 635 450\n", {"goldCount", "booster_count2", "star_chest_star"}},
    {"VillaPiece", {{"daily_time_day", 20619}, {"top_star_num", 30}}, "at 2 tap 623 990\nat 3.5 tap 550 275\nat 5 tap 533 180\n", {"top_star_num", "furnitureIndex_0"}},
    {"MergeStoreChestForCoins", kDailyTaken, "at 2 tap 623 990\nat 3.5 tap 440 70\nat 5.5 tap 485 80\nat 7 tap 540 590\n", {"goldCount", "merge_chest_count0"}},
    {"MergeStoreChestPurchase", kDailyTaken, "at 2 tap 623 990\nat 3.5 tap 440 70\nat 5.5 tap 485 80\nat 7 tap 540 440\n", {"goldCount", "merge_chest_count1", "item_bought23"}, {"--sandbox-store"}},
    {"MergeStorageRoom", kDailyTaken, "at 2 tap 623 990\nat 3.5 tap 440 70\nat 5.5 tap 215 80\nat 7 tap 553 775\n", {"goldCount", "merge_storage_count"}},
    {"ShellTowerPick", {{"daily_time_day", 20619}, {"shell_ticket", 10}}, "at 2 tap 623 990\nat 3.5 tap 60 970\nat 5 tap 360 120\nat 8 tap 135 510\n", {"goldCount", "shell_ticket", "shell_floor", "shell_rewards", "treat_idx", "ghost_floor"}},
    {"JackpotDrop", with(kEventsOpen, {{"dropFreeCount", 0}, {"jackpot_drop_paid", 0}}), "at 2 tap 623 990\nat 3.5 tap 60 975\nat 5.5 tap 360 110\n", goods({"dropFreeCount", "jackpot_drop_paid"}), {}, 6},
    {"JackpotFreeBallDrop", with(kEventsOpen, {{"dropFreeCount", 2}, {"jackpot_drop_paid", 0}}), "at 2 tap 623 990\nat 3.5 tap 60 975\nat 5.5 tap 360 110\n", goods({"dropFreeCount", "jackpot_drop_paid"}), {}, 6},
    {"WishWheelSpin", kEventsOpen, "at 2 tap 623 990\nat 3.5 tap 176 845\nat 5.5 tap 460 550\n", {"wwt", "wwreward", "ww_spin_times"}, {}, 9},
    {"WishWheelPack", kEventsOpen, "at 2 tap 623 990\nat 3.5 tap 176 845\nat 5.5 tap 360 140\n", goods({"wwt", "wwreward", "ww_spin_times", "item_bought31"}), {"--sandbox-store"}, 4},
    {"MonopolyRoll", kEventsOpen, "at 2 tap 623 990\nat 3.5 tap 60 760\nat 5.5 tap 330 165\n", goods({"monopoly_user_pos", "monopoly_dice_count", "monopoly_cash_count", "monopoly_finish_count", "monopoly_extra_coin"}), {}, 5},
    {"DreamDashRoll", kEventsOpen, "at 2 tap 623 990\nat 3.5 tap 176 1075\nat 5.5 tap 200 130\nat 7.5 tap 580 170\n", goods({"dice_count", "m_arrowIndex", "collect_money", "show_reward_times", "gold_star_1", "dice_level_1"}), {}, 5},
    {"MagicPairChest", with(kEventsOpen, {{"magicpair_level", 2}, {"magicpair_level_finish", 1}}), "at 2 tap 623 990\nat 3.5 tap 60 650\n", goods({"magicpair_level", "magicpair_level_finish"}), {}, 5},
    {"TreasureWheelSpin", {{"daily_time_day", 20619}, {"treasure_wheel_bought", 1}, {"treasure_wheel_bought_times", 1}}, "at 2 tap 623 990\nat 3.5 tap 60 760\nat 5.5 tap 360 380\n", goods({"treasure_wheel_bought", "treasure_wheel_elite"}), {}, 7},
    {"TreasureWheelPurchase", kDailyTaken, "at 2 tap 623 990\nat 3.5 tap 60 760\nat 5.5 tap 360 220\n", {"treasure_wheel_bought", "treasure_wheel_bought_times", "item_bought12"}, {"--sandbox-store"}},
    {"MagicPairTicketPack", kEventsOpen, "at 2 tap 623 990\nat 3.5 tap 60 650\nat 5.5 tap 470 1075\nat 7 tap 540 820\n", goods({"magicpair_run_ticket", "item_bought26"}), {"--sandbox-store"}},
    {"DreamDashDicePack", kEventsOpen, "at 2 tap 623 990\nat 3.5 tap 176 1075\nat 5.5 tap 600 80\nat 7 tap 550 870\n", goods({"dice_count", "dash_pending_first_gift", "item_bought20"}), {"--sandbox-store"}},
    {"TreasureExpressSpin", with(kEventsOpen, {{"treasure_express_config", "10*1*8*0*0*0*0*0*1"}}), "at 2 tap 623 990\nat 3.5 tap 176 730\nat 5.5 tap 360 760\n", {"treasure_express_config"}, {}, 5},
    {"TreasureExpressPack", with(kEventsOpen, {{"treasure_express_config", "0*0*8*4*1*3*5*7*1"}}), "at 2 tap 623 990\nat 3.5 tap 176 730\nat 5.5 tap 525 170\n", goods({"treasure_express_config", "item_bought32", "item_bought33"}), {"--sandbox-store"}, 7},
    {"FarmPassCollectAll", kEventsOpen, "at 2 tap 623 990\nat 3.5 tap 660 1085\nat 5.5 tap 360 140\n", goods({"flower_collect_index", "flower_vcollect_index"}), {}, 4},
    {"TournamentPrize", with(kEventsOpen, {{"tournament_endtime", kNow - 172900.0}, {"tournament_user_star", 60}}), "at 2 tap 623 990\nat 3.5 tap 640 1210\nat 5 tap 230 475\nat 6.5 tap 500 470\n", {"goldCount", "inbox_mails", "tournament_user_star", "tournament_idx"}},
    {"MergeOrderDelivery", kMergeOrders, "at 2 tap 623 990\nat 3.5 tap 440 70\nat 5.5 tap 85 80\nat 7 tap 565 795\n", goods({"merge_plate", "merge_order_datas", "merge_storage"})},
    {"MergeCollectionClaim", kMergeOrders, "at 2 tap 623 990\nat 3.5 tap 440 70\nat 5.5 tap 350 80\nat 7 tap 310 450\n", {"goldCount", "merge_chest_count0", "merge_item_claim"}},
    {"MonthlyPassClaim", with(kEventsOpen, {{"monthly_finished_level", 10}}), "at 2 tap 623 990\nat 3.5 tap 660 700\nat 5.5 tap 350 695\n", goods({"monthly_collected", "monthly_collected_vip"}), {}, 4},
    // Level 51 won with the level checker's aim, then Continue on the won screen and the home after it.
    {"LevelWonRewards", with(kWonBefore, {{"level_chest_level", 0}, {"star_chest_star", 0}}), "at 3.5 tap 360 210\n", {"goldCount", "levelId", "level_chest_level", "star_chest_star", "top_star_num", "monthly_finished_level", "level_play_times", "piggy_coins"}, {}, 4, 51},
    {"LevelWonDailyQuest", with(kWonBefore, {{"quest_type", 0}, {"quest_end_time", kNow + 80000}, {"quest_finish_count", 6}, {"quest_current_count", 0}, {"quest_reward_item", 14}, {"quest_reward_item_count", 2000}}), "at 3.5 tap 360 210\n", {"goldCount", "levelId", "quest_type", "quest_finish_count", "quest_current_count", "quest_reward_item", "quest_reward_item_count"}, {}, 6, 51},
    {"LevelWonEventPanels", with(kEventsOpen, {{"piggy_guide", 1}}), "at 3.5 tap 360 210\n", {"levelId", "shell_ticket", "jackpot_ticket", "dropFreeCount", "monopoly_ticket", "monopoly_dice_count", "dream_ticket", "dice_count", "wwt", "merge_ticket", "magicpair_run_ticket", "monkey_run_ticket", "treasure_express_config"}, {}, 4, 51},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Paths, KillTrials, testing::ValuesIn(kTrials),
                         [](const testing::TestParamInfo<KillTrial>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
