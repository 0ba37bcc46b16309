#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "eng/base/geometry.h"

namespace eng {
class GLView;
}

namespace qb {

// The custom event the phone's back key (Escape on the desktop) reaches the game as.
inline constexpr const char* kBackKeyEvent = "key_back";

// A script of timed input for reproducible runs, one action a line, in design points:
//   at SECONDS tap X Y
//   at SECONDS drag X1 Y1 X2 Y2 DURATION
//   at SECONDS down|move|up|cancel ID X Y   (one finger of a multi-touch, ID 0..9999)
//   at SECONDS back
//   at SECONDS background|foreground  (the app leaves the screen or comes back, as a phone's home key)
//   at SECONDS screenshot FILE
// Blank lines and lines starting with "#" are skipped. Times are game seconds from the start, at most
// kMaxSeconds, so that a scripted run always ends.
class HostScript {
  public:
    static constexpr double kMaxSeconds = 3600;
    static constexpr int kMaxFingerId = 9999;

    struct Action {
        enum Kind { TAP, DRAG, SCREENSHOT, DOWN, MOVE, UP, CANCEL, BACK, BACKGROUND, FOREGROUND };
        Kind kind = TAP;
        double at = 0;
        eng::Vec2 from, to;
        double duration = 0;
        int finger = -1;  // DOWN, MOVE, UP and CANCEL
        std::string file;
        int line = 0;
    };

    // False on the first bad line, with `error` naming the source, the line number and the fault.
    bool parse(const std::string& text, const std::string& sourceName, std::string* error);
    const std::vector<Action>& actions() const { return actions_; }
    // When a script run ends: one second after the last action is over (0 for an empty script).
    double endTime() const;

    // Feeds the view the touches due by `now` (game seconds), as frame pixels like a touch screen
    // would, and dispatches the back key; returns the screenshot files due. Call once before each frame.
    std::vector<std::string> update(double now, eng::GLView& view);
    // Told each background (true) and foreground (false) line as it falls due; without one they do nothing.
    void setBackgroundHandler(std::function<void(bool background)> handler) {
        toBackground_ = std::move(handler);
    }
    // Every action started and every tap and drag lifted (fingers a script leaves down stay down).
    bool finished() const;

  private:
    std::vector<Action> actions_;
    size_t next_ = 0;             // first action not yet started
    std::vector<size_t> active_;  // taps and drags whose touch is down
    std::function<void(bool)> toBackground_;
};

}  // namespace qb
