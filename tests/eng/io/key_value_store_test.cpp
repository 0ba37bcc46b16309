/*
 * Runs KeyValueStore against real SQLite files and checks what survives a reopen, a killed
 * process, a damaged file and a disk that refuses writes. The usual shape is a store in an inner
 * block that writes and is destroyed, then a second store on the same path that must give the same
 * answers. Helpers read the file through plain SQLite or raw streams, so those checks do not rest
 * on the store's own view. FailingDisk swaps SQLite's default file system while it lives, so it
 * must be created before the store it affects and outlive it. The last test changes process-wide
 * state and resets it.
 */
#include "eng/io/key_value_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "support/harness.h"

namespace fs = std::filesystem;
using eng::KeyValueStore;
using ::testing::HasSubstr;

namespace {

// Gives each test a folder of its own and a path for the store inside it. No database exists at
// that path until a test opens a store there or writes the bytes itself.
class KeyValueStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = qbtest::makeTempDir("kv-store");
        path_ = dir_ + "/quimbo.db";
    }
    // The error_code overload keeps a failed cleanup from throwing out of TearDown().
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Binary mode keeps the bytes exact, which the comparisons of whole database files need. A
    // file that cannot be opened reads as an empty string, so callers that need content check for
    // that.
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces the whole file. The temporary stream is destroyed at the end of the statement, so
    // the bytes are flushed before the caller opens a store on the path.
    static void writeFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Finds the files a recovery has moved aside, by name prefix: "quimbo.db.corrupt-1" would
    // count, "quimbo.db" and "quimbo.db-wal" do not. Directory iteration has no defined order,
    // hence the sort.
    std::vector<std::string> corruptCopies() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("quimbo.db.corrupt-", 0) == 0) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // SQLite's side files and the moved-aside copies land next to path_, so tests that loop over
    // cases wipe the whole of dir_ and not just the database.
    std::string dir_, path_;
};

// Root page of the key index and the row count, read straight from the file (4096-byte pages).
long indexRootPage(const std::string& path) {
    // Returns -1 when the file cannot be queried or has no such index. A failed prepare leaves st
    // null, and stepping a null statement gives an error code rather than a row, so that case ends
    // in -1 too.
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = 'kv'", -1,
                       &st, nullptr);
    const long page = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return page;
}

// Selecting all three columns makes SQLite walk the table itself instead of answering from the key
// index. The result is -1 if the query cannot be prepared or the scan stops on anything but
// SQLITE_DONE, so a partial count is never returned.
int rowCount(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &st, nullptr) == SQLITE_OK) {
        n = 0;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) ++n;
        if (rc != SQLITE_DONE) n = -1;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

// Must stay in step with expectEveryKind(), which checks these same keys and values. Besides one
// value of each type it covers a key whose type changes on overwrite and a key that is written and
// then deleted.
void writeEveryKind(KeyValueStore& s) {
    s.setIntegerForKey("int", -123456);
    s.setIntegerForKey("intMax", INT_MAX);
    s.setBoolForKey("bool", true);
    s.setFloatForKey("float", 0.1f);
    s.setDoubleForKey("double", 1234567.890123456789);
    // The explicit length is needed because the text holds a NUL after "a*b*c". The 15 bytes are 5
    // + 1 for the NUL + 5 for "tail " + 3 for the UTF-8 character + 1 for the literal's own
    // terminator, so the stored value also ends in a NUL.
    s.setStringForKey("string", std::string("a*b*c\0tail \xE2\x82\xAC", 15));
    s.setStringForKey("empty", "");
    s.setIntegerForKey("overwritten", 1);
    s.setStringForKey("overwritten", "now a string");
    s.setIntegerForKey("deleted", 5);
    s.deleteValueForKey("deleted");
}

