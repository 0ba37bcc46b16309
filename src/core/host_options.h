#pragma once

#include <string>

namespace qb {

// What the desktop host was started with. The host fills it once before the game launches;
// the game reads it (start level, sandboxes, language) and never writes it.
struct HostOptions {
    bool headless = false;
    bool tall = false;          // 720 x 1440 design instead of 720 x 1280
    int frames = -1;            // frames to run, -1 = until the game ends (or the script does)
    int lang = -1;              // language index given on the command line, -1 = from the locale
    int level = -1;             // start at this level, -1 = the saved progress
    bool hasSeed = false;       // --seed was given
    long seed = 0;              // srand48 seed
    float scale = 1.0f;         // window size = design size x scale
    bool sandboxAds = false;    // rewarded videos are answered as watched
    bool sandboxStore = false;  // purchases are answered as bought
    bool analyticsLog = false;  // analytics events go to analytics.jsonl in the data folder
    int stopAtFrame = -1;       // the process stops itself (SIGSTOP) before this frame, -1 = never
    std::string screenshot;     // PNG of the last frame
    std::string script;         // timed taps, drags and screenshots
    std::string dataDir;        // store and logs
    std::string assetsDir;      // resource root
    std::string clock;          // "YYYY-MM-DD HH:MM:SS", empty = the real clock
};

// The options of this run (defaults until the host sets them).
const HostOptions& hostOptions();
void setHostOptions(const HostOptions& options);

}  // namespace qb
