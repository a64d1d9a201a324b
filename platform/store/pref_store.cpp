#include "platform/store/pref_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

namespace gg {

namespace {
// Long enough for another process's write (one short transaction) to finish; short enough that a
// stuck process shows up as an error rather than a frozen game.
constexpr int busyTimeoutMs = 5000;

void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}
}  // namespace

PrefStore::PrefStore(const std::filesystem::path& folder, PrefDurability durability) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        throw PrefStoreError("preference store: cannot create folder '" + folder.string() +
                             "': " + ec.message());
    }
    file_ = folder / fileName;
    // An empty file is a new database; anything else must prove to be an intact one before the first write.
    const bool existing =
        std::filesystem::is_regular_file(file_, ec) && std::filesystem::file_size(file_, ec) > 0;

    try {
        const int rc =
            sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (!db_) {
            throw PrefStoreError("preference store '" + file_.string() + "': cannot open: out of memory");
        }
        check(rc, "cannot open");
        sqlite3_busy_timeout(db_, busyTimeoutMs);
        if (existing) verifyExisting();
        // WAL: a commit appends to the log, so a process killed mid-write leaves the last commit intact.
        exec("PRAGMA journal_mode=WAL", "cannot switch to write-ahead logging");
        exec(durability == PrefDurability::Device ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
             "cannot set the synchronous level");
        // No declared type on value: SQLite keeps integers as integers and text as text, so the kind
        // survives.
        exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
             "cannot create the table");
        upsert_ = prepare(
            "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
            "excluded.value");
        remove_ = prepare("DELETE FROM prefs WHERE key = ?1");
        removeAll_ = prepare("DELETE FROM prefs");
        version_ = prepare("PRAGMA data_version");
        loadAll();
    } catch (...) {
        close();
        throw;
    }
}

PrefStore::~PrefStore() {
    close();
}

void PrefStore::close() {
    for (sqlite3_stmt** stmt : {&upsert_, &remove_, &removeAll_, &version_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefStore::check(int code, std::string_view what) const {
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return;
    throw PrefStoreError("preference store '" + file_.string() + "': " + std::string(what) + ": " +
                         (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)));
}

sqlite3_stmt* PrefStore::prepare(const char* sql) const {
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr),
          "cannot prepare a statement");
    return stmt;
}

void PrefStore::exec(const char* sql, std::string_view what) {
    check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), what);
}

void PrefStore::verifyExisting() {
    // Read-only, so a foreign or damaged file is refused before anything could be written into it.
    sqlite3_stmt* stmt = nullptr;
    constexpr std::string_view unusable = "not a usable preference database";
    check(sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr), unusable);
    // "ok", or up to a few lines naming the damage.
    std::string verdict;
    int rc = SQLITE_DONE;
    for (int line = 0; line < 4 && (rc = sqlite3_step(stmt)) == SQLITE_ROW; ++line) {
        verdict += (line ? "; " : "") + columnText(stmt, 0);
    }
    const bool failed = rc != SQLITE_ROW && rc != SQLITE_DONE;
    sqlite3_finalize(stmt);
    if (failed) verdict += (verdict.empty() ? "" : "; ") + std::string(sqlite3_errmsg(db_));
    if (verdict != "ok") {
        // One line, and short: a badly damaged file can list every page.
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        if (verdict.size() > 300) verdict = verdict.substr(0, 300) + "...";
        throw PrefStoreError("preference store '" + file_.string() + "': " + std::string(unusable) + ": " +
                             verdict);
    }
}

std::map<std::string, PrefStore::Value, std::less<>> PrefStore::readRows() {
    std::map<std::string, Value, std::less<>> rows;
    sqlite3_stmt* stmt = prepare("SELECT key, value FROM prefs");
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key = columnText(stmt, 0);
        const int type = sqlite3_column_type(stmt, 1);
        const sqlite3_int64 number = sqlite3_column_int64(stmt, 1);
        if (type == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            rows.emplace(std::move(key), static_cast<int>(number));
        } else if (type == SQLITE_TEXT) {
            rows.emplace(std::move(key), columnText(stmt, 1));
        } else {
            sqlite3_finalize(stmt);
            throw PrefStoreError("preference store '" + file_.string() + "': key '" + key +
                                 "' holds neither a 32-bit integer nor text");
        }
    }
    sqlite3_finalize(stmt);
    check(rc, "cannot read");
    return rows;
}