// Reads only, so it can run on the writing store, on a reopened one and on one that cannot save.
void expectEveryKind(KeyValueStore& s) {
    EXPECT_EQ(s.getIntegerForKey("int"), -123456);
    EXPECT_EQ(s.getIntegerForKey("intMax"), INT_MAX);
    EXPECT_TRUE(s.getBoolForKey("bool"));
    EXPECT_EQ(s.getFloatForKey("float"), 0.1f);
    EXPECT_EQ(s.getDoubleForKey("double"), 1234567.890123456789);
    EXPECT_EQ(s.getStringForKey("string"), std::string("a*b*c\0tail \xE2\x82\xAC", 15));
    EXPECT_TRUE(s.hasKey("empty"));
    // A key that is present must win over the caller's default, whatever its value.
    EXPECT_EQ(s.getStringForKey("empty", "default"), "");
    EXPECT_EQ(s.getStringForKey("overwritten"), "now a string");
    // The integer 1 written first must be gone: the key now holds a string, which does not
    // convert, so the default -1 comes back.
    EXPECT_EQ(s.getIntegerForKey("overwritten", -1), -1);
    EXPECT_FALSE(s.hasKey("deleted"));
    EXPECT_EQ(s.getIntegerForKey("deleted", 77), 77);
    EXPECT_EQ(s.getIntegerForKey("never written", 9), 9);
}

// Checking before and after the reopen separates a fault in setting or getting values from one in
// saving or loading them.
TEST_F(KeyValueStoreTest, EveryKindSurvivesReopenWithItsType) {
    {
        KeyValueStore s(path_);
        ASSERT_TRUE(s.isOpen());
        EXPECT_FALSE(s.wasRecovered());
        writeEveryKind(s);
        expectEveryKind(s);
    }
    KeyValueStore reopened(path_);
    EXPECT_FALSE(reopened.wasRecovered());
    expectEveryKind(reopened);
}

// A stored value, the getter used to read it, and what that getter must give back.
struct Conversion {
    const char* what;
    std::function<void(KeyValueStore&)> store;
    enum Getter { INT, BOOL, FLOAT, DOUBLE, STRING } getter;
    // Compared exactly, without a tolerance. That works because the fractions expected in the
    // table, 0.5 and 0.25, have exact binary forms in both float and double.
    double expected;                     // for the numeric getters (bool as 0/1)
    const char* expectedText = nullptr;  // for STRING
};

