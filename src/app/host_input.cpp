/*
 * Translates SDL events into calls on the view, the dispatcher and the background callback. Mouse
 * and fingers share one pattern: a press is noted (`mouseDown_` or an entry in `fingers_`), and a
 * move or release is passed on only while that note stands. Window and app events about visibility
 * meet in `setBackground`, which filters out repeats. Without a view, touches and sizes are
 * dropped, while back keys and background changes still get through.
 */
#include "app/host_input.h"

#include <utility>

#include "core/host_script.h"
#include "eng/runtime/director.h"
#include "eng/runtime/event_dispatcher.h"

namespace qb {

HostInput::HostInput(std::function<void(bool background)> toBackground)
    : toBackground_(std::move(toBackground)) {}

void HostInput::handle(const SDL_Event& e, eng::GLView* view, eng::EventDispatcher& dispatcher) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (view)
                        view->setFrameSize(eng::Size(static_cast<float>(e.window.data1),
                                                     static_cast<float>(e.window.data2)));
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    setBackground(true);
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    setBackground(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A press that loses its window never sees its release.
                    if (mouseDown_ && view)
                        view->handleTouchCancelled(kMouseTouchId, lastMouse_.x, lastMouse_.y);
                    // Cleared even without a view, so motion and a late release are ignored until
                    // the next press.
                    mouseDown_ = false;
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setBackground(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setBackground(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events marked SDL_TOUCH_MOUSEID. Fingers have
            // their own cases below, so letting these through would deliver one touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !view) break;
            mouseDown_ = true;
            lastMouse_ = eng::Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            view->handleTouchBegan(kMouseTouchId, lastMouse_.x, lastMouse_.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_ || !view) break;
            lastMouse_ = eng::Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            view->handleTouchMoved(kMouseTouchId, lastMouse_.x, lastMouse_.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_ ||
                !view)
                break;
            mouseDown_ = false;
            lastMouse_ = eng::Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            view->handleTouchEnded(kMouseTouchId, lastMouse_.x, lastMouse_.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(e.tfinger, e.type, view);
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is skipped, so holding the key sends one back event.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                dispatcher.dispatchCustomEvent(kBackKeyEvent);
            break;
        default:
            break;
    }
}

void HostInput::handleFinger(const SDL_TouchFingerEvent& f, Uint32 type, eng::GLView* view) {
    if (!view) return;
    // SDL gives finger positions as fractions of the window, unlike the mouse's pixels: x 0.5 on a
    // 720 wide frame becomes 360.
    const eng::Size frame = view->getFrameSize();
    const float px = f.x * frame.width, py = f.y * frame.height;
    auto it = fingers_.find(f.fingerId);
    if (type == SDL_FINGERDOWN) {
        // Ids run from 1000 to 1999 and then start over, which keeps them clear of the mouse's 0.
        const int id = kFingerTouchBase + nextFinger_;
        nextFinger_ = (nextFinger_ + 1) % 1000;
        fingers_[f.fingerId] = id;
        view->handleTouchBegan(id, px, py);
    } else if (it != fingers_.end()) {
        if (type == SDL_FINGERMOTION) {
            view->handleTouchMoved(it->second, px, py);
        } else {
            view->handleTouchEnded(it->second, px, py);
            fingers_.erase(it);
        }
    }
}

void HostInput::setBackground(bool background) {
    // Hiding and minimising may both be reported for one change; the second finds the state
    // already set and stops here.
    if (background == background_) return;
    // Stored before the callback runs, so `inBackground` already gives the new answer inside it.
    background_ = background;
    if (toBackground_) toBackground_(background);
}

}  // namespace qb
