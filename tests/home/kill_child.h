#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "harness.h"

namespace qbtest {

// Runs `body` in a child process with a fresh harness and kills the child (SIGKILL) when the body
// returns; the parent gets the child's data folder, whose store is what the next start would read,
// or "" when the child did not die by the signal.
inline std::string runAndKill(const std::function<void(Harness&)>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "";
    const pid_t child = fork();
    if (child == -1) return "";
    if (child == 0) {
        close(fds[0]);
        Harness harness;
        body(harness);
        const std::string dir = harness.dataDir();
        (void)!write(fds[1], dir.data(), dir.size());
        close(fds[1]);
        kill(getpid(), SIGKILL);
        _exit(3);
    }
    close(fds[1]);
    std::string dir;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) dir.append(buffer, n);
    close(fds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFSIGNALED(status)) return "";
    return dir;
}

}  // namespace qbtest
