#pragma once

#include <functional>
#include <string>

#include "harness.h"

namespace qbtest {

// Runs `child` in a forked process. The child plays its scene in a harness of its own and, at the
// moment to test, calls killNow with that harness's data folder: the folder goes to this process and
// the child dies by SIGKILL where it stands, as an app killed by the system does. Returns the folder,
// or "" when the child did not die that way (a failure the caller asserts on). The caller opens the
// folder's store with reopenStore and removes the folder when done.
std::string runInKilledChild(
    const std::function<void(const std::function<void(const std::string&)>& killNow)>& child);

// The same for a child whose whole run is `body` in a fresh harness: it dies when `body` returns.
inline std::string runAndKill(const std::function<void(Harness&)>& body) {
    return runInKilledChild([&body](const std::function<void(const std::string&)>& killNow) {
        Harness harness;
        body(harness);
        killNow(harness.dataDir());
    });
}

// Makes the store of `dataDir` the store every read goes to (inside a harness of the caller's).
void reopenStore(const std::string& dataDir);

}  // namespace qbtest
