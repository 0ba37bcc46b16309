// The desktop host: the built app run as a subprocess, its script player and its bridge.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/host_input.h"
#include "app_kill.h"
#include "core/desktop_bridge.h"
#include "core/host_script.h"
#include "eng/platform/host_bridge.h"
#include "eng/runtime/director.h"
#include "eng/runtime/event_dispatcher.h"
#include "harness.h"

namespace {

namespace fs = std::filesystem;

// What a finished run leaves behind for the tests: 0 is success, 2 is what the app gives for bad
// arguments, 124 means the time limit stopped it, and -1 stands until a real exit status is read.
struct AppRun {
    int code = -1;
    std::string output;
};

// Runs the built app with `args` (shell words) and collects its exit code and output.
AppRun runApp(const std::string& args, const std::string& folder) {
    // The shell truncates the log on opening it, so a later run in the same folder starts a fresh
    // one. Runs that overlap in time therefore need different folders. `args` reaches the shell as
    // it stands, so callers put their own quotes around paths; the dummy SDL drivers let the app
    // run with no display or sound device.
    const std::string log = folder + "/run.log";
    // A run that hangs is stopped and reported (exit code 124) rather than holding up the tests.
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 300 '" +
                            std::string(QUIMBO_APP_PATH) + "' " + args + " > '" + log + "' 2>&1";
    AppRun r;
    const int status = std::system(cmd.c_str());
    // std::system returns a wait status, not an exit code, so it has to be unpacked: exit code 2
    // arrives as 512 on Linux. If there was no ordinary exit the code becomes -1, so a run ended
    // by a signal cannot pass for 0.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log);
    std::stringstream s;
    s << in.rdbuf();
    r.output = s.str();
    return r;
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before an app is started to read it. Text already in the file is replaced.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Scripts kept with the tests are found through a path set at compile time, so the working
// directory of the test run does not matter.
std::string fixture(const std::string& name) {
    return std::string(QUIMBO_TEST_FIXTURES) + "/scripts/" + name;
}

using qbtest::hasSanitizerReport;

// Gives each test a temporary folder of its own, because gtest builds a new fixture object for
// every test. Runs within one test share that folder, so what one run saves under it is there for
// the next.
class HostAppTest : public ::testing::Test {
  protected:
    HostAppTest() : dir_(qbtest::makeTempDir("quimbo-host")) {}
    ~HostAppTest() override {
        // The error_code overload reports a failed removal through `ec` instead of throwing, which
        // would end the whole test program when it happens inside a destructor.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Starts with a space so that it can be appended straight to other arguments, and keeps the
    // app's saved state inside the test's folder.
    std::string data() const { return " --data-dir '" + dir_ + "/data'"; }
    std::string dir_;
};

TEST_F(HostAppTest, HeadlessRunWritesAScreenshotOfTheDesignSize) {
    struct Case {
        const char* flags;
        int width, height;
    };
    // Both cases keep the width at 720; --tall changes the height from 1280 to 1440.
    for (const Case& c : {Case{"", 720, 1280}, Case{"--tall", 720, 1440}}) {
        SCOPED_TRACE(c.flags);
        const std::string png = dir_ + "/out.png";
        // Both cases write to the same path, so the old picture goes first; otherwise the second
        // case could load the first one's screenshot. Removing a file that does not exist is no
        // error here.
        fs::remove(png);
        const AppRun r = runApp(
            std::string("--headless --frames 30 ") + c.flags + " --screenshot '" + png + "'" + data(), dir_);
        ASSERT_EQ(r.code, 0) << r.output;
        // Decoding the file proves it is a real picture, not merely that something was written.
        // The size is read from the decoded surface, which this test owns and must free.
        SDL_Surface* image = IMG_Load(png.c_str());
        ASSERT_NE(image, nullptr) << IMG_GetError();
        EXPECT_EQ(image->w, c.width);
        EXPECT_EQ(image->h, c.height);
        SDL_FreeSurface(image);
    }
}

TEST_F(HostAppTest, BadInputStopsWithAClearMessage) {
    writeFile(dir_ + "/bad.txt", "# taps\nat 1 tap 100 200\nat 2 tap 100\n");
    struct Case {
        std::string args;
        const char* message;
    };
    // Cases that carry --frames 1 are otherwise complete headless runs, so the refusal can come
    // from just the one argument under test. Levels 0 and 2081 lie directly outside the accepted
    // range at either end.
    const Case cases[] = {
        {"--bogus", "unknown flag --bogus"},
        {"--headless --frames ten", "--frames needs a count"},
        {"--headless", "--headless needs --frames N or --script FILE"},
        {"--headless --frames 1 --scale 9", "--scale needs a factor"},
        {"--headless --frames 1 --renderer gpu", "--renderer needs auto, software or accelerated"},
        {"--headless --frames 1 --renderer", "--renderer needs auto, software or accelerated"},
        {"--headless --frames 1 --lang 30", "--lang needs a language index"},
        {"--headless --frames 1 --clock 2026-13-40", "--clock needs a local time"},
        {"--headless --frames 1 --assets /nonexistent/assets", "no assets folder"},
        {"--headless --script '" + dir_ + "/missing.txt'", "cannot read the script"},
        {"--headless --script '" + dir_ + "/bad.txt'", "bad.txt:3: tap takes two numbers"},
        {"--headless --script '" + dir_ + "'", "is a folder, not a file"},
        {"--headless --script '" + fixture("script_far_future.txt") + "'",
         "script_far_future.txt:1: actions must lie within 3600 seconds"},
        {"--headless --frames 1 --level 0", "--level needs a level number 1..2080"},
        {"--headless --frames 1 --level 2081", "--level needs a level number 1..2080"},
        {"--headless --frames 1 --level 99999", "--level needs a level number 1..2080"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const AppRun r = runApp(c.args + data(), dir_);
        // Exit code 2 tells a refused command line apart from a hang (124) and from a run that
        // went ahead (0).
        EXPECT_EQ(r.code, 2) << r.output;
        // Looks for a fragment, so a message may have more text around it, such as the full path
        // before "bad.txt:3".
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

TEST_F(HostAppTest, ScriptTakesItsScreenshotsAndAnalyticsGoToJsonLines) {
    // The file name has a space and no quotes: a screenshot action takes the rest of its line as
    // the name.
    writeFile(dir_ + "/run.txt", "at 0.2 tap 360 640\nat 0.5 screenshot " + dir_ + "/shot one.png\n");
    // No --frames is given, so the run has to end by itself once the script is over; if it did
    // not, the time limit would turn the exit code into 124.
    const AppRun r = runApp("--headless --analytics-log --script '" + dir_ + "/run.txt'" + data(), dir_);
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir_ + "/shot one.png"));
    std::ifstream log(dir_ + "/data/analytics.jsonl");
    ASSERT_TRUE(log) << "no analytics.jsonl in the data folder";
    int lines = 0;
    for (std::string line; std::getline(log, line); ++lines) {
        // Each line must be a complete JSON document by itself. parse throws on anything else, and
        // gtest records the exception as a failure.
        const nlohmann::json j = nlohmann::json::parse(line);
        EXPECT_TRUE(j["event"].is_string());
        EXPECT_TRUE(j["params"].is_string());
    }
    EXPECT_GT(lines, 0);  // start-up reports the install and the start
}

// The game has one random generator, seeded once at start from --seed or else the clock, and nothing
// reseeds it: two shots of level 1 play the same with the same seed whatever the clock says, and
// without a seed the same with the same clock.
TEST_F(HostAppTest, OneSeedAtStartDecidesTheRandomGame) {
    struct Run {
        const char* name;
        const char* seed;  // "" for none
        const char* clock;
    };
    // Each pair changes one thing: "seven" and "seven-later" differ by five seconds of clock,
    // "seven" and "eight" by the seed. The three "clock" runs have no seed, so two share a clock
    // and the third is five seconds later.
    const Run runs[] = {
        {"seven", "7", "2026-06-15 12:00:00"},      {"seven-later", "7", "2026-06-15 12:00:05"},
        {"eight", "8", "2026-06-15 12:00:00"},      {"clock", "", "2026-06-15 12:00:00"},
        {"clock-again", "", "2026-06-15 12:00:00"}, {"clock-later", "", "2026-06-15 12:00:05"},
    };
    // The runs are independent processes: side by side they take the time of one.
    std::vector<std::future<AppRun>> started;
    for (const Run& run : runs) {
        // A folder for each run keeps the logs, scripts, pictures and saved data of the parallel
        // processes apart. With a shared data folder one game could start from what another had
        // saved.
        const std::string folder = dir_ + "/" + run.name;
        fs::create_directories(folder);
        // The hint popup closed, two shots, and the board where they came to rest.
        std::string script = "at 1.75 tap 519 160\nat 2.3 drag 360 570 719.5 345.3 0.0833\n";
        script += "at 5 drag 360 570 709.8 363.9 0.0833\n";
        script += "at 6.5 screenshot " + folder + "/end.png\n";
        writeFile(folder + "/shots.txt", script);
        std::string args = std::string("--headless --level 1 --clock '") + run.clock + "' --script '" +
                           folder + "/shots.txt' --data-dir '" + folder + "/data'";
        // An empty seed leaves the flag out altogether, which is what makes the app fall back on
        // the clock.
        if (*run.seed) args += std::string(" --seed ") + run.seed;
        // launch::async starts a thread right away; the default policy may put the call off until
        // get(), and the runs would then go one after another. `args` and `folder` are copied into
        // the task, so it does not matter that they end with this pass of the loop.
        started.push_back(std::async(std::launch::async, runApp, args, folder));
    }
    std::map<std::string, std::string> pictures;
    // Futures were pushed in the order of `runs`, so index i names the same run in both.
    for (size_t i = 0; i < started.size(); ++i) {
        const std::string name = runs[i].name;
        const AppRun r = started[i].get();
        EXPECT_EQ(r.code, 0) << name << ": " << r.output;
        std::ifstream in(dir_ + "/" + name + "/end.png", std::ios::binary);
        // Reads the whole file as raw bytes; `{}` is the end-of-stream iterator. Two pictures
        // count as equal when their PNG files match byte for byte.
        pictures[name] = std::string(std::istreambuf_iterator<char>(in), {});
        // Needed for the comparisons below: two missing screenshots would both read as empty
        // strings and compare equal.
        EXPECT_FALSE(pictures[name].empty()) << name;
    }
    // The comparison is made inside EXPECT_TRUE, so a failure prints the message and not two PNG
    // files, as EXPECT_EQ would.
    EXPECT_TRUE(pictures["seven"] == pictures["seven-later"]) << "the clock reseeded the generator";
    EXPECT_FALSE(pictures["seven"] == pictures["eight"]) << "the seed was not used";
    EXPECT_TRUE(pictures["clock"] == pictures["clock-again"]) << "one clock, one game";
    EXPECT_FALSE(pictures["clock"] == pictures["clock-later"]) << "without --seed the clock seeds";
}

// The accepted ends of the range, matching the refused 0 and 2081 in
// BadInputStopsWithAClearMessage.
TEST_F(HostAppTest, LevelsInRangeStart) {
    for (const char* level : {"1", "2080"}) {
        SCOPED_TRACE(level);
        const AppRun r = runApp(std::string("--headless --frames 2 --level ") + level + data(), dir_);
        EXPECT_EQ(r.code, 0) << r.output;
    }
}

// A resource root without its files (a broken install): the home of a returning player still opens
// on empty layouts, and taps on it harm nothing.
TEST_F(HostAppTest, TheHomeOpensOnAnEmptyResourceRoot) {
    // The folder must exist: a missing assets folder is refused at start with exit code 2, and the
    // home would never open.
    fs::create_directories(dir_ + "/empty");
    // Has to come before the run, as the app is a separate process and finds the player's level in
    // its data folder when it starts.
    qbtest::presetStore(dir_ + "/data", {{"levelId", 200}});
    writeFile(dir_ + "/taps.txt", "at 0.5 tap 60 1075\nat 1 tap 660 700\nat 1.5 tap 360 120\nat 2 back\n");
    const AppRun r = runApp(
        "--headless --frames 180 --assets '" + dir_ + "/empty' --script '" + dir_ + "/taps.txt'" + data(),
        dir_);
    EXPECT_EQ(r.code, 0) << r.output;
    // The log holds stderr as well as stdout, so a sanitizer report shows up in it. It is checked
    // apart from the exit code, which need not change when a report is printed.
    EXPECT_FALSE(hasSanitizerReport(r.output)) << r.output;
}

// Four fingers on level 1, two held while two more land and lift elsewhere, then a tap: the board
// keeps to one finger and nothing it reads is freed under it.
TEST_F(HostAppTest, MultiTouchReplayOnAFirstLaunchEndsCleanly) {
    // No --seed is given, so the fixed clock also seeds the random generator and the board is the
    // same on every replay. The new, empty data folder is what makes this a first launch.
    const AppRun r = runApp("--headless --clock '2026-06-15 12:00:00' --script '" +
                                fixture("touch_use_after_free.txt") + "'" + data(),
                            dir_);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_FALSE(hasSanitizerReport(r.output)) << r.output;
}

TEST(HostScriptTest, ParsesItsLinesAndNamesTheBadOne) {
    qb::HostScript script;
    std::string error;
    ASSERT_TRUE(script.parse(
        "# warm up\n\nat 2 drag 10 20 30 40 0.5\n  at 0.25 tap 1 2  \nat 3 screenshot my shot.png\n", "s.txt",
        &error))
        << error;
    ASSERT_EQ(script.actions().size(), 3u);
    EXPECT_EQ(script.actions()[0].kind, qb::HostScript::Action::TAP);  // ordered by time
    EXPECT_EQ(script.actions()[0].line, 4);
    EXPECT_EQ(script.actions()[2].file, "my shot.png");
    // The screenshot at 3 ends last, as the drag is over at 2 + 0.5 = 2.5, so the end is 3 + 1 =
    // 4.
    EXPECT_DOUBLE_EQ(script.endTime(), 4.0);  // a second after the last action ends

    // Parsing again replaces the earlier actions: six are left, not nine. Actions of equal time
    // keep the order they were written in, so back, down and up at 0 come first, followed by down,
    // move and cancel at 3600. A time of exactly 3600 is still allowed.
    ASSERT_TRUE(
        script.parse("at 3600 down 7 1 2\nat 3600 move 7 3 4\nat 3600 cancel 7 3 4\nat 0 back\n"
                     "at 0 down 0 5 6\nat 0 up 0 5 6\n",
                     "s.txt", &error))
        << error;
    ASSERT_EQ(script.actions().size(), 6u);
    EXPECT_EQ(script.actions()[0].kind, qb::HostScript::Action::BACK);
    EXPECT_EQ(script.actions()[3].kind, qb::HostScript::Action::DOWN);
    EXPECT_EQ(script.actions()[3].finger, 7);
    EXPECT_EQ(script.actions()[5].kind, qb::HostScript::Action::CANCEL);
    EXPECT_DOUBLE_EQ(script.endTime(), 3601.0);

    struct Bad {
        const char* text;
        const char* message;
    };
    // The time limit covers an action's end as well as its start: a drag at 3599 lasting 2 would
    // end at 3601 and is refused. Finger checks follow time, not the order of lines: with the down
    // at 2 and the up at 1, the up comes first and is reported under its own line, 2.
    const Bad bad[] = {
        {"at 1 tap 1 2\nat x tap 1 2", "s.txt:2: the time must be a number"},
        {"at -1 tap 1 2", "s.txt:1: the time must be a number of seconds, 0 or more"},
        {"tap 1 2", "s.txt:1: expected \"at SECONDS"},
        {"at 1 tap 1 2 3", "s.txt:1: tap takes two numbers"},
        {"\n\nat 1 drag 1 2 3 4", "s.txt:3: drag takes five numbers"},
        {"at 1 drag 1 2 3 4 -1", "s.txt:1: the drag's duration"},
        {"at 1 screenshot", "s.txt:1: screenshot takes a file name"},
        {"at 1 swipe 1 2", "s.txt:1: unknown action \"swipe\""},
        {"at 3600.5 tap 1 2", "s.txt:1: actions must lie within 3600 seconds"},
        {"at 1e300 tap 1 1", "s.txt:1: actions must lie within 3600 seconds"},
        {"at 3599 drag 1 2 3 4 2", "s.txt:1: actions must lie within 3600 seconds"},
        {"at 1 down 1 2", "s.txt:1: down takes a finger ID 0..9999 and X Y"},
        {"at 1 move 1.5 2 3", "s.txt:1: move takes a finger ID"},
        {"at 1 up 10000 2 3", "s.txt:1: up takes a finger ID"},
        {"at 1 cancel -1 2 3", "s.txt:1: cancel takes a finger ID"},
        {"at 1 back now", "s.txt:1: back takes nothing after it"},
        {"at 1 background 2", "s.txt:1: background takes nothing after it"},
        {"at 1 down 3 1 1\nat 2 down 3 1 1", "s.txt:2: finger 3 is already down"},
        {"at 2 down 3 1 1\nat 1 up 3 1 1", "s.txt:2: finger 3 is not down"},  // in time order
        {"at 1 down 3 1 1\nat 2 up 3 1 1\nat 3 move 3 1 1", "s.txt:3: finger 3 is not down"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        EXPECT_FALSE(script.parse(b.text, "s.txt", &error));
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
        // A failed parse leaves nothing to play, not even good lines ahead of the bad one. On the
        // first case this also shows that the six actions of the parse above are gone.
        EXPECT_TRUE(script.actions().empty());
    }
}

TEST(HostScriptTest, ScriptedTapAndDragReachATouchListenerAtTheirDesignPoints) {
    qbtest::Harness harness;
    eng::Director* director = eng::Director::getInstance();
    // A window at half the design size, so the design-to-pixel mapping matters.
    director->getOpenGLView()->setFrameSize(eng::Size(360, 640));

    struct Seen {
        char phase;
        int id;
        eng::Vec2 at;
    };
    // Filled by the listener's callbacks, which hold it by reference, while the loop below steps
    // the director.
    std::vector<Seen> seen;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](eng::Touch* t, void*) {
        seen.push_back({'b', t->getId(), t->getLocation()});
        return true;
    };
    listener->onTouchMoved = [&](eng::Touch* t, void*) {
        seen.push_back({'m', t->getId(), t->getLocation()});
    };
    listener->onTouchEnded = [&](eng::Touch* t, void*) {
        seen.push_back({'e', t->getId(), t->getLocation()});
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    qb::HostScript script;
    std::string error;
    ASSERT_TRUE(script.parse("at 0.1 tap 100 200\nat 0.5 drag 50 60 250 460 0.5\n", "s.txt", &error))
        << error;
    // The script goes first in each frame and runs on the director's own clock, so script time
    // moves on 1/60 s per step. The drag ends at 0.5 + 0.5 = 1 s; the cap of 120 frames, two
    // seconds, keeps a script that does not finish from looping forever.
    for (int frame = 0; frame < 120 && !script.finished(); ++frame) {
        script.update(director->getTotalTime(), *director->getOpenGLView());
        director->step(1.0 / 60);
    }
    director->step(1.0 / 60);  // the last lift is dispatched in the frame after it was queued
    ASSERT_TRUE(script.finished());

    // Guards the fixed indexes below; gtest goes on after a failed EXPECT but leaves the test at a
    // failed ASSERT.
    ASSERT_GE(seen.size(), 6u);
    EXPECT_EQ(seen[0].phase, 'b');
    EXPECT_TRUE(seen[0].at.fuzzyEquals(eng::Vec2(100, 200), 0.01f));
    EXPECT_EQ(seen[1].phase, 'e');
    EXPECT_TRUE(seen[1].at.fuzzyEquals(eng::Vec2(100, 200), 0.01f));
    EXPECT_EQ(seen[2].phase, 'b');
    EXPECT_TRUE(seen[2].at.fuzzyEquals(eng::Vec2(50, 60), 0.01f));
    // The tap and the drag are separate touches, so the second does not reuse the first one's id.
    EXPECT_NE(seen[2].id, seen[0].id);
    // The drag moves steadily up and right, then lifts at its end point.
    for (size_t i = 3; i + 1 < seen.size(); ++i) {
        EXPECT_EQ(seen[i].phase, 'm');
        EXPECT_GE(seen[i].at.x, seen[i - 1].at.x);
        EXPECT_GE(seen[i].at.y, seen[i - 1].at.y);
    }
    // Three entries come before the moves, and half a second at 60 frames a second gives about 30
    // of them. Asking for 25 leaves room for a few frames at either end.
    EXPECT_GE(seen.size(), 3u + 25u);  // about 30 frames of moves over half a second
    EXPECT_EQ(seen.back().phase, 'e');
    EXPECT_TRUE(seen.back().at.fuzzyEquals(eng::Vec2(250, 460), 0.01f));
}

// Touch phases seen by a listener at fixed priority, with the frame each arrived in.
class TouchLog {
  public:
    struct Seen {
        char phase;
        int id;
        eng::Vec2 at;
        int frame;
    };
    TouchLog() {
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](eng::Touch* t, void*) {
            add('b', t);
            // Takes the touch, so that its moves and its end are recorded as well as its landing.
            return true;
        };
        listener->onTouchMoved = [this](eng::Touch* t, void*) { add('m', t); };
        listener->onTouchEnded = [this](eng::Touch* t, void*) { add('e', t); };
        listener->onTouchCancelled = [this](eng::Touch* t, void*) { add('c', t); };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }
    // Plays `script` frame by frame for `frames` frames.
    void play(qb::HostScript& script, int frames) {
        eng::Director* director = eng::Director::getInstance();
        // The member itself is the loop counter, so add() stamps each touch with the frame being
        // stepped. It starts again from 0 on every call, while `seen` keeps growing.
        for (frame_ = 0; frame_ < frames; ++frame_) {
            script.update(director->getTotalTime(), *director->getOpenGLView());
            director->step(1.0 / 60);
        }
    }
    std::vector<Seen> seen;

  private:
    void add(char phase, eng::Touch* t) { seen.push_back({phase, t->getId(), t->getLocation(), frame_}); }
    int frame_ = 0;
};

TEST(HostScriptTest, ATapLiftsOneFrameAfterItLands) {
    qbtest::Harness harness;
    TouchLog log;
    qb::HostScript script;
    std::string error;
    ASSERT_TRUE(script.parse("at 0.1 tap 100 200\n", "s.txt", &error)) << error;
    // Twelve frames are 0.2 s, enough for the tap at 0.1 and its lift a frame later.
    log.play(script, 12);
    ASSERT_EQ(log.seen.size(), 2u);
    EXPECT_EQ(log.seen[0].phase, 'b');
    EXPECT_EQ(log.seen[1].phase, 'e');
    // Landing and lift fall in different frames, so code that looks at touches once a frame gets
    // to see the finger down.
    EXPECT_EQ(log.seen[1].frame, log.seen[0].frame + 1);
}

TEST(HostScriptTest, FingersAndTheBackKeyReachTheGame) {
    qbtest::Harness harness;
    eng::Director* director = eng::Director::getInstance();
    director->getOpenGLView()->setFrameSize(eng::Size(360, 640));
    TouchLog log;
    int backs = 0;
    // Kept so that it can be removed before the test ends; the callback writes to the local
    // `backs`.
    auto* back = director->getEventDispatcher()->addCustomEventListener("key_back",
                                                                        [&](eng::EventCustom*) { ++backs; });
    qb::HostScript script;
    std::string error;
    // Two fingers held at once, one lifting away from where it landed with no move, one cancelled;
    // a tap in between keeps an id of its own.
    ASSERT_TRUE(
        script.parse("at 0 down 0 10 20\nat 0 down 1 30 40\nat 0 tap 50 60\nat 0.05 up 0 70 80\n"
                     "at 0.05 move 1 90 100\nat 0.1 cancel 1 90 100\nat 0.1 back\nat 0.12 background\n"
                     "at 0.15 foreground\n",
                     "s.txt", &error))
        << error;
    std::vector<bool> trips;
    // Set before play(), because the script reports its background and foreground actions through
    // this handler and not as touches.
    script.setBackgroundHandler([&](bool background) { trips.push_back(background); });
    log.play(script, 12);
    director->getEventDispatcher()->removeEventListener(back);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(trips, (std::vector<bool>{true, false})) << "the trip to the background and back, in order";

    struct Expected {
        char phase;
        int touch;  // 0 and 1: the fingers, 2: the tap
        eng::Vec2 at;
    };
    // The tap's lift comes a frame after its landing, about 0.017 s, and so ahead of the actions
    // at 0.05. Finger 0 lands at (10, 20) and lifts at (70, 80) with no 'm' between: the lift
    // carries its own position and no move is made up for it.
    const Expected expected[] = {{'b', 0, {10, 20}}, {'b', 1, {30, 40}}, {'b', 2, {50, 60}},
                                 {'e', 2, {50, 60}}, {'e', 0, {70, 80}}, {'m', 1, {90, 100}},
                                 {'c', 1, {90, 100}}};
    ASSERT_EQ(log.seen.size(), std::size(expected));
    std::map<int, int> ids;  // touch -> dispatched id
    for (size_t i = 0; i < log.seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log.seen[i].phase, expected[i].phase);
        EXPECT_TRUE(log.seen[i].at.fuzzyEquals(expected[i].at, 0.01f));
        // emplace does not overwrite, so the first sight of a touch stores its id and later ones
        // are compared with that. The dispatched ids need not equal the finger numbers in the
        // script; they have to stay the same for one touch and differ between touches.
        const auto [it, first] = ids.emplace(expected[i].touch, log.seen[i].id);
        EXPECT_EQ(it->second, log.seen[i].id) << "one touch keeps its id";
    }
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[0], ids[2]);
    EXPECT_NE(ids[1], ids[2]);
}

// The helpers from here on build bare SDL events, with everything but the named fields zeroed, so
// HostInput can be tested without a real window.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event keyDown(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// x and y are window pixels counted from the top left, as SDL reports them, not design points.
SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST(HostInputTest, EscapeIsTheBackKey) {
    qbtest::Harness harness;
    eng::EventDispatcher& dispatcher = *eng::Director::getInstance()->getEventDispatcher();
    int backs = 0;
    auto* listener = dispatcher.addCustomEventListener("key_back", [&](eng::EventCustom*) { ++backs; });
    qb::HostInput input(nullptr);
    struct Case {
        SDL_Event event;
        int backs;
    };
    const Case cases[] = {{keyDown(SDLK_ESCAPE), 1},
                          {keyDown(SDLK_AC_BACK), 1},
                          {keyDown(SDLK_ESCAPE, true), 0},  // a held key repeats no back
                          {keyDown(SDLK_SPACE), 0}};
    for (const Case& c : cases) {
        // Reset for each case, so the count tells whether this one event gave a back.
        backs = 0;
        input.handle(c.event, eng::Director::getInstance()->getOpenGLView(), dispatcher);
        EXPECT_EQ(backs, c.backs) << c.event.key.keysym.sym;
    }
    dispatcher.removeEventListener(listener);
}

TEST(HostInputTest, HidingOrMinimisingTheWindowIsTheBackground) {
    qbtest::Harness harness;
    std::vector<bool> changes;
    qb::HostInput input([&](bool background) { changes.push_back(background); });
    eng::EventDispatcher& dispatcher = *eng::Director::getInstance()->getEventDispatcher();
    for (Uint8 what : {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_SHOWN,
                       SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                       SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}) {
        // No view is passed, as these events carry no position to convert.
        input.handle(windowEvent(what), nullptr, dispatcher);
    }
    // Only changes are told: a minimised window that was already hidden stays in the background.
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false, true, false}));
    // The last event, SHOWN, leaves the window in the foreground. Eight events gave six changes:
    // the MINIMIZED after HIDDEN and the RESTORED after SHOWN altered nothing.
    EXPECT_FALSE(input.inBackground());
}

