// A scripted level in the built app, end to end: start-up opens level 1, the script closes the hint
// popup and taps about, and the run ends cleanly with its screenshot.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "harness.h"

namespace {

namespace fs = std::filesystem;

// Runs the app as a child process through the shell and judges it from outside, by its exit status
// and the two PNGs it leaves. Script, log, data and pictures share one temporary directory, and
// the captured log is attached to the checks that can fail because of the run itself.
TEST(LevelRun, AScriptedLevelOneRunsAndWritesItsScreenshot) {
    const std::string dir = qbtest::makeTempDir("quimbo-level-run");
    const std::string script = dir + "/level.txt";
    const std::string shot = dir + "/level1.png";
    const std::string last = dir + "/last.png";
    std::ofstream(script) << "# close the first hint, aim and tap about, open and close the coin store\n"
                             "at 2.5 tap 519 160\n"
                             "at 3.5 drag 360 300 300 700 0.5\n"
                             "at 4.5 tap 165 1240\n"
                             "at 5.5 tap 610 790\n"
                             "at 6.5 screenshot "
                          << shot << "\n";
    const std::string log = dir + "/run.log";
    // The log redirection comes before 2>&1, so stderr lands in the log too.
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(QUIMBO_APP_PATH) +
                            "' --headless --level 1 --seed 7 --clock '2026-06-15 12:00:00' --data-dir '" +
                            dir + "/data' --script '" + script + "' --screenshot '" + last + "' > '" + log +
                            "' 2>&1";
    const int status = std::system(cmd.c_str());
    std::stringstream output;
    output << std::ifstream(log).rdbuf();
    // std::system returns a wait status, so WEXITSTATUS means something only once WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(status)) << output.str();
    ASSERT_EQ(WEXITSTATUS(status), 0) << output.str();

    for (const std::string& png : {shot, last}) {
        SCOPED_TRACE(png);
        SDL_Surface* image = IMG_Load(png.c_str());
        ASSERT_NE(image, nullptr) << IMG_GetError() << "\n" << output.str();
        // A fixed four-byte format lets the loop below read each pixel as one uint32_t, however
        // the PNG was decoded.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(image);
        ASSERT_NE(rgba, nullptr);
        EXPECT_EQ(rgba->w, 720);
        EXPECT_EQ(rgba->h, 1280);
        // A drawn level, not a blank frame: background, bubbles and HUD give many colours.
        std::set<uint32_t> colours;
        const auto* pixels = static_cast<const uint32_t*>(rgba->pixels);
        for (int y = 0; y < rgba->h; y += 7) {
            // The pitch is in bytes, hence the division by 4. Every seventh pixel both ways gives
            // 103 x 183 = 18849 samples.
            for (int x = 0; x < rgba->w; x += 7) colours.insert(pixels[y * (rgba->pitch / 4) + x]);
        }
        EXPECT_GT(colours.size(), 200u);
        SDL_FreeSurface(rgba);
    }
    std::error_code ec;
    // With an error_code, a failed removal does not throw.
    fs::remove_all(dir, ec);
}

}  // namespace