// Stores one value per row under "k" and reads it through another getter, first in the writing
// store and then after a reopen. Numbers and bools convert into each other, with 3.99 giving 3 and
// 1e12 stopping at INT_MAX. Strings neither convert to numbers nor come from them, so those rows
// expect the default.
TEST_F(KeyValueStoreTest, NumericGettersConvertAndStringsDoNot) {
    const std::vector<Conversion> table = {
        {"double read as int truncates", [](auto& s) { s.setDoubleForKey("k", 3.99); }, Conversion::INT, 3},
        {"negative double truncates toward zero", [](auto& s) { s.setDoubleForKey("k", -3.99); },
         Conversion::INT, -3},
        {"float read as int", [](auto& s) { s.setFloatForKey("k", 2.5f); }, Conversion::INT, 2},
        {"huge double clamps to int", [](auto& s) { s.setDoubleForKey("k", 1e12); }, Conversion::INT,
         INT_MAX},
        {"bool read as int", [](auto& s) { s.setBoolForKey("k", true); }, Conversion::INT, 1},
        {"int read as double", [](auto& s) { s.setIntegerForKey("k", 7); }, Conversion::DOUBLE, 7},
        {"int read as float", [](auto& s) { s.setIntegerForKey("k", -7); }, Conversion::FLOAT, -7},
        {"double read as float", [](auto& s) { s.setDoubleForKey("k", 0.5); }, Conversion::FLOAT, 0.5},
        {"float read as double", [](auto& s) { s.setFloatForKey("k", 0.25f); }, Conversion::DOUBLE, 0.25},
        {"bool read as double", [](auto& s) { s.setBoolForKey("k", true); }, Conversion::DOUBLE, 1},
        {"zero int read as bool", [](auto& s) { s.setIntegerForKey("k", 0); }, Conversion::BOOL, 0},
        {"non-zero int read as bool", [](auto& s) { s.setIntegerForKey("k", 2); }, Conversion::BOOL, 1},
        {"fractional double read as bool", [](auto& s) { s.setDoubleForKey("k", 0.25); }, Conversion::BOOL,
         1},
        {"zero double read as bool", [](auto& s) { s.setDoubleForKey("k", 0.0); }, Conversion::BOOL, 0},
        {"numeric string is not an int", [](auto& s) { s.setStringForKey("k", "12"); }, Conversion::INT, -5},
        {"numeric string is not a double", [](auto& s) { s.setStringForKey("k", "1.5"); }, Conversion::DOUBLE,
         -5},
        {"\"1\" is not a bool", [](auto& s) { s.setStringForKey("k", "1"); }, Conversion::BOOL, 1},
        {"int is not a string", [](auto& s) { s.setIntegerForKey("k", 3); }, Conversion::STRING, 0, "dflt"},
    };
    // Defaults used on every read: -5 for numbers, true for bools, "dflt" for strings.
    auto read = [](KeyValueStore& s, const Conversion& c) -> std::optional<double> {
        // The number default -5 is not the converted result of any row, so a getter that wrongly
        // falls back to it is caught. For bools the default is true, so the rows expecting 0 show
        // that a stored zero is really read.
        switch (c.getter) {
            case Conversion::INT:
                return s.getIntegerForKey("k", -5);
            case Conversion::BOOL:
                return s.getBoolForKey("k", true) ? 1 : 0;
            case Conversion::FLOAT:
                return s.getFloatForKey("k", -5.0f);
            case Conversion::DOUBLE:
                return s.getDoubleForKey("k", -5.0);
            case Conversion::STRING:
                // Strings are compared by the caller. An empty optional equals no number, so a
                // string row sent here by mistake would fail its check.
                return std::nullopt;
        }
        return std::nullopt;
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.what);
        // A fresh folder per row keeps the value and type stored under "k" by the previous row
        // from leaking into this one.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            KeyValueStore s(path_);
            c.store(s);
            if (c.getter == Conversion::STRING) {
                EXPECT_EQ(s.getStringForKey("k", "dflt"), c.expectedText);
            } else {
                EXPECT_EQ(read(s, c), c.expected);
            }
        }
        // The same answer once the value comes back from disk.
        KeyValueStore reopened(path_);
        if (c.getter == Conversion::STRING) {
            EXPECT_EQ(reopened.getStringForKey("k", "dflt"), c.expectedText);
        } else {
            EXPECT_EQ(read(reopened, c), c.expected);
        }
    }
}

// Uses a real child process because SIGKILL cannot be caught: no destructor runs and SQLite never
// closes the database, so only what had already reached the files by then can be found again.
TEST_F(KeyValueStoreTest, ProcessKilledRightAfterAWriteLosesNothing) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child uses no test assertions, since a failure recorded here would be lost with the
    // process. The parent judges it by how it ended and by the files it left.
    if (child == 0) {
        KeyValueStore s(path_);
        writeEveryKind(s);
        s.setIntegerForKey("last", 42);
        kill(getpid(), SIGKILL);
        _exit(3);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Ending by the signal proves the child got through all its writes. A normal exit, such as
    // status 3, would stop the test here.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    // The writes sit in the write-ahead log, which the next open must replay.
    EXPECT_TRUE(fs::exists(path_ + "-wal"));

    // Opened after the check for the log file, because opening and closing a store can fold the
    // log into the database and remove it.
    KeyValueStore reopened(path_);
    EXPECT_FALSE(reopened.wasRecovered());
    expectEveryKind(reopened);
    EXPECT_EQ(reopened.getIntegerForKey("last"), 42);
}

