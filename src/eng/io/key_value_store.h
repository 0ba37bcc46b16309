#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// The settings store: values by key in SQLite (WAL, synchronous=NORMAL), one autocommit upsert
// per write, reads from an in-memory cache. Numeric getters convert between int, float, double and
// bool (a double read as an int truncates toward zero, clamped to the int range; a number read as
// a bool is != 0); a string is never converted to a number, and a number read as a string gives
// the default. A file that SQLite reports as damaged or not a database, or that fails its integrity
// check, is moved aside to "<name>.corrupt-<timestamp>", with its -wal and -shm files, a message goes
// to stderr, and a fresh store is used. A file that is intact but cannot be written (a full disk, a
// read-only file system, an I/O error) is never moved: its values are read into a store in memory
// for the session, with one message that progress cannot be saved. If no file can be used at all
// the store lives in memory for the session (and says so).
class KeyValueStore {
  public:
    // The process-wide store; opened on first use in the data folder (see setDataFolder).
    static KeyValueStore* getInstance();
    static void destroyInstance();
    // Where getInstance() opens "quimbo.db" (the host sets it from --data-dir or XDG rules).
    static void setDataFolder(const std::string& dir);
    static const std::string& getDataFolder();
    // $XDG_DATA_HOME/quimbo, else ~/.local/share/quimbo (the host passes --data-dir to setDataFolder).
    // The store creates its folder when it opens.
    static std::string defaultDataFolder();

    explicit KeyValueStore(const std::string& filePath);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    const std::string& getFilePath() const { return path_; }
    // True when opening found a damaged file and moved it aside.
    bool wasRecovered() const { return recovered_; }
    // True when the file could be read but not written: its values are shown, writes last the session.
    bool isReadOnly() const { return readOnly_; }

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);

  private:
    using Stored = std::variant<int, bool, float, double, std::string>;
    using Cache = std::map<std::string, Stored, std::less<>>;
    void open();
    void openFresh(const std::string& reason);
    // `code` receives SQLite's primary result code of the failure.
    bool tryOpen(const std::string& target, std::string& error, int& code);
    static bool readSnapshot(const std::string& path, Cache& out, std::string& error, int& code);
    static bool loadCache(sqlite3* db, Cache& cache, std::string& error);
    void closeConnection();
    void write(const std::string& key, const Stored& value);
    void reportWrite(int rc, const std::string& key);
    bool lookup(const std::string& key, Stored& out);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::mutex mutex_;
    Cache cache_;
    bool recovered_ = false;
    bool readOnly_ = false;
    bool writeFailing_ = false;
};

}  // namespace eng
