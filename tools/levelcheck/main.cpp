// levelcheck: plays levels headless through the real level scene and reports how each one went.
//   levelcheck --levels A-B [--every K] [--jobs N] [--assets DIR] [--extra-shots S]
// Each level runs in a process of its own with a fresh store, the fixed clock and seed. --every K plays
// every K-th level of the range (A, A+K, ...), a sample for tuning. --extra-shots S gives every level S
// shots more, so that the shots left tell how many the greedy player needed.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "level_player.h"

#ifndef QUIMBO_ASSETS_DIR
// Used when the build defines no folder; being relative, it is looked up from the working
// directory.
#define QUIMBO_ASSETS_DIR "assets"
#endif

namespace {

constexpr const char* kUsage =
    "usage: levelcheck --levels A-B [--every K] [--jobs N] [--assets DIR] [--extra-shots S]\n";

// Levels are summed up in bands of 100 (1-100, 101-200, ...).
constexpr int kBandSize = 100;

// Totals of one band, keyed by (level - 1) / kBandSize: levels 1 to 100 share key 0, and level 101
// opens key 1.
struct Band {
    int played = 0;
    int won = 0;
    long shotsLeft = 0;  // summed over the wins
};

// The numbers after "shots_left" and "guide_hits ... of" in a report line.
void readLine(const std::string& line, int& shotsLeft, int& hits, int& fired) {
    // sscanf leaves the outputs it doesn't reach untouched, so a line that stops matching early
    // gives zeros for the rest.
    shotsLeft = hits = fired = 0;
    // The starred fields are matched but not stored: "level 7: won shots_left 4 score 900
    // guide_hits 11 of 12" gives 4, 11 and 12.
    std::sscanf(line.c_str(), "level %*d: %*s shots_left %d score %*d guide_hits %d of %d", &shotsLeft, &hits,
                &fired);
}

void printBands(const std::map<int, Band>& bands) {
    std::printf("band        won   of  win %%  mean shots left\n");
    for (const auto& [index, b] : bands) {
        // Index 2 gives 201, and the name "201-300".
        const int from = index * kBandSize + 1;
        const std::string name = std::to_string(from) + "-" + std::to_string(from + kBandSize - 1);
        const double rate = b.played ? 100.0 * b.won / b.played : 0.0;
        // The mean is over wins only, as losses add no shots left; a band without a win shows 0.0.
        const double left = b.won ? static_cast<double>(b.shotsLeft) / b.won : 0.0;
        std::printf("%-10s %4d %4d %6.1f %16.1f\n", name.c_str(), b.won, b.played, rate, left);
    }
}

// Returns 2 for a bad command line, so callers can tell it from the 1 that `main` returns when a
// level gave no proper report.
int fail(const std::string& message) {
    std::fprintf(stderr, "levelcheck: %s\n%s", message.c_str(), kUsage);
    return 2;
}

bool parseInt(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // Refuses empty text, trailing characters and values outside 1 to 100000, and leaves `out` as
    // it was. As 0 is never accepted, `main` can use it for "not given".
    if (!text[0] || *end || v < 1 || v > 100000) return false;
    out = static_cast<int>(v);
    return true;
}

bool parseRange(const std::string& text, int& first, int& last) {
    // Splits at the first dash: "5-9" gives 5 and 9, "-5" fails on its empty first half, and "9-5"
    // fails the order test.
    const size_t dash = text.find('-');
    // A lone number is a range of one level; the comma expression copies it to `last` and yields
    // true.
    if (dash == std::string::npos) return parseInt(text.c_str(), first) && (last = first, true);
    return parseInt(text.substr(0, dash).c_str(), first) && parseInt(text.substr(dash + 1).c_str(), last) &&
           first <= last;
}

// Runs one level in a child process; its report line comes back through the pipe.
struct Child {
    // Stays -1 when the pipe or the fork failed, which is how `main` knows that there is nothing
    // to collect.
    pid_t pid = -1;
    int fd = -1;
    int level = 0;
};

Child startLevel(int level, const std::string& assets, int extraShots) {
    Child child;
    child.level = level;
    int fds[2];
    if (pipe(fds) != 0) return child;
    const pid_t pid = fork();
    // The child plays, writes its report and leaves through `_exit`, so it never returns into the
    // parent's loop.
    if (pid == 0) {
        close(fds[0]);
        // mkdtemp replaces the X's in place, so the string must be writable; afterwards `dir`
        // holds the real name for the clean-up.
        std::string dir = (std::filesystem::temp_directory_path() / "levelcheck-XXXXXX").string();
        std::string line;
        if (!mkdtemp(dir.data())) {
            line = "!cannot make a data folder";
        } else {
            const levelcheck::LevelResult r = levelcheck::playLevel(level, assets, dir, extraShots);
            // The report is the formatted line, a newline, one mark and the note. The mark is R
            // for a win by rescue, + for another win and - for a loss.
            line = levelcheck::formatResult(r) + (r.won ? (r.rescued ? "\nR" : "\n+") : "\n-") + r.note;
            std::error_code ec;
            // The overload with an error code doesn't throw on a file system error, so a folder
            // that can't be removed doesn't cost the report.
            std::filesystem::remove_all(dir, ec);
        }
        const char* p = line.data();
        size_t left = line.size();
        // A write may take only part of the text, so the loop goes on from where it stopped.
        while (left > 0) {
            const ssize_t n = write(fds[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<size_t>(n);
        }
        close(fds[1]);
        // `_exit` doesn't flush the stdio buffers, so they are flushed by hand.
        std::fflush(nullptr);
        _exit(0);
    }
    // The parent must drop its writing end, or `collect` would never see the end of the stream.
    // Doing so before the next fork also keeps later children from inheriting it.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return child;
    }
    child.pid = pid;
    child.fd = fds[0];
    return child;
}

// Reads to the end of the stream before waiting for the process; the other way round, a child
// blocked on a full pipe would never exit. The exit status isn't used: a child that died early
// shows as empty text.
std::string collect(Child& child) {
    std::string out;
    char buffer[512];
    ssize_t n;
    while ((n = read(child.fd, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
    close(child.fd);
    int status = 0;
    waitpid(child.pid, &status, 0);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 0, last = 0, jobs = 1, every = 1, extraShots = 0;
    std::string assets = QUIMBO_ASSETS_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (flag == "--levels") {
            if (!value || !parseRange(value, first, last)) return fail("--levels needs A-B, 1 <= A <= B");
            ++i;
        } else if (flag == "--every") {
            if (!value || !parseInt(value, every)) return fail("--every needs a number from 1");
            ++i;
        } else if (flag == "--jobs") {
            if (!value || !parseInt(value, jobs) || jobs > 64)
                return fail("--jobs needs a number from 1 to 64");
            ++i;
        } else if (flag == "--extra-shots") {
            if (!value || !parseInt(value, extraShots) || extraShots > 1000)
                return fail("--extra-shots needs a number from 1 to 1000");
            ++i;
        } else if (flag == "--assets") {
            if (!value) return fail("--assets needs a folder");
            assets = value;
            ++i;
        } else {
            return fail("unknown flag " + flag);
        }
    }
    if (first == 0) return fail("--levels is required");
    if (!std::filesystem::is_directory(assets)) return fail("no assets folder at " + assets);

    std::printf("levelcheck: levels %d-%d, clock \"%s\", seed %ld, a fresh store per level\n", first, last,
                levelcheck::kClock, levelcheck::kSeed);
    // Flushed before the first fork, since a child would otherwise inherit the buffered text and
    // print it again. The flush at the end of each pass does the same for later forks.
    std::fflush(stdout);

    std::map<int, std::string> done;
    std::map<int, Child> running;
    std::map<int, Band> bands;
    // `next` is the level to start and `printed` the one to report. Both move by `every`, so 1-10
    // with 3 visits 1, 4, 7 and 10.
    int next = first, printed = first, won = 0, lost = 0, errors = 0, rescueWins = 0;
    long guideHits = 0, fired = 0;
    while (printed <= last) {
        // A finished child keeps its place in `running` until its level's turn to be reported, so
        // one slow level can leave fewer than `jobs` at work.
        while (next <= last && static_cast<int>(running.size()) < jobs) {
            Child c = startLevel(next, assets, extraShots);
            if (c.pid < 0) {
                // A failed start is stored as a "!" report and takes no slot, so the levels after
                // it still run.
                done[next] = "!cannot start a process";
            } else {
                running[next] = c;
            }
            next += every;
        }
        // Levels are reported in order; the oldest running one is waited for first.
        if (!done.count(printed)) {
            // The entry is there: levels start in the order they are reported, so this one has
            // started and, not being in `done`, still runs.
            auto it = running.find(printed);
            done[printed] = collect(it->second);
            running.erase(it);
        }
        const std::string& out = done[printed];
        const size_t cut = out.find('\n');
        Band& band = bands[(printed - 1) / kBandSize];
        ++band.played;
        // Empty text, a leading "!" or a missing newline means no usable result; the level then
        // counts both as lost and as an error.
        if (out.empty() || out[0] == '!' || cut == std::string::npos) {
            std::fprintf(stderr, "levelcheck: level %d: %s\n", printed,
                         out.empty() ? "the player stopped without a report" : out.c_str() + (out[0] == '!'));
            // Keeps one line per level on stdout, in the usual layout, even when the level gave no
            // result.
            std::printf("level %d: lost shots_left 0 score 0 guide_hits 0 of 0\n", printed);
            ++lost;
            ++errors;
        } else {
            const std::string line = out.substr(0, cut);
            std::printf("%s\n", line.c_str());
            const bool win = out[cut + 1] == '+' || out[cut + 1] == 'R';
            (win ? won : lost)++;
            int left = 0, hits = 0, shots = 0;
            readLine(line, left, hits, shots);
            guideHits += hits;
            fired += shots;
            if (win) {
                ++band.won;
                band.shotsLeft += left;
            }
            if (out[cut + 1] == 'R') ++rescueWins;
            // The note begins after the newline and the mark, hence cut + 2; the usual report has
            // none.
            if (out.size() > cut + 2)
                std::fprintf(stderr, "levelcheck: level %d: %s\n", printed, out.c_str() + cut + 2);
        }
        std::fflush(stdout);
        // `out` refers into this entry, so the entry may go only after its last use.
        done.erase(printed);
        printed += every;
    }
    printBands(bands);
    std::printf("guide hits: %ld of %ld (%.2f %%)\n", guideHits, fired,
                fired ? 100.0 * guideHits / fired : 0.0);
    std::printf("rescue wins: %d of %d\n", rescueWins, won);
    std::printf("levels: %d won, %d lost\n", won, lost);
    // Lost levels alone still give 0.
    return errors > 0 ? 1 : 0;
}