TEST(HostInputTest, TheLeftButtonIsTheFingerAndALostFocusCancelsIt) {
    qbtest::Harness harness;
    eng::Director* director = eng::Director::getInstance();
    director->getOpenGLView()->setFrameSize(eng::Size(360, 640));
    TouchLog log;
    qb::HostInput input(nullptr);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 180;
    motion.motion.y = 320;
    // The window is half the design size and its y runs downwards, so a pixel (x, y) becomes (2x,
    // 2 * (640 - y)): (0, 640) gives (0, 0), (180, 320) gives (360, 640) and (360, 0) gives (720,
    // 1280).
    const SDL_Event events[] = {
        mouseButton(SDL_MOUSEBUTTONDOWN, 0, 640), motion,
        mouseButton(SDL_MOUSEBUTTONUP, 360, 0),   mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0),
        windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),  mouseButton(SDL_MOUSEBUTTONUP, 0, 0)};
    for (const SDL_Event& e : events) {
        input.handle(e, director->getOpenGLView(), *director->getEventDispatcher());
        // A step after each event delivers its touch before the next event is handled, which keeps
        // the log in the order of the events.
        director->step(1.0 / 60);
    }
    const std::string phases = [&] {
        std::string p;
        for (const auto& s : log.seen) p += s.phase;
        return p;
    }();
    EXPECT_EQ(phases, "bmebc") << "a release after the lost focus is no touch";
    ASSERT_EQ(log.seen.size(), 5u);
    EXPECT_TRUE(log.seen[0].at.fuzzyEquals(eng::Vec2(0, 0), 0.01f));  // bottom-left in design points
    EXPECT_TRUE(log.seen[1].at.fuzzyEquals(eng::Vec2(360, 640), 0.01f));
    EXPECT_TRUE(log.seen[2].at.fuzzyEquals(eng::Vec2(720, 1280), 0.01f));
}

