/*
 * Forks a child that sends one folder path back through a pipe and then kills itself; the parent
 * accepts the path only if a signal ended the child.
 */
#include "killed_child.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "eng/io/key_value_store.h"

namespace qbtest {

std::string runInKilledChild(
    const std::function<void(const std::function<void(const std::string&)>& killNow)>& child) {
    int fds[2];
    if (pipe(fds) != 0) return "";
    const pid_t pid = fork();
    if (pid == -1) return "";
    if (pid == 0) {
        close(fds[0]);
        child([&](const std::string& dir) {
            (void)!write(fds[1], dir.data(), dir.size());
            close(fds[1]);
            // SIGKILL runs no destructors, so the child's harness cannot remove the folder the
            // parent is about to inspect.
            kill(getpid(), SIGKILL);
        });
        // The child returned without being killed: nothing reaches the parent.
        _exit(3);
    }
    // While the parent held this end open, its read loop would never see the end of the data.
    close(fds[1]);
    std::string dir;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) dir.append(buffer, n);
    close(fds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFSIGNALED(status)) return "";
    return dir;
}

void reopenStore(const std::string& dataDir) {
    eng::KeyValueStore::destroyInstance();
    eng::KeyValueStore::setDataFolder(dataDir);
}

}  // namespace qbtest
