// The level checker: its report lines, and the same report from two runs of the same levels.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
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

// A level's report line read back; false unless it is exactly "level N: won|lost shots_left S score X
// guide_hits H of F" with whole numbers.
struct LevelLine {
    int level = 0, shotsLeft = 0, score = 0, hits = 0, fired = 0;
    std::string result;
};
bool parseLevelLine(const std::string& line, LevelLine& out) {
    char result[8] = {};
    if (std::sscanf(line.c_str(), "level %d: %7s shots_left %d score %d guide_hits %d of %d", &out.level,
                    result, &out.shotsLeft, &out.score, &out.hits, &out.fired) != 6)
        return false;
    out.result = result;
    if (out.result != "won" && out.result != "lost") return false;
    if (out.level < 0 || out.shotsLeft < 0 || out.score < 0 || out.hits < 0 || out.fired < 0) return false;
    // Written again, it must give the very line: no other spacing, signs or trailing text.
    char again[192];
    std::snprintf(again, sizeof again, "level %d: %s shots_left %d score %d guide_hits %d of %d", out.level,
                  result, out.shotsLeft, out.score, out.hits, out.fired);
    return line == again;
}

TEST(LevelCheckTest, ThreeLevelsReportTheSameTwiceInTheirFormat) {
    const CheckerRun first = runChecker("--levels 1-3 --jobs 3");
    const CheckerRun second = runChecker("--levels 1-3");
    ASSERT_EQ(first.code, 0);
    // The settings line, three levels, the band table (head and one band), the guide agreement, the rescue
    // wins, the total.
    ASSERT_EQ(first.lines.size(), 9u);
    EXPECT_EQ(first.lines, second.lines);

    EXPECT_NE(first.lines[0].find("clock \"2026-06-15 12:00:00\", seed 1"), std::string::npos);
    int won = 0, leftSum = 0, hits = 0, fired = 0;
    for (int i = 1; i <= 3; ++i) {
        LevelLine m;
        ASSERT_TRUE(parseLevelLine(first.lines[i], m)) << first.lines[i];
        EXPECT_EQ(m.level, i);
        EXPECT_LE(m.hits, m.fired);
        EXPECT_GT(m.fired, 0);
        won += m.result == "won";
        if (m.result == "won") leftSum += m.shotsLeft;
        hits += m.hits;
        fired += m.fired;
    }
    // The band sums up exactly the lines above it: wins, levels played, rate and mean shots left.
    char band[128];
    std::snprintf(band, sizeof band, "%-10s %4d %4d %6.1f %16.1f", "1-100", won, 3, 100.0 * won / 3,
                  won ? static_cast<double>(leftSum) / won : 0.0);
    EXPECT_EQ(first.lines[5], band);
    char guide[96];
    std::snprintf(guide, sizeof guide, "guide hits: %d of %d (%.2f %%)", hits, fired, 100.0 * hits / fired);
    EXPECT_EQ(first.lines[6], guide);
    // The first levels are won by freeing their mascots, so every win there is a rescue win.
    EXPECT_EQ(first.lines[7], "rescue wins: " + std::to_string(won) + " of " + std::to_string(won));
    EXPECT_EQ(first.lines[8],
              "levels: " + std::to_string(won) + " won, " + std::to_string(3 - won) + " lost");
}

TEST(LevelCheckTest, EveryKthLevelIsASampleInBandsOfAHundred) {
    const CheckerRun run = runChecker("--levels 99-103 --every 2 --jobs 3");
    ASSERT_EQ(run.code, 0);
    std::vector<int> played;
    for (const std::string& line : run.lines) {
        if (line.rfind("level ", 0) == 0) played.push_back(std::stoi(line.substr(6)));
    }
    EXPECT_EQ(played, (std::vector<int>{99, 101, 103}));
    // Level 99 falls in the first band, 101 and 103 in the second.
    std::vector<std::pair<std::string, int>> bands;
    for (const std::string& line : run.lines) {
        char name[32];
        int won = 0, of = 0;
        if (std::sscanf(line.c_str(), "%31s %d %d", name, &won, &of) == 3 &&
            std::string(name).find('-') != std::string::npos)
            bands.push_back({name, of});
    }
    EXPECT_EQ(bands, (std::vector<std::pair<std::string, int>>{{"1-100", 1}, {"101-200", 2}}));
}

TEST(LevelCheckTest, BadFlagsStopWithAMessage) {
    for (const char* args :
         {"", "--levels 5-2", "--levels x", "--jobs 0 --levels 1", "--every 0 --levels 1", "--frobnicate"}) {
        SCOPED_TRACE(args);
        const CheckerRun run = runChecker(args);
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(run.lines.empty());
    }
}

}  // namespace
