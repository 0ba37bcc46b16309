/*
 * Keeps typed settings in an SQLite table with a full in-memory copy, so reads never touch the
 * disk. Opening fills the copy from the table; after that a getter looks up the copy and converts
 * the value, while a setter changes the copy first and then runs one prepared statement. When the
 * file cannot be opened, open() either shows its values from memory, moves a damaged file aside,
 * or falls back to an empty in-memory database. One mutex guards the copy, the connection and the
 * statements, and the private helpers that touch them expect it to be held already.
 */
#include "eng/io/key_value_store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "eng/base/checked.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// Type codes kept beside each value so a reopened store gives back what was written.
enum TypeCode { kInt = 0, kBool = 1, kFloat = 2, kDouble = 3, kString = 4 };

// The value column has no declared type, so SQLite stores whatever kind of value is bound without
// converting it.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
// ON CONFLICT(key) depends on the PRIMARY KEY in kSchema; without a unique key this statement
// would not prepare. The type is updated along with the value, so a key may change kind.
constexpr const char* kUpsert =
    "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kRemove = "DELETE FROM kv WHERE key = ?1";
constexpr const char* kFileName = "quimbo.db";

// Owns the shared store. Pointers handed out by getInstance() dangle once destroyInstance() has
// run.
std::unique_ptr<KeyValueStore> gInstance;
// Empty means that no folder has been chosen yet.
std::string gDataFolder;

// The connection's own message has more detail, but without a handle only the general text for the
// code can be had.
std::string sqliteMessage(sqlite3* db, int rc) {
    return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc));
}

// Runs one statement and returns the first column of its first row ("" when it has none).
bool queryText(sqlite3* db, const char* sql, std::string& out, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        error = sqliteMessage(db, rc);
        return false;
    }
    out.clear();
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        // A NULL column leaves the result empty and still counts as success.
        if (text) out = reinterpret_cast<const char*>(text);
        // Drain the rest so integrity reports with several rows finish cleanly.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
    }
    // The message is taken before finalize, because later calls on the connection may replace it.
    if (rc != SQLITE_DONE) error = sqliteMessage(db, rc);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// SQLite's integrity report spans lines; a log message reads better on one.
std::string oneLine(std::string text) {
    const std::string banner = "*** in database main ***\n";
    // rfind with position 0 can match only at the start, so this is a prefix test.
    if (text.rfind(banner, 0) == 0) text.erase(0, banner.size());
    // The replacement holds no newline, so each pass removes one and the loop ends: "a\nb\nc"
    // becomes "a; b; c".
    for (size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, "; ");
    return text;
}

// Has a resolution of one second, so two names made within the same second are equal; open() adds
// a counter for that case.
std::string timestampForName() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Looks at the link itself rather than its target, so a dangling symbolic link counts as present.
// Errors go to ec instead of being thrown.
bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Any numeric kind as T; a string is never read as a number.
template <typename T>
T numberAs(const std::variant<int, bool, float, double, std::string>& v, T fallback) {
    if (const int* i = std::get_if<int>(&v)) return static_cast<T>(*i);
    if (const bool* b = std::get_if<bool>(&v)) return static_cast<T>(*b ? 1 : 0);
    if (const float* f = std::get_if<float>(&v)) return static_cast<T>(*f);
    if (const double* d = std::get_if<double>(&v)) return static_cast<T>(*d);
    // Reached for a string, the one alternative not handled above.
    return fallback;
}

// Expects a primary result code. An extended code such as 267 (11 + 256) would match neither
// constant, which is why callers mask with 0xff first: 267 & 0xff is 11, SQLITE_CORRUPT.
bool isDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

}  // namespace

// --- process-wide store ------------------------------------------------------------------

KeyValueStore* KeyValueStore::getInstance() {
    // The result is never null, even if no database could be opened; isOpen() tells the
    // difference.
    if (!gInstance) {
        const std::string folder = getDataFolder();
        gInstance = std::make_unique<KeyValueStore>((fs::path(folder) / kFileName).string());
    }
    return gInstance.get();
}

