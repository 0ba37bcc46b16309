/*
 * Reads a text of timed input lines and plays it as touches, key events and screenshot requests.
 * parse turns the lines into actions sorted by time and refuses the whole text at the first error.
 * update, called with the current time, starts what has come due and carries taps and drags on
 * until they lift. active_ holds indexes into actions_, and a tap's or drag's touch id is its
 * index, so actions_ must stay unchanged while a script plays.
 */
#include "core/host_script.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "eng/runtime/director.h"
#include "eng/runtime/event_dispatcher.h"

namespace qb {
namespace {

// The whole word has to be a finite number: "12px", "inf", "nan" and an empty word are refused.
bool toNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

// Script fingers get touch ids of their own, clear of the ids of taps and drags (their action index).
constexpr int kFingerTouchBase = 1 << 20;

// Stripping \r lets scripts with Windows line ends parse. A line of blanks alone gives "".
std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

}  // namespace

bool HostScript::parse(const std::string& text, const std::string& sourceName, std::string* error) {
    actions_.clear();
    active_.clear();
    next_ = 0;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    std::vector<std::string> lines;
    const std::string tooLate = "actions must lie within " + std::to_string(static_cast<int>(kMaxSeconds)) +
                                " seconds of the start (a script run must end)";
    // Quotes lineNo and raw as they are at the moment of the call, so both must already describe
    // the offending line. Dropping the actions leaves a refused script empty, with nothing to
    // play.
    auto fail = [&](const std::string& why) {
        if (error)
            *error = sourceName + ":" + std::to_string(lineNo) + ": " + why + " (in \"" + trim(raw) + "\")";
        actions_.clear();
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // Kept so that the finger check after the sort can still quote a line.
        lines.push_back(raw);
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        Action a;
        a.line = lineNo;
        if (w.size() < 3 || w[0] != "at")
            return fail(
                "expected \"at SECONDS tap|drag|down|move|up|cancel|back|background|foreground|screenshot "
                "...\"");
        if (!toNumber(w[1], a.at) || a.at < 0) return fail("the time must be a number of seconds, 0 or more");
        if (a.at > kMaxSeconds) return fail(tooLate);
        // Five is the most numbers one action takes (drag); numbers() must not be asked for more.
        double n[5];
        // Counts the words exactly, so "at 1 tap 10 20 30" is refused for its extra number rather
        // than cut short.
        auto numbers = [&](size_t count) {
            if (w.size() != 3 + count) return false;
            for (size_t i = 0; i < count; ++i) {
                if (!toNumber(w[3 + i], n[i])) return false;
            }
            return true;
        };
        static const std::map<std::string, Action::Kind> kFingerKinds = {
            {"down", Action::DOWN}, {"move", Action::MOVE}, {"up", Action::UP}, {"cancel", Action::CANCEL}};
        if (w[2] == "tap") {
            if (!numbers(2)) return fail("tap takes two numbers: X Y");
            a.kind = Action::TAP;
            a.from = a.to = eng::Vec2(static_cast<float>(n[0]), static_cast<float>(n[1]));
        } else if (w[2] == "drag") {
            if (!numbers(5)) return fail("drag takes five numbers: X1 Y1 X2 Y2 DURATION");
            if (n[4] < 0) return fail("the drag's duration must be 0 or more");
            // The end is checked as well as the start: a drag may begin in time and still run past
            // the limit.
            if (a.at + n[4] > kMaxSeconds) return fail(tooLate);
            a.kind = Action::DRAG;
            a.from = eng::Vec2(static_cast<float>(n[0]), static_cast<float>(n[1]));
            a.to = eng::Vec2(static_cast<float>(n[2]), static_cast<float>(n[3]));
            a.duration = n[4];
        } else if (const auto kind = kFingerKinds.find(w[2]); kind != kFingerKinds.end()) {
            // The id is checked to be whole and in range while still a double, before the cast to
            // int below could drop a fraction.
            if (!numbers(3) || n[0] != std::floor(n[0]) || n[0] < 0 || n[0] > kMaxFingerId)
                return fail(w[2] + " takes a finger ID 0.." + std::to_string(kMaxFingerId) + " and X Y");
            a.kind = kind->second;
            a.finger = static_cast<int>(n[0]);
            a.from = a.to = eng::Vec2(static_cast<float>(n[1]), static_cast<float>(n[2]));
        } else if (w[2] == "back") {
            if (w.size() != 3) return fail("back takes nothing after it");
            a.kind = Action::BACK;
        } else if (w[2] == "background" || w[2] == "foreground") {
            if (w.size() != 3) return fail(w[2] + " takes nothing after it");
            a.kind = w[2] == "background" ? Action::BACKGROUND : Action::FOREGROUND;
        } else if (w[2] == "screenshot") {
            // The file is the rest of the line, so names with blanks work.
            const size_t at = line.find("screenshot");
            // 10 is the length of "screenshot". The first match is the action word itself, as only
            // "at" and a number come before it.
            a.file = trim(line.substr(at + 10));
            if (a.file.empty()) return fail("screenshot takes a file name");
            a.kind = Action::SCREENSHOT;
        } else {
            return fail("unknown action \"" + w[2] +
                        "\" (tap, drag, down, move, up, cancel, back, background, foreground or screenshot)");
        }
        actions_.push_back(a);
    }
    // Stable, so actions with the same time keep their written order; a "down" and an "up" at one
    // moment would otherwise be free to swap.
    std::stable_sort(actions_.begin(), actions_.end(),
                     [](const Action& x, const Action& y) { return x.at < y.at; });
    // A finger goes down before it moves or lifts, and lifts before it goes down again, in time order.
    std::set<int> down;
    for (const Action& a : actions_) {
        if (a.finger < 0) continue;
        // Points fail() back at this action's own line, because the reading loop has left both
        // variables at the end of the text.
        lineNo = a.line;
        raw = lines[static_cast<size_t>(a.line - 1)];
        const bool wasDown = down.count(a.finger) > 0;
        if (a.kind == Action::DOWN) {
            if (wasDown) return fail("finger " + std::to_string(a.finger) + " is already down");
            down.insert(a.finger);
        } else {
            if (!wasDown) return fail("finger " + std::to_string(a.finger) + " is not down");
            // Lifting and cancelling both free the finger for a later "down". A finger still down
            // at the end is accepted.
            if (a.kind != Action::MOVE) down.erase(a.finger);
        }
    }
    return true;
}

// One second beyond the end of the last action: a drag at 2 lasting 0.5 gives 3.5. The maximum is
// taken over all actions because an early long drag can outlast a later one.
double HostScript::endTime() const {
    if (actions_.empty()) return 0;
    double last = 0;
    for (const Action& a : actions_) last = std::max(last, a.at + a.duration);
    return last + 1.0;
}

// Only taps and drags are waited for; a finger left down does not hold the script open.
bool HostScript::finished() const { return next_ >= actions_.size() && active_.empty(); }

// Running touches are advanced before new ones start, so a tap or drag begun in this call is
// neither moved nor lifted until the next. Times must not run backwards, as started actions are
// not replayed.
std::vector<std::string> HostScript::update(double now, eng::GLView& view) {
    std::vector<std::string> shots;
    // Touches already down move on, and lift once their time is over (a tap lifts the frame after).
    for (auto it = active_.begin(); it != active_.end();) {
        const Action& a = actions_[*it];
        const int id = static_cast<int>(*it);
        // A drag at 2 lasting 0.5 is halfway at 2.25. Taps and drags of no duration count as
        // complete at once, which also avoids dividing by zero.
        const double t = a.duration > 0 ? std::clamp((now - a.at) / a.duration, 0.0, 1.0) : 1.0;
        const eng::Vec2 p = a.from + (a.to - a.from) * static_cast<float>(t);
        const eng::Vec2 px = view.designToFrame(p);
        // The move comes before the lift, so a drag reaches its end point even when a slow frame
        // skips the positions between.
        if (a.kind == Action::DRAG) view.handleTouchMoved(id, px.x, px.y);
        if (t >= 1.0) {
            view.handleTouchEnded(id, px.x, px.y);
            it = active_.erase(it);
        } else {
            ++it;
        }
    }
    // Catches up on everything due since the last call, in order. The small margin keeps rounding
    // in the frame times from delaying an action by a frame.
    while (next_ < actions_.size() && actions_[next_].at <= now + 1e-9) {
        const Action& a = actions_[next_];
        const eng::Vec2 px = view.designToFrame(a.from);
        const int finger = kFingerTouchBase + a.finger;
        switch (a.kind) {
            case Action::SCREENSHOT:
                // Only the file name is handed back; the picture is left to the caller.
                shots.push_back(a.file);
                break;
            case Action::BACK:
                eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kBackKeyEvent);
                break;
            case Action::BACKGROUND:
            case Action::FOREGROUND:
                // Without a callback the action passes with no effect.
                if (toBackground_) toBackground_(a.kind == Action::BACKGROUND);
                break;
            case Action::DOWN:
                view.handleTouchBegan(finger, px.x, px.y);
                break;
            case Action::MOVE:
                view.handleTouchMoved(finger, px.x, px.y);
                break;
            case Action::UP:
                view.handleTouchEnded(finger, px.x, px.y);
                break;
            case Action::CANCEL:
                view.handleTouchCancelled(finger, px.x, px.y);
                break;
            case Action::TAP:
            case Action::DRAG:
                // The index serves as touch id, and the loop above uses it again to move and lift
                // this same touch.
                view.handleTouchBegan(static_cast<int>(next_), px.x, px.y);
                active_.push_back(next_);
                break;
        }
        ++next_;
    }
    return shots;
}

}  // namespace qb