void PrefStore::loadAll() {
    // One read transaction, so the rows and the version they carry belong together.
    exec("BEGIN", "cannot read");
    try {
        auto rows = readRows();
        const int64_t version = dataVersion();
        exec("COMMIT", "cannot read");
        cache_ = std::move(rows);
        seenVersion_ = version;
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

int64_t PrefStore::dataVersion() {
    const int rc = sqlite3_step(version_);
    const int64_t version = rc == SQLITE_ROW ? sqlite3_column_int64(version_, 0) : 0;
    sqlite3_reset(version_);
    check(rc, "cannot read the data version");
    return version;
}

template <typename Body>
void PrefStore::write(std::string_view what, Body body) {
    // IMMEDIATE takes the write lock up front, waiting out another writer through the busy timeout,
    // so the later write wins instead of failing on a stale snapshot.
    exec("BEGIN IMMEDIATE", what);
    try {
        const int64_t version = dataVersion();
        std::optional<std::map<std::string, Value, std::less<>>> fresh;
        if (version != seenVersion_) fresh = readRows();
        body();
        exec("COMMIT", what);
        if (fresh) cache_ = std::move(*fresh);
        seenVersion_ = version;
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void PrefStore::step(sqlite3_stmt* stmt, std::string_view what) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    check(rc, what);
}

void PrefStore::setInt(std::string_view key, int value) {
    commit([&](PrefBatch& batch) { batch.setInt(key, value); });
}

void PrefStore::setString(std::string_view key, std::string_view value) {
    commit([&](PrefBatch& batch) { batch.setString(key, value); });
}

void PrefStore::deleteKey(std::string_view key) {
    commit([&](PrefBatch& batch) { batch.deleteKey(key); });
}

void PrefStore::deleteAll() {
    write("cannot delete all keys", [&] { step(removeAll_, "cannot delete all keys"); });
    cache_.clear();
}

void PrefBatch::setInt(std::string_view key, int value) {
    changes_.push_back({std::string(key), value});
}

void PrefBatch::setString(std::string_view key, std::string_view value) {
    changes_.push_back({std::string(key), std::string(value)});
}

void PrefBatch::deleteKey(std::string_view key) {
    changes_.push_back({std::string(key), std::monostate{}});
}

void PrefStore::commit(const std::function<void(PrefBatch&)>& fill) {
    PrefBatch batch;
    fill(batch);
    if (batch.empty()) return;
    // One change names its key in the error; several name them all, up to a few.
    std::string what = "cannot save ";
    for (size_t i = 0; i < batch.changes_.size() && i < 4; ++i) {
        what += (i ? ", '" : "'") + batch.changes_[i].key + "'";
    }
    if (batch.changes_.size() > 4) what += ", ...";
    if (batch.changes_.size() == 1 && std::holds_alternative<std::monostate>(batch.changes_[0].value)) {
        what = "cannot delete '" + batch.changes_[0].key + "'";
    }
    write(what, [&] {
        for (const PrefBatch::Change& change : batch.changes_) {
            if (std::holds_alternative<std::monostate>(change.value)) {
                bindText(remove_, 1, change.key);
                step(remove_, what);
                continue;
            }
            bindText(upsert_, 1, change.key);
            if (const int* number = std::get_if<int>(&change.value))
                sqlite3_bind_int(upsert_, 2, *number);
            else
                bindText(upsert_, 2, std::get<std::string>(change.value));
            step(upsert_, what);
        }
    });
    for (const PrefBatch::Change& change : batch.changes_) applyToCache(change);
}

void PrefStore::applyToCache(const PrefBatch::Change& change) {
    if (const int* number = std::get_if<int>(&change.value)) {
        cache_.insert_or_assign(change.key, *number);
    } else if (const std::string* text = std::get_if<std::string>(&change.value)) {
        cache_.insert_or_assign(change.key, *text);
    } else if (auto it = cache_.find(change.key); it != cache_.end()) {
        cache_.erase(it);
    }
}

void PrefStore::reload() {
    loadAll();
}

int PrefStore::getInt(std::string_view key, int fallback) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return fallback;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

std::string PrefStore::getString(std::string_view key, std::string_view fallback) const {
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    }
    return std::string(fallback);
}

bool PrefStore::hasKey(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

std::vector<std::string> PrefStore::keys() const {
    std::vector<std::string> out;
    out.reserve(cache_.size());
    for (const auto& [key, value] : cache_) out.push_back(key);
    return out;
}

std::string PrefStore::dumpJson() const {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : cache_) {
        if (const int* number = std::get_if<int>(&value))
            object[key] = *number;
        else
            object[key] = std::get<std::string>(value);
    }
    // Bytes that are not UTF-8 (a string stored from elsewhere) come out as U+FFFD rather than throwing.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace gg
