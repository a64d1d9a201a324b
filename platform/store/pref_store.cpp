/*
 * Serves preference reads from an in-memory map and sends each write through a SQLite transaction
 * first, so the map only changes once the file has accepted the change. Opening checks an existing
 * file, switches it to write-ahead logging, prepares the statements and fills the map. Single sets
 * and deletes are batches of one change and share one commit path, which also keeps aside a value
 * whose kind is about to change. A data version remembered between writes tells when another
 * connection has altered the file and the rows must be read again. With no database handle the
 * same code works on the map alone.
 */
#include "platform/store/pref_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "platform/core/log.h"

namespace gg {

namespace {
// Long enough for another process's write (one short transaction) to finish; short enough that a
// stuck process shows up as an error rather than a frozen game.
constexpr int busyTimeoutMs = 5000;

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive the call. The
// explicit length means it needs no terminating NUL either.
void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

const char* kindName(PrefKind kind) {
    return kind == PrefKind::Int ? "an integer" : kind == PrefKind::Text ? "text" : "nothing";
}

// The length is asked for after the text, so it counts the UTF-8 bytes just returned and keeps any
// embedded NUL. A null pointer, as SQL NULL gives, becomes an empty string.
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
    // Set before the open, because every later error message names this path.
    file_ = folder / fileName;
    // An empty file is a new database; anything else must prove to be an intact one before the first write.
    const bool existing =
        std::filesystem::is_regular_file(file_, ec) && std::filesystem::file_size(file_, ec) > 0;

    // The destructor does not run for an object whose constructor throws, so the handler below
    // must release the handle and whatever statements exist by then.
    try {
        const int rc =
            sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // SQLite hands back a handle even when opening fails, except when it cannot allocate one.
        // Ruling out null first lets check() take the detailed message from the handle.
        if (!db_) {
            throw PrefStoreError("preference store '" + file_.string() + "': cannot open: out of memory");
        }
        check(rc, "cannot open");
        sqlite3_busy_timeout(db_, busyTimeoutMs);
        // This has to precede the journal mode change, which writes to the file. The busy timeout
        // is already set, so the check waits for a lock held by another process.
        if (existing) verifyExisting();
        // WAL: a commit appends to the log, so a process killed mid-write leaves the last commit intact.
        exec("PRAGMA journal_mode=WAL", "cannot switch to write-ahead logging");
        // With a write-ahead log, FULL flushes the log at each commit. NORMAL leaves that to
        // checkpoints, so a power cut may drop the latest commits without damaging the database.
        exec(durability == PrefDurability::Device ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
             "cannot set the synchronous level");
        // No declared type on value: SQLite keeps integers as integers and text as text, so the kind
        // survives.
        exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
             "cannot create the table");
        // Preparing resolves table names, so these statements can only be made once the table
        // exists.
        upsert_ = prepare(
            "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
            "excluded.value");
        remove_ = prepare("DELETE FROM prefs WHERE key = ?1");
        removeAll_ = prepare("DELETE FROM prefs");
        version_ = prepare("PRAGMA data_version");
        // Comes last because it reads the data version through version_.
        loadAll();
    } catch (...) {
        close();
        throw;
    }
}

PrefStore::~PrefStore() {
    close();
}

// Works on a partly built store too: finalizing a null statement does nothing. Statements go
// before the connection, since sqlite3_close_v2 keeps a connection alive while any of its
// statements remain.
void PrefStore::close() {
    for (sqlite3_stmt** stmt : {&upsert_, &remove_, &removeAll_, &version_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// The text and the system error come from the connection's latest failure, so call this before
// another operation on the connection replaces them.
void PrefStore::check(int code, std::string_view what) const {
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return;
    throw PrefStoreError("preference store '" + file_.string() + "': " + std::string(what) + ": " +
                             (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)),
                         faultOf(code));
}

PrefFault PrefStore::faultOf(int code) const {
    // Extended result codes keep the primary code in the low byte: SQLITE_IOERR_WRITE is 778, and
    // 778 & 0xff is 10, SQLITE_IOERR.
    const int primary = code & 0xff;
    if (primary == SQLITE_FULL) return PrefFault::Full;
    if (primary == SQLITE_READONLY) return PrefFault::ReadOnly;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return PrefFault::Damaged;
    // An I/O error or a file that cannot be opened: the operating system's reason tells which.
    if (db_ && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN)) {
        switch (sqlite3_system_errno(db_)) {
            case ENOSPC:
            case EFBIG:
            case EDQUOT:
                return PrefFault::Full;
            case EROFS:
            case EACCES:
            case EPERM:
                return PrefFault::ReadOnly;
            default:
                break;
        }
    }
    return PrefFault::Other;
}

// The caller owns the returned statement and must finalize it; the four kept as members are
// released in close().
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
    // An intact file gives the row "ok" and then SQLITE_DONE. A badly damaged one stops the loop
    // after four rows with rc still SQLITE_ROW, which does not count as a failed check.
    int rc = SQLITE_DONE;
    for (int line = 0; line < 4 && (rc = sqlite3_step(stmt)) == SQLITE_ROW; ++line) {
        verdict += (line ? "; " : "") + columnText(stmt, 0);
    }
    const bool failed = rc != SQLITE_ROW && rc != SQLITE_DONE;
    // A check that could not run for want of room or write access says nothing about the file.
    const PrefFault fault = failed ? faultOf(rc) : PrefFault::Damaged;
    sqlite3_finalize(stmt);
    // Finalizing a failed statement reports that same failure again, so the connection's message
    // still describes it. Appending it also keeps an interrupted check from passing as "ok".
    if (failed) verdict += (verdict.empty() ? "" : "; ") + std::string(sqlite3_errmsg(db_));
    if (verdict != "ok") {
        // One line, and short: a badly damaged file can list every page.
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        if (verdict.size() > 300) verdict = verdict.substr(0, 300) + "...";
        throw PrefStoreError(
            "preference store '" + file_.string() + "': " + std::string(unusable) + ": " + verdict,
            fault == PrefFault::Full || fault == PrefFault::ReadOnly ? fault : PrefFault::Damaged);
    }
}

