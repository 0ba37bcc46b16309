#pragma once

#include <string>
#include <vector>

#include "eng/base/geometry.h"

namespace eng {
class GLView;
}

namespace qb {

// A script of timed input for reproducible runs, one action a line, in design points:
//   at SECONDS tap X Y
//   at SECONDS drag X1 Y1 X2 Y2 DURATION
//   at SECONDS screenshot FILE
// Blank lines and lines starting with "#" are skipped. Times are game seconds from the start.
class HostScript {
  public:
    struct Action {
        enum Kind { TAP, DRAG, SCREENSHOT };
        Kind kind = TAP;
        double at = 0;
        eng::Vec2 from, to;
        double duration = 0;
        std::string file;
        int line = 0;
    };

    // False on the first bad line, with `error` naming the source, the line number and the fault.
    bool parse(const std::string& text, const std::string& sourceName, std::string* error);
    const std::vector<Action>& actions() const { return actions_; }
    // When a script run ends: one second after the last action is over (0 for an empty script).
    double endTime() const;

    // Feeds the view the touches due by `now` (game seconds), as frame pixels like a touch screen
    // would; returns the screenshot files due. Call once before each frame.
    std::vector<std::string> update(double now, eng::GLView& view);
    bool finished() const;

  private:
    std::vector<Action> actions_;
    size_t next_ = 0;             // first action not yet started
    std::vector<size_t> active_;  // taps and drags whose touch is down
};

}  // namespace qb