// Each case damages the file differently, but the outcome must be the same: the bad file is kept
// byte for byte under a new name, a message names the path, and an empty, working store takes its
// place.
TEST_F(KeyValueStoreTest, DamagedFileIsMovedAsideAndAFreshStoreOpens) {
    struct Damage {
        const char* what;
        // Leaves a damaged file at the given path. It returns void because ASSERT macros, which
        // one of the cases uses, can only return from a void function.
        std::function<void(const std::string& path)> make;
    };
    const std::vector<Damage> cases = {
        {"garbage bytes",
         [](const std::string& path) {
             // The sequence starts 0, 138, 25, which is not the header text an SQLite file begins
             // with, so the file is not recognised as a database at all.
             std::string bytes;
             for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) % 251);
             writeFile(path, bytes);
             writeFile(path + "-wal", "stale log");
         }},
        // Reading every row still works here; only the integrity check at open notices.
        {"a real store whose key index page is trampled",
         [](const std::string& path) {
             {
                 // The inner block closes the store before the file is read as raw bytes. On the
                 // last close SQLite moves the log into the main file, so the index page is there
                 // to be overwritten.
                 KeyValueStore s(path);
                 for (int i = 0; i < 400; ++i)
                     s.setStringForKey("key" + std::to_string(i), std::string(40, 'v'));
             }
             const long page = indexRootPage(path);
             // Page 1 holds the database header and the schema. Trampling it would make this the
             // same kind of damage as the garbage case, and -1 would mean no index was found.
             ASSERT_GT(page, 1);
             std::string bytes = readFile(path);
             ASSERT_GE(bytes.size(), static_cast<size_t>(page) * 4096);
             // SQLite counts pages from 1, so page N covers bytes (N-1)*4096 up to N*4096: page 3
             // would be 8192 to 12287. The first byte becomes 0xA5, which is not a valid b-tree
             // page type.
             for (size_t i = (page - 1) * 4096; i < static_cast<size_t>(page) * 4096; ++i)
                 bytes[i] = static_cast<char>(0xA5 ^ (i & 0x3F));
             writeFile(path, bytes);
             // Confirms the damage is the subtle kind: the table still gives back all 400 rows, so
             // a store that merely tried reading would notice nothing.
             ASSERT_EQ(rowCount(path), 400);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make(path_);
        // Taken before the store opens, as the reference for the copy that is moved aside.
        const std::string damaged = readFile(path_);

        ::testing::internal::CaptureStderr();
        {
            KeyValueStore s(path_);
            const std::string err = ::testing::internal::GetCapturedStderr();
            EXPECT_THAT(err, HasSubstr(path_));
            EXPECT_THAT(err, HasSubstr("moved to"));
            EXPECT_TRUE(s.isOpen());
            EXPECT_TRUE(s.wasRecovered());
            // "key1" was in the trampled store, so finding it would mean old content had been
            // carried into the fresh one.
            EXPECT_FALSE(s.hasKey("key1"));
            s.setIntegerForKey("fresh", 1);
        }
        const auto copies = corruptCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(readFile(dir_ + "/" + copies[0]), damaged);

        KeyValueStore reopened(path_);
        // Recovery is reported by the open that performed it. The next open finds an intact file
        // and must say so.
        EXPECT_FALSE(reopened.wasRecovered());
        EXPECT_EQ(reopened.getIntegerForKey("fresh"), 1);
    }
}

// A disk as SQLite sees it when it is full or mounted read-only: an SQLite file system over the
// default one, made the default while it lives. Reads work; writes and the shared memory of the
// log fail with the codes SQLite gets from such a disk.
class FailingDisk {
  public:
    enum class Kind { FULL, READ_ONLY };