// Builds a separate map and leaves the cache alone, so callers can drop the result if their
// transaction fails.
std::map<std::string, PrefStore::Value, std::less<>> PrefStore::readRows() {
    std::map<std::string, Value, std::less<>> rows;
    sqlite3_stmt* stmt = prepare("SELECT key, value FROM prefs");
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key = columnText(stmt, 0);
        // The type is asked for before the value is read, because SQLite leaves the type undefined
        // after a conversion.
        const int type = sqlite3_column_type(stmt, 1);
        const sqlite3_int64 number = sqlite3_column_int64(stmt, 1);
        // The column is read as 64 bits so that an oversized number is noticed, not truncated:
        // 2147483648 fails the upper bound and ends in the error below.
        if (type == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            rows.emplace(std::move(key), static_cast<int>(number));
        } else if (type == SQLITE_TEXT) {
            rows.emplace(std::move(key), columnText(stmt, 1));
        } else {
            sqlite3_finalize(stmt);
            throw PrefStoreError("preference store '" + file_.string() + "': key '" + key +
                                     "' holds neither a 32-bit integer nor text",
                                 PrefFault::Damaged);
        }
    }
    // Finalized before the check, so the statement is released whether the loop ended normally or
    // on an error.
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
        // The cache and its version change together and only after the commit, so a failed reload
        // leaves the previous values readable.
        cache_ = std::move(rows);
        seenVersion_ = version;
    } catch (...) {
        // Calls SQLite directly because exec() would throw if the rollback failed, and that would
        // replace the error being passed on.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// SQLite changes this number when another connection commits, but not for commits made on this
// one. That is why write() need not read it again after its own commit.
int64_t PrefStore::dataVersion() {
    const int rc = sqlite3_step(version_);
    const int64_t version = rc == SQLITE_ROW ? sqlite3_column_int64(version_, 0) : 0;
    // Reset before the check, so the statement ends its read and can be stepped again even after a
    // failure.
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
        // Read before the body runs, so these rows lack the body's own changes. If the version
        // seen was 3 and is now 4, they replace the cache after the commit and the caller adds its
        // changes on top.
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
    // The result is saved first, then the statement is reset and its bindings dropped before
    // check() can throw, so a failed write leaves nothing behind for the next use.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    check(rc, what);
}

// The single-key writes go through commit(), so they get the same transaction, kind check and
// error wording as a batch.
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
    // The cache is cleared only if the transaction succeeded, since write() throws otherwise. The
    // clearing also discards rows that write() may have just read in.
    if (db_) write("cannot delete all keys", [&] { step(removeAll_, "cannot delete all keys"); });
    cache_.clear();
}

