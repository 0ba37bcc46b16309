// A won level 1 played through the desktop host with a fixed clock and seed, and what the store holds
// afterwards: the win is kept whatever the player does around it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "eng/io/key_value_store.h"
#include "harness.h"

namespace {

namespace fs = std::filesystem;

class WonLevelRunTest : public ::testing::Test {
  protected:
    WonLevelRunTest() : dir_(qbtest::makeTempDir("quimbo-won-run")) {}
    ~WonLevelRunTest() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Runs the host on this test's data folder; returns its output, failing the test on a bad exit.
    std::string play(const std::string& flags) {
        const std::string log = dir_ + "/run.log";
        const std::string cmd = "cd '" + dir_ + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                                std::string(QUIMBO_APP_PATH) +
                                "' --headless --clock '2026-06-15 12:00:00' --seed 1 --analytics-log "
                                "--data-dir '" +
                                dir_ + "/data' " + flags + " > '" + log + "' 2>&1";
        const int status = std::system(cmd.c_str());
        std::stringstream output;
        output << std::ifstream(log).rdbuf();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output.str();
        return output.str();
    }
    int stored(const char* key, int fallback) {
        eng::KeyValueStore::destroyInstance();
        eng::KeyValueStore::setDataFolder(dir_ + "/data");
        const int value = eng::KeyValueStore::getInstance()->getIntegerForKey(key, fallback);
        eng::KeyValueStore::destroyInstance();
        return value;
    }
    std::string analytics() {
        std::stringstream text;
        text << std::ifstream(dir_ + "/data/analytics.jsonl").rdbuf();
        return text.str();
    }
    static std::string fixture(const std::string& name) {
        return std::string(QUIMBO_TEST_FIXTURES) + "/scripts/" + name;
    }

    std::string dir_;
};

// The bonus runs a few seconds after the winning shot; "Leave level" and the quit popup's Quit tapped
// then must neither open the lost screen nor take a life: the won screen follows and the level
// advances.
TEST_F(WonLevelRunTest, LeavingDuringTheShotBonusStillEndsOnTheWonScreen) {
    const std::string script = dir_ + "/win_then_quit.txt";
    {
        std::ofstream out(script);
        out << std::ifstream(fixture("level1_win.txt")).rdbuf();
        out << "\n# during the shot bonus: the HUD's Leave level, then Quit where the quit popup has it\n"
               "at 21.5 tap 48 1240\n"
               "at 22.2 tap 500 450\n"
               "at 32 screenshot won.png\n";
    }
    const std::string output = play("--script '" + script + "'");
    EXPECT_EQ(stored("ConsecutiveVictories", 0), 1) << output;
    EXPECT_EQ(stored("livesNum", 5), 5) << "no life taken";
    EXPECT_EQ(stored("levelId", 0), 2);
    const std::string events = analytics();
    EXPECT_NE(events.find("a_win_stars"), std::string::npos) << events;
    EXPECT_EQ(events.find("a_lose_"), std::string::npos) << events;
}

// Leaving the app on the won screen, without Continue: the next start is on level 2 and the coins of
// level 1 are not paid again.
TEST_F(WonLevelRunTest, QuittingOnTheWonScreenKeepsTheAdvanceAndPaysOnce) {
    play("--script '" + fixture("script_win_level1_no_continue.txt") + "'");
    EXPECT_EQ(stored("levelId", 0), 2);
    const int coins = stored("goldCount", 0);
    EXPECT_GT(coins, 5000) << "the win paid";
    play("--frames 300");
    EXPECT_EQ(stored("levelId", 0), 2);
    EXPECT_EQ(stored("goldCount", 0), coins);
}

}  // namespace