    // Copies the default VFS and replaces just its name, file size and three entry points; the
    // rest, such as time and randomness, still runs the original functions. The last argument of
    // the register call makes the copy the default, so a store that names no VFS gets it.
    explicit FailingDisk(Kind kind) {
        kind_ = kind;
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "failing-disk";
        // SQLite allocates szOsFile bytes per open file. The block holds our File first and the
        // real file system's own structure right behind it, so it must have room for both.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pNext = nullptr;
        vfs_.xOpen = &FailingDisk::open;
        vfs_.xDelete = &FailingDisk::remove;
        vfs_.xAccess = &FailingDisk::access;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FailingDisk() { sqlite3_vfs_unregister(&vfs_); }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

  private:
    // base must stay the first member, because SQLite hands out sqlite3_file pointers that are
    // cast straight to File. Every open file carries its own method table, and real points at the
    // wrapped file behind it.
    struct File {
        sqlite3_file base;
        sqlite3_io_methods methods;
        sqlite3_file* real;
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        File* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        // A read-only mount cannot create files, so a missing one fails to open. An existing one
        // is opened with the write and create flags swapped for SQLITE_OPEN_READONLY, and the real
        // xOpen reports through outFlags what was granted.
        if (kind_ == Kind::READ_ONLY && (flags & SQLITE_OPEN_READWRITE)) {
            if (name && !fs::exists(name)) return SQLITE_CANTOPEN;
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int rc = real_->xOpen(real_, name, file->real, flags, outFlags);
        if (rc != SQLITE_OK) {
            // SQLite calls xClose on a file whose pMethods is set even when opening it failed, so
            // the pointer has to be null here.
            f->pMethods = nullptr;
            return rc;
        }
        file->methods = *file->real->pMethods;
        // Version 2 still includes the shared memory methods that write-ahead logging uses;
        // version 3 is what adds the memory mapping calls.
        file->methods.iVersion = 2;  // no memory mapping: every write goes through xWrite
        // The copied functions expect the real file's structure, not ours. The methods that should
        // keep working therefore pass real(f) on, and a plain copied pointer would misread File as
        // the real structure.
        file->methods.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
        file->methods.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
            return real(f)->pMethods->xRead(real(f), p, n, at);
        };
        // Nothing is passed to the real file, so the bytes on disk cannot change through a handle
        // opened here, which the test relies on when it compares the file afterwards.
        file->methods.xWrite = [](sqlite3_file*, const void*, int, sqlite3_int64) {
            return kind_ == Kind::FULL ? SQLITE_FULL : SQLITE_READONLY;
        };
        file->methods.xTruncate = [](sqlite3_file*, sqlite3_int64) { return SQLITE_IOERR_TRUNCATE; };
        file->methods.xSync = [](sqlite3_file* f, int flags) {
            return real(f)->pMethods->xSync(real(f), flags);
        };
        file->methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        };
        file->methods.xLock = [](sqlite3_file* f, int lock) {
            return real(f)->pMethods->xLock(real(f), lock);
        };
        file->methods.xUnlock = [](sqlite3_file* f, int lock) {
            return real(f)->pMethods->xUnlock(real(f), lock);
        };
        file->methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        file->methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        file->methods.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        file->methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        // Setting up the log's shared memory needs a file that can be grown or created.
        file->methods.xShmMap = [](sqlite3_file*, int, int, int, void volatile**) {
            return kind_ == Kind::FULL ? SQLITE_IOERR_SHMSIZE : SQLITE_READONLY_CANTINIT;
        };
        file->methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        };
        file->methods.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        file->methods.xShmUnmap = [](sqlite3_file* f, int del) {
            return real(f)->pMethods->xShmUnmap(real(f), del);
        };
        // From here on SQLite reaches the file through the table stored inside it, so the table
        // lives exactly as long as the file's memory.
        f->pMethods = &file->methods;
        return SQLITE_OK;
    }
    static int remove(sqlite3_vfs*, const char*, int) { return SQLITE_IOERR_DELETE; }
    // Questions about existence get the real answer. Only the question whether a file is writable
    // is answered with no, and only for the read-only kind.
    static int access(sqlite3_vfs*, const char* name, int flags, int* out) {
        const int rc = real_->xAccess(real_, name, flags, out);
        if (flags == SQLITE_ACCESS_READWRITE && kind_ == Kind::READ_ONLY) *out = 0;
        return rc;
    }

    // Static because SQLite's callbacks are plain functions without an object. The constructor
    // overwrites both, so two FailingDisk objects must not be alive at once.
    static inline Kind kind_ = Kind::FULL;
    static inline sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
};

