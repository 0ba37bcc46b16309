#pragma once

#include <string>

#include "app_kill.h"

namespace qbtest {

// A level won through the app's own touches: the host-script lines of a greedy play of the level
// (the level checker's aim) that `quimbo --headless --level N` opens on the data of `launch`, found by
// playing it in a child process that steps its frames exactly as the app does. The app replaying the
// lines on the same data, clock and seed plays the same shots and wins the same way.
struct WinningScript {
    bool won = false;
    std::string script;      // "at SECONDS down|move|up FINGER X Y" lines
    int shots = 0;           // shots fired
    int lastShotFrame = -1;  // the frame in which the last shot's finger lifts
    int settledFrame = -1;   // the first frame after which the coins stay until the advance
    int grantFrame = -1;     // the first frame that finds the level's advance stored
    std::string note;        // why no winning script was found
};

// Plays `level` on the data of `launch` (its folder is used up: the play writes to it) and answers
// the script; waits up to `maxSeconds` of game time for the win and its advance.
WinningScript findWinningScript(const AppLaunch& launch, int level, double maxSeconds = 600);

// The frame in which a script line at `seconds` acts, and the time to write for one acting in `frame`.
int scriptFrame(double seconds);
double scriptSeconds(int frame);

}  // namespace qbtest
