/*
 * Opens the preference store so that the game can start even when the file is damaged, read-only
 * or on a full disk. A normal open is tried first; its fault decides the rest. Read-only and full
 * lead to a store in memory holding whatever could be read, while damage has the values salvaged,
 * the old files moved aside and a new store filled. Salvaging reads the file in place, then from a
 * copy in memory if that was incomplete, with all scans adding to one set of values. Other faults
 * go on to the caller.
 */
#include "platform/store/pref_opening.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/core/log.h"

namespace gg {

namespace fs = std::filesystem;

namespace {

using Values = PrefValues;

// Reads rows in key order until the first error; true when it reached the end.
bool scan(sqlite3* db, const char* sql, Values& values) {
    sqlite3_stmt* stmt = nullptr;
    // Fails when the table is missing or the file is not a database, among other causes; the
    // values gathered so far stay as they are.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (!key) continue;
        std::string name(key, static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        // The type is asked for before the value is read, because SQLite leaves it undefined after
        // a conversion.
        const int type = sqlite3_column_type(stmt, 1);
        const sqlite3_int64 number = sqlite3_column_int64(stmt, 1);
        // Only what a preference can hold is kept: an integer such as 3000000000, beyond the range
        // of int, is skipped, and so are reals, blobs and nulls.
        if (type == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            // try_emplace keeps the value already there, so a later scan fills gaps but never
            // overwrites.
            values.try_emplace(std::move(name), static_cast<int>(number));
        } else if (type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            values.try_emplace(std::move(name),
                               std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 1))));
        }
    }
    sqlite3_finalize(stmt);
    // Any other code means that the rows stopped early through an error.
    return rc == SQLITE_DONE;
}

// Both directions of the key order: a damaged page stops each scan, but not the other one.
bool scanBothWays(sqlite3* db, Values& values) {
    if (scan(db, "SELECT key, value FROM prefs ORDER BY key", values)) return true;
    // With keys a to z and damage at m, the first scan can yield a to l and this one z down to n.
    // The result stays false even if this scan reaches its end, since the first one did not.
    scan(db, "SELECT key, value FROM prefs ORDER BY key DESC", values);
    return false;
}

// The file as it is, with its log of recent commits, opened for reading only.
bool scanInPlace(const fs::path& file, Values& values) {
    sqlite3* db = nullptr;
    bool complete = false;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        complete = scanBothWays(db, values);
    // SQLite usually hands back a connection even when opening fails, so it is closed on both
    // paths.
    sqlite3_close_v2(db);
    return complete;
}

// A copy of the main file in memory: needs no write access and no lock files beside it.
bool scanCopy(const fs::path& file, Values& values) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // An SQLite file starts with a 100-byte header, so anything shorter holds no database. A file
    // that cannot be opened gives an empty string and ends here too.
    if (bytes.size() < 100) return false;
    // The copy has no log beside it: read it as a database with a rollback journal.
    if (bytes[18] == 2) bytes[18] = 1;
    // Byte 18 is the format version for writing and byte 19 the one for reading; both must be
    // lowered, as an image in memory cannot use a write-ahead log.
    if (bytes[19] == 2) bytes[19] = 1;
    // Taken from SQLite's own allocator because the connection releases the image with
    // sqlite3_free when it closes.
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (!image) return false;
    std::copy(bytes.begin(), bytes.end(), image);
    sqlite3* db = nullptr;
    bool complete = false;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_deserialize(db, "main", image, static_cast<sqlite3_int64>(bytes.size()),
                            static_cast<sqlite3_int64>(bytes.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) == SQLITE_OK) {
        complete = scanBothWays(db, values);
    } else {
        sqlite3_free(image);
    }
    sqlite3_close_v2(db);
    return complete;
}

std::string timeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A few keys by name, then how many more.
std::string someKeys(const Values& values) {
    std::string out;
    int shown = 0;
    for (const auto& [key, value] : values) {
        // Reached only when a ninth entry exists: ten keys give eight names and "and 2 more",
        // while exactly eight give no such ending.
        if (shown == 8) {
            out += ", and " + std::to_string(values.size() - 8) + " more";
            break;
        }
        out += (shown++ ? ", " : "") + key;
    }
    return out;
}

