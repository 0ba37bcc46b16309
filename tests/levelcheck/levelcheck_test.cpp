// The level checker: its report lines, and the same report from two runs of the same levels.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CheckerRun {
    int code = -1;
    std::vector<std::string> lines;
};

CheckerRun runChecker(const std::string& args) {
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                            std::string(QUIMBO_LEVELCHECK_PATH) + "' " + args + " 2>/dev/null";
    CheckerRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return run;
    std::string text;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) run.lines.push_back(line);
    return run;
}

TEST(LevelCheckTest, ThreeLevelsReportTheSameTwiceInTheirFormat) {
    const CheckerRun first = runChecker("--levels 1-3 --jobs 3");
    const CheckerRun second = runChecker("--levels 1-3");
    ASSERT_EQ(first.code, 0);
    ASSERT_EQ(first.lines.size(), 6u);  // the settings line, three levels, the rescue wins, the total
    EXPECT_EQ(first.lines, second.lines);

    EXPECT_NE(first.lines[0].find("clock \"2026-06-15 12:00:00\", seed 1"), std::string::npos);
    const std::regex level(
        R"(level (\d+): (won|lost) shots_left (\d+) score (\d+) guide_hits (\d+) of (\d+))");
    int won = 0;
    for (int i = 1; i <= 3; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(first.lines[i], m, level)) << first.lines[i];
        EXPECT_EQ(std::stoi(m[1]), i);
        EXPECT_LE(std::stoi(m[5]), std::stoi(m[6]));
        EXPECT_GT(std::stoi(m[6]), 0);
        won += m[2] == "won";
    }
    // The first levels are won by freeing their mascots, so every win there is a rescue win.
    EXPECT_EQ(first.lines[4], "rescue wins: " + std::to_string(won) + " of " + std::to_string(won));
    EXPECT_EQ(first.lines[5],
              "levels: " + std::to_string(won) + " won, " + std::to_string(3 - won) + " lost");
}

TEST(LevelCheckTest, BadFlagsStopWithAMessage) {
    for (const char* args : {"", "--levels 5-2", "--levels x", "--jobs 0 --levels 1", "--frobnicate"}) {
        SCOPED_TRACE(args);
        const CheckerRun run = runChecker(args);
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(run.lines.empty());
    }
}

}  // namespace