void KeyValueStore::destroyInstance() { gInstance.reset(); }

// Takes effect when the shared store is next created. A store that is already open keeps its file
// until destroyInstance(). An empty string brings back the default folder.
void KeyValueStore::setDataFolder(const std::string& dir) { gDataFolder = dir; }

const std::string& KeyValueStore::getDataFolder() {
    // The default is worked out once and kept, so later changes to the environment are not seen.
    if (gDataFolder.empty()) gDataFolder = defaultDataFolder();
    return gDataFolder;
}

std::string KeyValueStore::defaultDataFolder() {
    // XDG asks to ignore a relative $XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "quimbo").string();
    const char* home = std::getenv("HOME");
    // With HOME unset or empty, the user's entry in the password database supplies the home
    // directory.
    if (!home || home[0] == '\0') {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (home && home[0] != '\0') return (fs::path(home) / ".local" / "share" / "quimbo").string();
    // A relative path, so here the store lands under the current working directory.
    return "quimbo-data";
}

// --- opening -----------------------------------------------------------------------------

KeyValueStore::KeyValueStore(const std::string& filePath) : path_(filePath) { open(); }

KeyValueStore::~KeyValueStore() {
    std::lock_guard<std::mutex> lock(mutex_);
    closeConnection();
}

// Statements are finalized before their connection is closed; otherwise sqlite3_close_v2 would
// keep the connection alive behind the scenes. Null statements are accepted, so this also cleans
// up a half-finished open. The cache is left alone.
void KeyValueStore::closeConnection() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Opens target and fills db_, both statements and cache_. It must start with no open connection,
// since it overwrites db_. On failure everything opened so far is closed again, so open() can call
// it once more with another target.
bool KeyValueStore::tryOpen(const std::string& target, std::string& error, int& code) {
    // NOMUTEX turns off SQLite's own locking of the connection, so mutex_ has to keep two threads
    // from using it at once.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr);
    auto fail = [&] {
        // The code must be read before closeConnection() sets db_ to null. SQLite usually hands
        // back a handle even when opening fails, and that handle must be closed too.
        code = db_ ? sqlite3_errcode(db_) & 0xff : rc & 0xff;
        if (code == SQLITE_OK) code = SQLITE_ERROR;
        closeConnection();
        return false;
    };
    if (rc != SQLITE_OK) {
        error = sqliteMessage(db_, rc);
        return fail();
    }
    // Waits up to 2000 ms for a lock held by another connection before giving up with a busy
    // error.
    sqlite3_busy_timeout(db_, 2000);
    std::string text;
    // The integrity check comes first: on a file that is not a database every later step would fail
    // with a less telling message.
    if (!queryText(db_, "PRAGMA quick_check", text, error)) return fail();
    // Here the query itself worked and only its answer is bad, so the connection holds no error
    // code. Going through fail() would give SQLITE_ERROR, and open() would not take the file for
    // damaged.
    if (text != "ok") {
        error = "integrity check failed: " + oneLine(text);
        code = SQLITE_CORRUPT;
        closeConnection();
        return false;
    }
    if (!queryText(db_, "PRAGMA journal_mode=WAL", text, error)) return fail();
    if (text != "wal" && target != ":memory:") {
        std::cerr << "KeyValueStore: " << target << ": write-ahead log unavailable (journal mode " << text
                  << "); writes are still kept\n";
    }
    // The order matters: the table must exist before statements that name it can be prepared. The
    // chain stops at the first failure, so the message read below belongs to that step.
    if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, kRemove, -1, SQLITE_PREPARE_PERSISTENT, &remove_, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return fail();
    }
    if (!loadCache(db_, cache_, error)) return fail();
    return true;
}

