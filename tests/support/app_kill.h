#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace qbtest {

// The real app (`quimbo --headless`) run in a child process through a script, on a data folder of
// the caller's, and killed with SIGKILL at a chosen frame as the system kills an app.
struct AppLaunch {
    std::string dataDir;
    std::string script;              // the script's text ("" = none: runs `frames` frames)
    int frames = -1;                 // --frames, -1 = until the script ends
    std::vector<std::string> flags;  // more flags, one word each (--sandbox-store, --level 40, ...)
    std::string clock = "2026-06-15 12:00:00";
    long seed = 1;
};

struct AppOutcome {
    bool finished = false;  // exited with code 0 (or was killed where asked)
    bool killed = false;    // stopped at the frame asked and killed there
    std::string log;        // what it printed
};

// Runs the app to its end, or when `killAtFrame` >= 0 until it stops itself before that frame
// (--stop-at-frame), where it is killed. A run past 300 s is killed and reported unfinished.
AppOutcome runApp(const AppLaunch& launch, int killAtFrame = -1);

// A value for the store, as the game writes them.
using StoredValue = std::variant<int, double, std::string>;
// Writes values into the store of `dataDir` before the app starts on it.
void presetStore(const std::string& dataDir, const std::map<std::string, StoredValue>& values);
// The values of `keys` in the store of `dataDir` as text ("" for a key never written), read from the
// file as the next start would.
std::map<std::string, std::string> readStore(const std::string& dataDir,
                                             const std::vector<std::string>& keys);

// Whether the output holds a sanitizer's report.
bool hasSanitizerReport(const std::string& log);

}  // namespace qbtest
