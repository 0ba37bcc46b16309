/*
 * Starts the app binary in a forked child with its output sent to a log, then polls until the
 * child exits, stops itself or runs out of time. Two further functions open the store file
 * directly, so values can be put in before a run and read back after it. Script, log and store all
 * lie in the caller's data folder, so a second run there starts from the store the first one left
 * and overwrites its log.
 */
#include "app_kill.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "eng/io/key_value_store.h"

namespace qbtest {
namespace {

// Real time by the steady clock, not game time.
constexpr int kMaxSeconds = 300;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string storePath(const std::string& dataDir) { return dataDir + "/quimbo.db"; }

}  // namespace

AppOutcome runApp(const AppLaunch& launch, int killAtFrame) {
    AppOutcome out;
    const std::string scriptPath = launch.dataDir + "/trial_script.txt";
    const std::string logPath = launch.dataDir + "/trial_run.log";
    std::vector<std::string> args = {
        QUIMBO_APP_PATH,   "--headless", "--data-dir", launch.dataDir, "--assets",
        QUIMBO_ASSETS_DIR, "--clock",    launch.clock, "--seed",       std::to_string(launch.seed)};
    if (!launch.script.empty()) {
        std::ofstream(scriptPath) << launch.script;
        args.insert(args.end(), {"--script", scriptPath});
    }
    if (launch.frames >= 0) args.insert(args.end(), {"--frames", std::to_string(launch.frames)});
    if (killAtFrame >= 0) args.insert(args.end(), {"--stop-at-frame", std::to_string(killAtFrame)});
    args.insert(args.end(), launch.flags.begin(), launch.flags.end());

    const pid_t pid = fork();
    // Without a child the outcome keeps its defaults: neither finished nor killed, and an empty
    // log.
    if (pid < 0) return out;
    if (pid == 0) {
        const int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            // Both outputs share one open file and so one write position: neither overwrites the
            // other's text.
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The pointers lead into `args`, which stays alive until execv replaces the process; the
        // list must end in a null.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the parent, and 127 reads as not finished.
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kMaxSeconds);
    int status = 0;
    for (;;) {
        // WUNTRACED also reports a child that has merely stopped; WNOHANG returns 0 while it runs,
        // so the deadline gets its turn.
        const pid_t r = waitpid(pid, &status, WNOHANG | WUNTRACED);
        if (r == pid && WIFSTOPPED(status)) {
            // Stopped before the frame asked: every earlier frame is done, none of this one.
            kill(pid, SIGKILL);
            // Reaps the child, so it is gone before its log and store are read.
            waitpid(pid, &status, 0);
            // A stop counts only when one was asked for: at -1 both flags stay false.
            out.killed = out.finished = killAtFrame >= 0;
            break;
        }
        if (r == pid) {
            // With a kill frame asked, even an exit with code 0 is unfinished, since the app ended
            // before reaching it.
            out.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0 && killAtFrame < 0;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    out.log = readAll(logPath);
    return out;
}

void presetStore(const std::string& dataDir, const std::map<std::string, StoredValue>& values) {
    eng::KeyValueStore store(storePath(dataDir));
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) store.setIntegerForKey(key, *i);
        if (const double* d = std::get_if<double>(&value)) store.setDoubleForKey(key, *d);
        if (const std::string* s = std::get_if<std::string>(&value)) store.setStringForKey(key, *s);
    }
}

std::map<std::string, std::string> readStore(const std::string& dataDir,
                                             const std::vector<std::string>& keys) {
    eng::KeyValueStore store(storePath(dataDir));
    std::map<std::string, std::string> out;
    for (const std::string& key : keys) {
        if (!store.hasKey(key)) {
            out[key] = "";
            continue;
        }
        // A number reads as a string's default, a string as a number's: the marker tells them apart.
        const std::string marker = "\x01";
        const std::string text = store.getStringForKey(key, marker);
        if (text != marker) {
            // The quotes keep the text "5" apart from the number 5, and an empty text from a
            // missing key.
            out[key] = "\"" + text + "\"";
        } else {
            // 17 significant digits identify a double exactly: 3 gives "3", 0.1 gives
            // "0.10000000000000001".
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%.17g", store.getDoubleForKey(key, 0));
            out[key] = buffer;
        }
    }
    return out;
}

bool hasSanitizerReport(const std::string& log) {
    // "runtime error:" is the text UndefinedBehaviorSanitizer puts in its findings.
    return log.find("AddressSanitizer") != std::string::npos ||
           log.find("runtime error:") != std::string::npos || log.find("LeakSanitizer") != std::string::npos;
}

}  // namespace qbtest