// Works on the handle it is given, so both the store's own connection and the temporary ones in
// readSnapshot() can use it. It empties the cache first; after a failure the cache may hold only
// part of the rows.
bool KeyValueStore::loadCache(sqlite3* db, Cache& cache, std::string& error) {
    cache.clear();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &stmt, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(stmt, 0);
        if (!keyText) continue;
        // The text is fetched before its byte count so that the count refers to the UTF-8 form.
        // Passing the length keeps zero bytes inside a key.
        std::string key(reinterpret_cast<const char*>(keyText), sqlite3_column_bytes(stmt, 0));
        switch (sqlite3_column_int(stmt, 1)) {
            case kInt:
                cache[key] = static_cast<int>(sqlite3_column_int64(stmt, 2));
                break;
            case kBool:
                cache[key] = sqlite3_column_int64(stmt, 2) != 0;
                break;
            // Floats are stored widened to double, which is exact, so narrowing gives back the
            // same float.
            case kFloat:
                cache[key] = static_cast<float>(sqlite3_column_double(stmt, 2));
                break;
            case kDouble:
                cache[key] = sqlite3_column_double(stmt, 2);
                break;
            // Takes kString and also any type code not listed above, which is read as text.
            default: {
                const unsigned char* text = sqlite3_column_text(stmt, 2);
                cache[key] =
                    text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, 2))
                         : std::string();
            }
        }
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

void KeyValueStore::open() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::error_code ec;
    const fs::path parent = fs::path(path_).parent_path();
    // A bare file name has an empty parent and needs no folder. A failure here is not reported on
    // its own; it shows up when tryOpen() cannot create the file.
    if (!parent.empty()) fs::create_directories(parent, ec);

    std::string error;
    int code = SQLITE_OK;
    if (tryOpen(path_, error, code)) return;

    // Only damage is a reason to move a file aside. A full disk, a read-only file system or an I/O
    // error leaves an intact file that cannot be written now: show its progress, keep it untouched.
    if (exists(path_) && !isDamage(code)) {
        Cache saved;
        std::string readError;
        int readCode = SQLITE_OK;
        // Only values that pass the check and load completely are used.
        if (readSnapshot(path_, saved, readError, readCode)) {
            std::string memoryError;
            int memoryCode = SQLITE_OK;
            if (tryOpen(":memory:", memoryError, memoryCode)) {
                // Must follow tryOpen(), which replaces cache_ with the contents of the empty
                // in-memory table. The values go into the cache only, which is enough because
                // every getter reads from there.
                cache_ = std::move(saved);
                readOnly_ = true;
                std::cerr << "KeyValueStore: the settings file " << path_ << " cannot be written (" << error
                          << "); progress is shown but cannot be saved this session\n";
                return;
            }
            error = memoryError;
        } else if (isDamage(readCode)) {
            // The second reading found damage that the first error did not show, so the file now
            // takes the path that moves it aside.
            error = readError;
            code = readCode;
        }
        // Neither attempt showed damage, so the file stays where it is and the session runs from
        // memory.
        if (!isDamage(code)) {
            openFresh(error);
            return;
        }
    }

    // Gets here with a damaged file, or with no file at all, in which case only openFresh()
    // remains.
    if (exists(path_)) {
        // Keep the damaged file (and its log) for inspection rather than deleting anyone's progress.
        std::string aside = path_ + ".corrupt-" + timestampForName();
        // A rename replaces an existing target on POSIX, so a free name is needed to keep earlier
        // damaged files. The counter gives endings "-1", "-2" and so on.
        for (int n = 1; exists(aside); ++n)
            aside = path_ + ".corrupt-" + timestampForName() + "-" + std::to_string(n);
        fs::rename(path_, aside, ec);
        if (!ec) {
            // The log files must leave too, since SQLite finds them by name and would pair them
            // with the new database. Giving them the same new stem keeps them matched to the moved
            // file.
            for (const char* suffix : {"-wal", "-shm"}) {
                std::error_code ignored;
                if (exists(path_ + suffix)) fs::rename(path_ + suffix, aside + suffix, ignored);
            }
            recovered_ = true;
            std::cerr << "KeyValueStore: the settings file " << path_ << " could not be used (" << error
                      << "); it was moved to " << aside << " and a fresh store was started\n";
            std::string freshError;
            int freshCode = SQLITE_OK;
            if (tryOpen(path_, freshError, freshCode)) return;
            error = freshError;
        } else {
            std::cerr << "KeyValueStore: the settings file " << path_ << " could not be used (" << error
                      << ") and could not be moved aside (" << ec.message() << ")\n";
        }
    }
    openFresh(error);
}