// At launch on a full disk or a read-only file system the intact store is neither moved nor
// changed: its progress is shown, one message says it cannot be saved, and once the disk is back
// the same progress is there.
TEST_F(KeyValueStoreTest, AnIntactStoreOnADiskThatRefusesWritesIsShownAndKept) {
    for (FailingDisk::Kind kind : {FailingDisk::Kind::FULL, FailingDisk::Kind::READ_ONLY}) {
        SCOPED_TRACE(kind == FailingDisk::Kind::FULL ? "full disk" : "read-only file system");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            // This first store runs on the normal disk and is closed before the failing one is
            // installed, so there is complete progress to protect.
            KeyValueStore s(path_);
            writeEveryKind(s);
            s.setIntegerForKey("level", 12);
            s.setIntegerForKey("coins", 777);
        }
        const std::string saved = readFile(path_);
        ASSERT_FALSE(saved.empty());

        {
            // Declared before the store so that it is destroyed after it: the store's connection
            // still calls these methods while closing.
            FailingDisk disk(kind);
            ::testing::internal::CaptureStderr();
            KeyValueStore s(path_);
            const std::string err = ::testing::internal::GetCapturedStderr();
            EXPECT_THAT(err, HasSubstr(path_));
            EXPECT_THAT(err, HasSubstr("cannot be saved"));
            EXPECT_THAT(err, ::testing::Not(HasSubstr("moved")));
            EXPECT_TRUE(s.isReadOnly());
            EXPECT_FALSE(s.wasRecovered());
            EXPECT_EQ(s.getIntegerForKey("level"), 12);
            EXPECT_EQ(s.getIntegerForKey("coins"), 777);
            expectEveryKind(s);
            // The session goes on with what it writes, without a message per write.
            ::testing::internal::CaptureStderr();
            // The new values must be readable in this session although they cannot reach the disk,
            // and the single message at open has to do for all of them.
            s.setIntegerForKey("coins", 800);
            s.setIntegerForKey("coins", 900);
            EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
            EXPECT_EQ(s.getIntegerForKey("coins"), 900);
        }
        EXPECT_TRUE(corruptCopies().empty());
        EXPECT_EQ(readFile(path_), saved);

        KeyValueStore reopened(path_);
        EXPECT_FALSE(reopened.isReadOnly());
        EXPECT_FALSE(reopened.wasRecovered());
        EXPECT_EQ(reopened.getIntegerForKey("level"), 12);
        // 777 and not 900: what was written while the disk refused is lost with that session, and
        // the saved progress is what returns.
        EXPECT_EQ(reopened.getIntegerForKey("coins"), 777);
    }
}

// With no database to fall back on, the store has to keep values in memory and say once, at open,
// that they will not be saved.
TEST_F(KeyValueStoreTest, StoreThatCannotBeCreatedStillWorksForTheSession) {
    // The folder the store wants is a plain file, so nothing can be created there.
    writeFile(dir_ + "/blocker", "x");
    ::testing::internal::CaptureStderr();
    KeyValueStore s(dir_ + "/blocker/quimbo.db");
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("NOT be saved"));
    s.setIntegerForKey("coins", 10);
    EXPECT_EQ(s.getIntegerForKey("coins"), 10);
}

TEST_F(KeyValueStoreTest, DataFolderFollowsTheHostThenXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // setenv() may invalidate pointers returned by getenv(), so the values are copied before the
    // loop. The old pointers are used later just to tell whether a variable was set at all.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    struct Case {
        // nullptr means the variable is unset for the case. A relative path is ignored and the
        // folder under HOME is used instead.
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/quimbo"},
        {nullptr, "/home/p", "/home/p/.local/share/quimbo"},
        {"relative/ignored", "/home/p", "/home/p/.local/share/quimbo"},
        {"", "/home/p", "/home/p/.local/share/quimbo"},
    };
    for (const auto& c : cases) {
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        // EXPECT rather than ASSERT, so that a failing case does not skip the code below that
        // restores the environment.
        EXPECT_EQ(KeyValueStore::defaultDataFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    if (oldXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");

    // The host's folder wins, and the store makes it when it opens.
    KeyValueStore::destroyInstance();
    // The old instance is dropped first so that the next getInstance() builds a store from this
    // folder. Neither "nested" nor "data" exists yet, so the store has to create both levels.
    KeyValueStore::setDataFolder(dir_ + "/nested/data");
    KeyValueStore::getInstance()->setIntegerForKey("a", 1);
    EXPECT_TRUE(fs::exists(dir_ + "/nested/data/quimbo.db"));
    EXPECT_EQ(KeyValueStore::getInstance()->getFilePath(), dir_ + "/nested/data/quimbo.db");
    // The folder setting and the instance are shared by the whole process. Dropping the instance
    // here also closes its database before TearDown() deletes the folder.
    KeyValueStore::destroyInstance();
    KeyValueStore::setDataFolder("");
}

}  // namespace
