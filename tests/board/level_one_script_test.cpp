// Level 1 played through the desktop host with a script of mouse drags, a fixed clock and seed: the
// level is decided as a win.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "eng/io/key_value_store.h"
#include "harness.h"

namespace {

TEST(LevelOneScriptTest, TheScriptedDragsWinLevelOne) {
    const std::string dir = qbtest::makeTempDir("quimbo-level1");
    const std::string script = std::string(QUIMBO_TEST_FIXTURES) + "/scripts/level1_win.txt";
    const std::string cmd = "cd '" + dir + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                            std::string(QUIMBO_APP_PATH) +
                            "' --headless --level 1 --clock '2026-06-15 12:00:00' --seed 1 --script '" +
                            script + "' --data-dir '" + dir + "/data' > '" + dir + "/run.log' 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    // The win counts one more consecutive victory in the store the run leaves behind.
    eng::KeyValueStore::destroyInstance();
    eng::KeyValueStore::setDataFolder(dir + "/data");
    EXPECT_EQ(eng::KeyValueStore::getInstance()->getIntegerForKey("ConsecutiveVictories", 0), 1);
    eng::KeyValueStore::destroyInstance();
    EXPECT_TRUE(std::filesystem::exists(dir + "/level1_end.png"));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