// Loads the values without writing to the database, through a temporary connection that is closed
// before returning. Damage ends the search at once; any other failure moves on to the second way
// of opening.
bool KeyValueStore::readSnapshot(const std::string& path, Cache& out, std::string& error, int& code) {
    // Read-only first, which also sees a log left by a killed process; where even that cannot set
    // up its shared memory (a read-only folder, a full disk) the file alone is read as immutable.
    std::string uri = "file:";
    for (const char c : path) {
        // In a URI these three characters start an escape, the query and the fragment. A path
        // "a?b" becomes "file:a%3Fb?immutable=1", as '?' is 0x3F.
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(c >> 4) & 0xF];
            uri += hex[c & 0xF];
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    // The table holds raw pointers into path and uri, so neither string may change from here on.
    const struct {
        const char* name;
        int flags;
    } attempts[] = {{path.c_str(), SQLITE_OPEN_READONLY},
                    {uri.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}};
    for (const auto& attempt : attempts) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(attempt.name, &db, attempt.flags | SQLITE_OPEN_NOMUTEX, nullptr);
        std::string text;
        bool ok = rc == SQLITE_OK && queryText(db, "PRAGMA quick_check", text, error);
        if (ok && text != "ok") {
            error = "integrity check failed: " + oneLine(text);
            code = SQLITE_CORRUPT;
            sqlite3_close_v2(db);
            return false;
        }
        // loadCache() clears its target first, so rows left by a failed first attempt do not mix
        // with the second.
        ok = ok && loadCache(db, out, error);
        if (!ok) {
            code = db ? sqlite3_errcode(db) & 0xff : rc & 0xff;
            // queryText() did not run when opening failed, so the message has to be fetched here.
            if (rc != SQLITE_OK) error = sqliteMessage(db, rc);
        }
        sqlite3_close_v2(db);
        if (ok) return true;
        if (isDamage(code)) return false;
    }
    return false;
}

// Called by open() with the mutex held. If even the in-memory database fails, db_ and the
// statements stay null and values live in the cache alone.
void KeyValueStore::openFresh(const std::string& reason) {
    // Last resort: the game still runs, but nothing survives the session; say so plainly.
    std::cerr << "KeyValueStore: cannot open " << path_ << " (" << reason
              << "); settings and progress will NOT be saved this session\n";
    std::string error;
    int code = SQLITE_OK;
    if (!tryOpen(":memory:", error, code)) {
        std::cerr << "KeyValueStore: no in-memory store either (" << error << ")\n";
    }
}

// --- reads -------------------------------------------------------------------------------

bool KeyValueStore::lookup(const std::string& key, Stored& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = cache_.find(key);
    if (it == cache_.end()) return false;
    out = it->second;
    return true;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    Stored v;
    if (!lookup(key, v)) return defaultValue;
    if (const int* i = std::get_if<int>(&v)) return *i;
    if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    // A plain cast of a value outside the int range would be undefined, so floating-point values
    // go through checkedInt().
    if (const float* f = std::get_if<float>(&v)) return checkedInt(*f, INT_MIN, INT_MAX, defaultValue);
    if (const double* d = std::get_if<double>(&v)) return checkedInt(*d, INT_MIN, INT_MAX, defaultValue);
    return defaultValue;
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    Stored v;
    if (!lookup(key, v) || std::holds_alternative<std::string>(v)) return defaultValue;
    // Compared as a double so that fractions count: 0.5 gives true, while a detour through int
    // would give false.
    return numberAs<double>(v, 0.0) != 0.0;
}

