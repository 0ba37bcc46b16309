#pragma once

#include <SDL.h>

#include <functional>
#include <map>

#include "eng/base/geometry.h"

namespace eng {
class EventDispatcher;
class GLView;
}  // namespace eng

namespace qb {

// The window's input as the engine sees it: the left mouse button and touches are the finger,
// Escape (or the phone's back key) is the custom back event, the window hidden or minimised sends
// the game to the background and shown or restored brings it back, a resized window resizes the view.
// It takes SDL events as they come, whether or not a window exists.
class HostInput {
  public:
    static constexpr int kMouseTouchId = 0;
    static constexpr int kFingerTouchBase = 1000;

    // `toBackground` is told each change between foreground (false) and background (true).
    explicit HostInput(std::function<void(bool background)> toBackground);

    // Maps one event onto `view` (touches, frame size; none without a view) and `dispatcher`.
    void handle(const SDL_Event& e, eng::GLView* view, eng::EventDispatcher& dispatcher);
    bool inBackground() const { return background_; }

  private:
    void handleFinger(const SDL_TouchFingerEvent& f, Uint32 type, eng::GLView* view);
    void setBackground(bool background);

    std::function<void(bool)> toBackground_;
    bool background_ = false;
    bool mouseDown_ = false;
    eng::Vec2 lastMouse_;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 0;
};

}  // namespace qb