// Batches copy keys and texts, so the caller's views need only last for the call.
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
    // Runs before any transaction starts, so an exception thrown while filling leaves the store
    // untouched.
    fill(batch);
    if (batch.empty()) return;
    // One change names its key in the error; several name them all, up to a few.
    std::string what = "cannot save ";
    // Five changes a to e read "cannot save 'a', 'b', 'c', 'd', ...".
    for (size_t i = 0; i < batch.changes_.size() && i < 4; ++i) {
        what += (i ? ", '" : "'") + batch.changes_[i].key + "'";
    }
    if (batch.changes_.size() > 4) what += ", ...";
    if (batch.changes_.size() == 1 && std::holds_alternative<std::monostate>(batch.changes_[0].value)) {
        what = "cannot delete '" + batch.changes_[0].key + "'";
    }
    // A value about to be replaced by one of the other kind is kept aside first, in the same commit.
    std::vector<PrefBatch::Change> changes;
    std::vector<std::string> keptAside;
    std::map<std::string, PrefKind, std::less<>> kinds;  // as the batch leaves each key so far
    // asideKey() looks only at the cache, so names handed out earlier in this batch are remembered
    // here.
    std::set<std::string, std::less<>> asideTaken;
    for (PrefBatch::Change& change : batch.changes_) {
        auto known = kinds.find(change.key);
        const PrefKind before = known != kinds.end() ? known->second : kindOf(change.key);
        const PrefKind after = std::holds_alternative<int>(change.value)           ? PrefKind::Int
                               : std::holds_alternative<std::string>(change.value) ? PrefKind::Text
                                                                                   : PrefKind::None;
        // Only the first change to a key can displace a stored value; later ones replace values
        // from this batch that were never saved. If the key holds the text "abc" and the batch
        // sets 5, "abc" goes under the aside name and then 5 under the key. A delete keeps
        // nothing.
        if (known == kinds.end() && before != PrefKind::None && after != PrefKind::None && before != after) {
            std::string aside = asideKey(change.key);
            for (int n = 2; asideTaken.count(aside); ++n) aside = change.key + "_DAMAGED" + std::to_string(n);
            asideTaken.insert(aside);
            // The find cannot miss: the key is new to this batch and its kind is not None, so
            // kindOf() found it in the cache.
            const Value& original = cache_.find(change.key)->second;
            PrefBatch::Change keep{aside, {}};
            if (const int* number = std::get_if<int>(&original))
                keep.value = *number;
            else
                keep.value = std::get<std::string>(original);
            changes.push_back(std::move(keep));
            keptAside.push_back("preference store '" + file_.string() + "': '" + change.key + "' held " +
                                kindName(before) + " where " + kindName(after) +
                                " is saved now; the old value is kept under '" + aside + "'");
        }
        // Must precede the next line, which moves the key out of change.
        kinds[change.key] = after;
        changes.push_back(std::move(change));
    }
    if (db_) {
        write(what, [&] {
            // Order matters: a later change to the same key overwrites an earlier one, and the
            // aside copy is written ahead of its replacement.
            for (const PrefBatch::Change& change : changes) {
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
    }
    // Follows the commit, so a failed write never reaches the cache. For a store without a
    // database this is the whole write.
    for (const PrefBatch::Change& change : changes) applyToCache(change);
    // Logged last, so no line claims a value was kept when the commit failed.
    for (const std::string& line : keptAside) Log::error(line);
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
    if (db_) loadAll();
}

// Leaves db_ null, which is what makes commit(), deleteAll() and reload() skip the database. The
// default constructor is private, so std::make_unique could not call it.
std::unique_ptr<PrefStore> PrefStore::inMemory(std::filesystem::path file, PrefValues values) {
    std::unique_ptr<PrefStore> store(new PrefStore());
    store->file_ = std::move(file);
    store->cache_ = std::move(values);
    return store;
}

PrefKind PrefStore::kindOf(std::string_view key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return PrefKind::None;
    return std::holds_alternative<int>(it->second) ? PrefKind::Int : PrefKind::Text;
}

std::string PrefStore::asideKey(std::string_view key) const {
    std::string aside = std::string(key) + "_DAMAGED";
    // Counting starts at 2 because the plain suffix is the first: with "x_DAMAGED" and
    // "x_DAMAGED2" present the result is "x_DAMAGED3". Nothing is reserved by the call.
    for (int n = 2; hasKey(aside); ++n) aside = std::string(key) + "_DAMAGED" + std::to_string(n);
    return aside;
}

// An absent key gives the fallback silently; only a value of the other kind is reported.
int PrefStore::getInt(std::string_view key, int fallback) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return fallback;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    reportKind(key, PrefKind::Int);
    return fallback;
}

std::string PrefStore::getString(std::string_view key, std::string_view fallback) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::string(fallback);
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    reportKind(key, PrefKind::Text);
    return std::string(fallback);
}

void PrefStore::reportKind(std::string_view key, PrefKind wanted) const {
    // The insertion fails for a key already in the set, which limits the log to one line per key
    // for the life of the store, even if the value changes later.
    if (!kindReported_.insert(std::string(key)).second) return;
    Log::error("preference store '" + file_.string() + "': '" + std::string(key) + "' holds " +
               kindName(kindOf(key)) + " where " + kindName(wanted) +
               " is expected; it reads as the default and is kept");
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
    // Starting from an explicit object makes an empty store print as {} and not null.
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