// A large int may round: 16777217 comes back as 16777216, since a float has 24 bits of precision.
float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue) {
    Stored v;
    return lookup(key, v) ? numberAs<float>(v, defaultValue) : defaultValue;
}

double KeyValueStore::getDoubleForKey(const std::string& key, double defaultValue) {
    Stored v;
    return lookup(key, v) ? numberAs<double>(v, defaultValue) : defaultValue;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    Stored v;
    if (!lookup(key, v)) return defaultValue;
    // v is a local copy, so its text can be moved out without touching the cache.
    std::string* s = std::get_if<std::string>(&v);
    return s ? std::move(*s) : defaultValue;
}

bool KeyValueStore::hasKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    return cache_.find(key) != cache_.end();
}

// --- writes ------------------------------------------------------------------------------

void KeyValueStore::setIntegerForKey(const std::string& key, int value) { write(key, value); }
// The parameter type picks the alternative of Stored, and with it the type code saved on disk;
// true is kept as a bool and not as the int 1.
void KeyValueStore::setBoolForKey(const std::string& key, bool value) { write(key, value); }
void KeyValueStore::setFloatForKey(const std::string& key, float value) { write(key, value); }
void KeyValueStore::setDoubleForKey(const std::string& key, double value) { write(key, value); }
void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) { write(key, value); }

void KeyValueStore::write(const std::string& key, const Stored& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The cache always takes the value so the session stays consistent even if the disk refuses it.
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        cache_.emplace(key, value);
    } else {
        it->second = value;
    }
    // No statement means no database, so the value lasts only as long as this object.
    if (!upsert_) return;

    // SQLITE_STATIC makes SQLite keep the pointer rather than a copy. That holds here because key
    // and value outlive the step, and the bindings are cleared before returning.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // The case numbers are positions in the Stored variant: int, bool, float, double, string.
    // Reordering the variant means changing these cases, while the TypeCode values must stay as
    // they are for existing files.
    switch (value.index()) {
        case 0:
            sqlite3_bind_int(upsert_, 2, kInt);
            sqlite3_bind_int(upsert_, 3, std::get<int>(value));
            break;
        case 1:
            sqlite3_bind_int(upsert_, 2, kBool);
            sqlite3_bind_int(upsert_, 3, std::get<bool>(value) ? 1 : 0);
            break;
        case 2:
            sqlite3_bind_int(upsert_, 2, kFloat);
            sqlite3_bind_double(upsert_, 3, std::get<float>(value));
            break;
        case 3:
            sqlite3_bind_int(upsert_, 2, kDouble);
            sqlite3_bind_double(upsert_, 3, std::get<double>(value));
            break;
        default: {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_int(upsert_, 2, kString);
            sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
    }
    const int rc = sqlite3_step(upsert_);
    // A statement that has been stepped must be reset before it can be bound again for the next
    // write.
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    reportWrite(rc, key);
}

// Removing an absent key is not an error: the DELETE matches no row and still ends with
// SQLITE_DONE.
void KeyValueStore::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    cache_.erase(key);
    if (!remove_) return;
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(remove_);
    sqlite3_reset(remove_);
    sqlite3_clear_bindings(remove_);
    reportWrite(rc, key);
}

// Shared by write() and deleteValueForKey(). The results fail, fail, done, fail print two
// messages, for the first and the last failure.
void KeyValueStore::reportWrite(int rc, const std::string& key) {
    // One message per run of failures, so a full disk does not flood the log every frame.
    if (rc == SQLITE_DONE) {
        writeFailing_ = false;
        return;
    }
    if (!writeFailing_) {
        std::cerr << "KeyValueStore: could not save \"" << key << "\" to " << path_ << ": "
                  << sqlite3_errmsg(db_) << "\n";
    }
    writeFailing_ = true;
}

}  // namespace eng
