// The host's script of timed input: a script it accepts must end in bounded time, and replays on a
// view without a scene (at every time an action starts, moves or lifts) without fault.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/host_script.h"
#include "eng/runtime/director.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qb::HostScript script;
    std::string error;
    if (!script.parse(fuzz::text(data, size), "fuzz.txt", &error)) return 0;
    const double end = script.endTime();
    if (!(end >= 0 && end <= qb::HostScript::kMaxSeconds + 1)) std::abort();

    std::vector<double> times{end};
    for (const qb::HostScript::Action& a : script.actions()) {
        for (double t : {a.at, a.at + 1.0 / 60, a.at + a.duration / 2, a.at + a.duration}) times.push_back(t);
    }
    std::sort(times.begin(), times.end());
    eng::GLView* view = eng::GLView::create("fuzz", eng::Size(360, 640));
    view->setDesignResolutionSize(720, 1280);
    for (double t : times) {
        (void)script.update(t, *view);
        view->flushTouches();
    }
    (void)script.finished();
    fuzz::endRun();
    return 0;
}
