// Kill trials: every reward and purchase path played by the real app through a script and killed
// with SIGKILL at frames from its deciding tap on and across its animation; the next start on the
// same data must find the path either as it was before that tap or taken exactly once. A path is one row of
// the table: the store it starts from, its script, and the keys that must move together.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "app_kill.h"
#include "harness.h"

namespace {

using qbtest::StoredValue;

struct KillTrial {
    const char* name;
    std::map<std::string, StoredValue> preset;  // over the common player below
    const char* script;                         // the last line is the tap that decides
    std::vector<std::string> watched;
    std::vector<std::string> flags = {};
};

void PrintTo(const KillTrial& trial, std::ostream* os) { *os << trial.name; }

// A player on level 200 (home opens, every event is open) with coins to spend.
const std::map<std::string, StoredValue> kPlayer = {{"levelId", 200}, {"goldCount", 50000}};

// Every lesson of the home and the merge board already given, so that no hint covers the icons.
const std::map<std::string, StoredValue> kGuidesSeen = {
    {"level_quest", 9},         {"monthly_guide", 9},       {"te_guide", 9},
    {"merge_guide", 9},         {"merge_order_guide", 9},   {"merge_build_guide", 9},
    {"merge_storage_guide", 9}, {"merge_buy_item_guide", 9}};

// The frame in which the deciding tap at `decide` seconds lands.
int tapFrame(double decide) { return static_cast<int>(std::ceil(decide * 60 - 1e-6)); }

// Frames to kill at: the tap's frame, the one it lifts in, and on through the reward's animation. A
// purchase or a video is answered about a second after its tap: the frames around that count too.
std::vector<int> killFrames(double decide) {
    const int at = tapFrame(decide);
    return {at, at + 1, at + 8, at + 30, at + 58, at + 64, at + 90, at + 150};
}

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

TEST_P(KillTrials, AKillAnywhereLosesNothingAndPaysOnce) {
    const KillTrial& trial = GetParam();
    const std::string script = trial.script;

    const int endFrame = static_cast<int>(std::lround(lastActionSeconds(script) * 60)) + 240;
    const std::string whole = freshData();
    qbtest::AppLaunch full = launch(whole, script);
    full.frames = endFrame;  // the reward's animation plays out
    const qbtest::AppOutcome ran = qbtest::runApp(full);
    ASSERT_TRUE(ran.finished) << ran.log;
    ASSERT_FALSE(qbtest::hasSanitizerReport(ran.log)) << ran.log;
    const auto after = restartAndRead(whole);
    // Untouched: the path walked up to its deciding tap, and stopped there.
    const std::string upToTap = freshData();
    qbtest::AppLaunch walk = launch(upToTap, script);
    walk.frames = endFrame;
    ASSERT_TRUE(qbtest::runApp(walk, tapFrame(lastActionSeconds(script))).killed);
    const auto before = restartAndRead(upToTap);
    ASSERT_NE(before, after) << "the script does not reach the reward; the store stays\n" << describe(before);

    for (int frame : killFrames(lastActionSeconds(script))) {
        const std::string dir = freshData();
        qbtest::AppLaunch run = launch(dir, script);
        run.frames = endFrame;
        const qbtest::AppOutcome killed = qbtest::runApp(run, frame);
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
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Paths, KillTrials, testing::ValuesIn(kTrials),
                         [](const testing::TestParamInfo<KillTrial>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
