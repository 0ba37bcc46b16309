// The settings store against the floor it is built on: one raw SQLite upsert of one key with the
// store's own settings (WAL, synchronous=NORMAL, a prepared statement, one autocommit per write).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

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

void BM_RawSqliteUpsert(benchmark::State& state) {
    const std::string path = folder() + "/raw.db";
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    exec(db, "PRAGMA journal_mode=WAL");
    exec(db, "PRAGMA synchronous=NORMAL");
    exec(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v3(db,
                       "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    const std::string key = "goldCount";
    int value = 0;
    for (auto _ : state) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, 0);
        sqlite3_bind_int(upsert, 3, ++value);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    sqlite3_close_v2(db);
}
BENCHMARK(BM_RawSqliteUpsert);

void BM_StoreWrite(benchmark::State& state) {
    eng::KeyValueStore store(folder() + "/store.db");
    int value = 0;
    for (auto _ : state) store.setIntegerForKey("goldCount", ++value);
    if (store.getIntegerForKey("goldCount") != value) state.SkipWithError("write lost");
}
BENCHMARK(BM_StoreWrite);

void BM_StoreCachedRead(benchmark::State& state) {
    eng::KeyValueStore store(folder() + "/read.db");
    // A store of realistic size, so the lookup is not in a one-entry map.
    for (int i = 0; i < 300; ++i) store.setIntegerForKey("key_" + std::to_string(i), i);
    store.setIntegerForKey("goldCount", 5000);
    const std::string key = "goldCount";
    for (auto _ : state) benchmark::DoNotOptimize(store.getIntegerForKey(key, 0));
}
BENCHMARK(BM_StoreCachedRead);

}  // namespace
