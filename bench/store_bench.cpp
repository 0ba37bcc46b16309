// The settings store against the floor it is built on, in the same run: one raw SQLite upsert of one
// key with the store's own settings (WAL, synchronous=NORMAL, a prepared statement, one autocommit
// per write). Budgets: a write within 1.25 times the floor; a cached read below 200 ns.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "eng/io/key_value_store.h"

namespace {

// One temporary folder for the whole run, removed when the program ends.
struct TempFolder {
    std::string path;
    TempFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quimbo-store-bench-XXXXXX";
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

const std::string& folder() {
    static TempFolder f;
    return f.path;
}

void exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "store_bench: %s: %s\n", sql, err ? err : "?");
        sqlite3_free(err);
        std::abort();
    }
}

// The floor: one raw upsert of one key with the store's own settings.
class RawUpsert {
  public:
    explicit RawUpsert(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        exec(db_, "PRAGMA journal_mode=WAL");
        exec(db_, "PRAGMA synchronous=NORMAL");
        exec(db_,
             "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
        sqlite3_prepare_v3(db_,
                           "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    }
    ~RawUpsert() {
        sqlite3_finalize(upsert_);
        sqlite3_close_v2(db_);
    }
    bool write(const std::string& key, int value) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, 0);
        sqlite3_bind_int(upsert_, 3, value);
        const bool done = sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
        return done;
    }
    const char* error() const { return sqlite3_errmsg(db_); }

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

double usSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

// Each iteration writes through the store (the iteration's time), then the raw upsert beside it.
// Budget: within 1.25 times the floor.
void BM_StoreWriteBesideRawUpsert(benchmark::State& state) {
    eng::KeyValueStore store(folder() + "/store.db");
    RawUpsert raw(folder() + "/raw.db");
    const std::string key = "goldCount";
    int value = 0;
    double storeUs = 0, rawUs = 0;
    for (auto _ : state) {
        ++value;
        auto t0 = std::chrono::steady_clock::now();
        store.setIntegerForKey(key, value);
        const double us = usSince(t0);
        t0 = std::chrono::steady_clock::now();
        if (!raw.write(key, value)) state.SkipWithError(raw.error());
        rawUs += usSince(t0);
        storeUs += us;
        state.SetIterationTime(us / 1e6);
    }
    if (store.getIntegerForKey(key) != value) state.SkipWithError("write lost");
    state.counters["floor_us"] = rawUs / static_cast<double>(state.iterations());
    state.counters["ratio"] = rawUs > 0 ? storeUs / rawUs : 0;
    state.counters["budget_ratio"] = 1.25;
}
BENCHMARK(BM_StoreWriteBesideRawUpsert)->UseManualTime();

// Budget: below 200 ns.
void BM_StoreCachedRead(benchmark::State& state) {
    eng::KeyValueStore store(folder() + "/read.db");
    // A store of realistic size, so the lookup is not in a one-entry map.
    for (int i = 0; i < 300; ++i) store.setIntegerForKey("key_" + std::to_string(i), i);
    store.setIntegerForKey("goldCount", 5000);
    const std::string key = "goldCount";
    for (auto _ : state) benchmark::DoNotOptimize(store.getIntegerForKey(key, 0));
    state.counters["budget_ns"] = 200;
}
BENCHMARK(BM_StoreCachedRead);

}  // namespace