// LC_ALL overrides LC_MESSAGES, which overrides LANG; an empty variable counts as unset.
TEST(DesktopBridgeTest, TheLocaleComesFromLcAllThenLcMessagesThenLang) {
    const char* const names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // The environment belongs to the whole process, so the old values are kept and put back for
    // later tests. A variable that was unset gets no entry, which tells it apart from one that was
    // set but empty.
    std::map<std::string, std::string> saved;
    for (const char* name : names) {
        if (const char* v = std::getenv(name)) saved[name] = v;
    }
    struct Case {
        const char* lcAll;  // nullptr: unset
        const char* lcMessages;
        const char* lang;
        const char* locale;
    };
    const Case cases[] = {
        {"fr_FR", "de_DE", "ja_JP", "fr_FR"}, {nullptr, "de_DE", "ja_JP", "de_DE"},
        {nullptr, nullptr, "ja_JP", "ja_JP"}, {"", "de_DE", "ja_JP", "de_DE"},
        {"", "", "ja_JP", "ja_JP"},           {nullptr, nullptr, nullptr, ""},
        {"fr_FR", nullptr, "ja_JP", "fr_FR"},
    };
    for (const Case& c : cases) {
        const char* values[] = {c.lcAll, c.lcMessages, c.lang};
        for (int i = 0; i < 3; ++i) {
            // A null pointer removes the variable and "" sets it to nothing; the cases cover both,
            // because both must fall through to the next name.
            if (values[i]) {
                setenv(names[i], values[i], 1);
            } else {
                unsetenv(names[i]);
            }
        }
        EXPECT_EQ(qb::DesktopBridge::environmentLocale(), c.locale)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
    // The bridge answers the language of that locale when no --lang was given.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    // 2 is the index that "de" maps to; the part after the dot is left out of account.
    EXPECT_EQ(qb::DesktopBridge(qb::DesktopBridge::Config{}).getValue(3), 2);
    for (const char* name : names) {
        if (saved.count(name)) {
            setenv(name, saved[name].c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
}

TEST(DesktopBridgeTest, AnswersValuesFromItsFlagsAndTheLocale) {
    qb::DesktopBridge::Config config;
    config.tall = true;
    config.language = 7;
    qb::DesktopBridge bridge(config);
    // Value 1 reports the tall flag, as 1 or 0, and value 3 the language index. The configured
    // language 7 is returned whatever the locale of the machine running the test.
    EXPECT_EQ(bridge.getValue(1), 1);
    EXPECT_EQ(bridge.getValue(3), 7);
    EXPECT_EQ(bridge.getValue(2), -1);
    EXPECT_EQ(qb::DesktopBridge(qb::DesktopBridge::Config{}).getValue(1), 0);

    struct Case {
        const char* locale;
        int language;
    };
    // An encoding after "." or a modifier after "@" is ignored, and the territory may be absent,
    // as in "de". For Chinese the territory decides: CN, TW and HK give 4, 5 and 16. "C", "POSIX",
    // an empty string and an unknown language give -1.
    const Case cases[] = {{"en_US.UTF-8", 0},  {"fr_FR", 1},      {"de", 2},          {"zh_CN.UTF-8", 4},
                          {"zh_TW", 5},        {"zh_HK", 16},     {"pt_PT.UTF-8", 6}, {"ja_JP", 7},
                          {"ko_KR.UTF-8", 29}, {"C", -1},         {"POSIX", -1},      {"", -1},
                          {"xx_YY", -1},       {"uk_UA@euro", 21}};
    for (const Case& c : cases)
        EXPECT_EQ(qb::DesktopBridge::languageFromLocale(c.locale), c.language) << c.locale;
}

TEST(DesktopBridgeTest, SandboxesAnswerAboutASecondLaterAndOnlyWhenSwitchedOn) {
    // The pending state is shared by the whole process and is emptied by taking it, so anything
    // left by an earlier test is dropped here.
    eng::platform::takePendingPlatformState();
    qb::DesktopBridge::Config config;
    config.sandboxAds = true;
    config.sandboxStore = true;
    qb::DesktopBridge bridge(config);
    EXPECT_EQ(eng::platform::lastVideoStatus(), 1);  // the sandbox always has a video ready
    // Gives the bridge its time before the messages are sent, so their answers are due at 10 + 1 =
    // 11: nothing has come at 10.5, and both are there at 11.
    bridge.update(10.0);
    bridge.sendMessage(8);
    bridge.sendMessage(53);
    bridge.sendMessage(3);  // an interstitial: nothing to answer
    bridge.update(10.5);
    EXPECT_EQ(eng::platform::takePendingPlatformState().videosWatched, 0);
    bridge.update(11.0);
    eng::platform::PendingPlatformState s = eng::platform::takePendingPlatformState();
    EXPECT_EQ(s.videosWatched, 1);
    EXPECT_EQ(s.purchases[3], 1);
    // One purchase came in and no other, so the interstitial message added none.
    EXPECT_EQ(s.purchases.size(), 1u);

    // The same two messages to a bridge with default settings: even 90 seconds past the first
    // bridge's start nothing is pending.
    qb::DesktopBridge plain{qb::DesktopBridge::Config{}};
    plain.sendMessage(8);
    plain.sendMessage(53);
    plain.update(100.0);
    s = eng::platform::takePendingPlatformState();
    EXPECT_EQ(s.videosWatched, 0);
    EXPECT_TRUE(s.purchases.empty());
}

TEST(DesktopBridgeTest, AnalyticsLinesAreJsonWhateverTheParametersHold) {
    const std::string dir = qbtest::makeTempDir("quimbo-analytics");
    qb::DesktopBridge::Config config;
    config.analyticsPath = dir + "/analytics.jsonl";
    {
        // The inner scope destroys the bridge before the file is read, so what it wrote is out of
        // its hands by then.
        qb::DesktopBridge bridge(config);
        bridge.logEvent("a_game_start", "start_times@001#lang@0");
        // Holds what JSON must escape (quotes, a newline, a tab, a backslash) and a byte that is
        // not valid UTF-8. A newline written raw would split the entry, and the count of two lines
        // would fail.
        bridge.logEvent("odd \"name\"", "line\nbreak\t\\ and \xff byte");
    }
    std::ifstream in(config.analyticsPath);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "a_game_start");
    EXPECT_EQ(lines[0]["params"], "start_times@001#lang@0");
    EXPECT_EQ(lines[1]["event"], "odd \"name\"");
    // Compares just the first 11 characters, 4 + 1 + 5 + 1 for "line", the newline, "break" and
    // the tab. How the invalid byte further on is written is left open.
    EXPECT_EQ(lines[1]["params"].get<std::string>().substr(0, 11), "line\nbreak\t");
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