std::unique_ptr<PrefStore> withoutSaving(const fs::path& file, const PrefStoreError& cause, Values values) {
    const std::string why = cause.fault() == PrefFault::Full
                                ? "the disk holding the preference store '" + file.string() + "' is full"
                                : "the preference store '" + file.string() + "' is read-only";
    // The count must be taken here, before the values are moved into the store.
    Log::warning(why + ": the game plays on with the " + std::to_string(values.size()) +
                 " saved values it could read, but saves nothing this session (" + cause.what() + ")");
    return PrefStore::inMemory(file, std::move(values));
}

bool moveIfThere(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // A missing source counts as moved, because the log and the index are not always there.
    if (!fs::exists(from, ec)) return true;
    fs::rename(from, to, ec);
    return !ec;
}

}  // namespace

SalvagedPrefs salvagePrefs(const fs::path& file) {
    SalvagedPrefs out;
    // The file in place comes first because only this way sees commits still in the log; the copy
    // then adds just the keys that are missing.
    out.complete = scanInPlace(file, out.values);
    if (!out.complete) out.complete = scanCopy(file, out.values);
    return out;
}

std::unique_ptr<PrefStore> openPrefStoreForPlay(const fs::path& folder, PrefDurability durability) {
    const fs::path file = folder / PrefStore::fileName;
    try {
        return std::make_unique<PrefStore>(folder, durability);
    } catch (const PrefStoreError& e) {
        if (e.fault() == PrefFault::ReadOnly || e.fault() == PrefFault::Full)
            return withoutSaving(file, e, salvagePrefs(file).values);
        if (e.fault() != PrefFault::Damaged) throw;

        // Must come before the move: the scans look for the file, and the log beside it, under the
        // original name.
        SalvagedPrefs salvaged = salvagePrefs(file);
        fs::path aside = folder / (std::string(PrefStore::fileName) + ".damaged-" + timeStamp());
        // The stamp is exact to the second, so another store set aside in that second gets "-2",
        // then "-3".
        for (int n = 2; fs::exists(aside); ++n)
            aside = folder /
                    (std::string(PrefStore::fileName) + ".damaged-" + timeStamp() + "-" + std::to_string(n));
        // The log and the index move with it, so that the pair stays as SQLite left it.
        if (!moveIfThere(file, aside) ||
            !moveIfThere(fs::path(file.string() + "-wal"), aside.string() + "-wal") ||
            !moveIfThere(fs::path(file.string() + "-shm"), aside.string() + "-shm")) {
            // The old store could not be set aside, so no new one is made over it. The fault is
            // given as ReadOnly to pick that wording for the warning.
            return withoutSaving(file, PrefStoreError(e.what(), PrefFault::ReadOnly),
                                 std::move(salvaged.values));
        }
        std::unique_ptr<PrefStore> store;
        try {
            store = std::make_unique<PrefStore>(folder, durability);
            // The old file no longer has this name, so the values go into a newly opened store,
            // together in one commit.
            store->commit([&](PrefBatch& batch) {
                for (const auto& [key, value] : salvaged.values) {
                    if (const int* number = std::get_if<int>(&value))
                        batch.setInt(key, *number);
                    else
                        batch.setString(key, std::get<std::string>(value));
                }
            });
        } catch (const PrefStoreError& again) {
            // A second Damaged fault is passed on rather than salvaged again, which rules out an
            // endless round. The values are still whole here, as the commit only read them.
            if (again.fault() != PrefFault::ReadOnly && again.fault() != PrefFault::Full) throw;
            return withoutSaving(file, again, std::move(salvaged.values));
        }
        // Logged only after the commit succeeded, so the message does not announce a carry-over
        // that failed.
        Log::error("the preference store '" + file.string() + "' cannot be read (" + e.what() +
                   "); it is kept untouched as '" + aside.filename().string() + "'; " +
                   std::to_string(salvaged.values.size()) +
                   " saved values were carried over into a new store" +
                   (salvaged.values.empty() ? "" : " (" + someKeys(salvaged.values) + ")") +
                   (salvaged.complete ? "" : ", and whatever else it held is lost"));
        return store;
    }
}

}  // namespace gg
