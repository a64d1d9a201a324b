// The preference store: 32-bit integers and strings under exact text keys, kept in one SQLite file
// (prefs.db). A set is committed when it returns, so a killed game never loses a saved value.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gg {

// Why a preference file could not be opened, read or written.
enum class PrefFault {
    Other,
    Damaged,   // not a preference database, or one SQLite cannot read whole
    ReadOnly,  // the file or its folder cannot be written
    Full,      // no room left: the disk is full, or a quota or file-size limit is reached
};

// A preference file that cannot be opened, read or written; the message names the file and the cause.
class PrefStoreError : public std::runtime_error {
public:
    explicit PrefStoreError(const std::string& message, PrefFault fault = PrefFault::Other)
        : std::runtime_error(message), fault_(fault) {}
    PrefFault fault() const { return fault_; }

private:
    PrefFault fault_;
};

// The kind of value a key holds; None for an absent key.
enum class PrefKind { None, Int, Text };

// Values by key, each an integer or a text.
using PrefValues = std::map<std::string, std::variant<int, std::string>, std::less<>>;

// How far a write has gone when set returns. Process: the change is in the operating system's hands,
// so it survives the game being killed (the default: a set costs microseconds, not a disk flush).
// Device: the change is flushed to the disk, so it survives a power loss too.
enum class PrefDurability { Process, Device };

// The changes of one PrefStore::commit, gathered in the order they are made; a later change to a key
// replaces an earlier one of the same batch.
class PrefBatch {
public:
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    bool empty() const { return changes_.empty(); }

private:
    friend class PrefStore;
    struct Change {
        std::string key;
        std::variant<std::monostate, int, std::string> value;  // monostate: delete the key
    };
    std::vector<Change> changes_;
};

class PrefStore {
public:
    static constexpr std::string_view fileName = "prefs.db";

    // Opens (or creates) `folder`/prefs.db, creating the folder with its missing parents. Throws
    // PrefStoreError for a file that is not a preference database or is damaged, and leaves it as it is.
    explicit PrefStore(const std::filesystem::path& folder,
                       PrefDurability durability = PrefDurability::Process);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A store that keeps `values` in memory only: it writes no file, and its commits always succeed.
    // For a folder that cannot be written (read-only, or a full disk); `file` is the file it stands for.
    static std::unique_ptr<PrefStore> inMemory(std::filesystem::path file, PrefValues values);

    // Reads come from memory. A key holding the other kind of value reads as the fallback; the first
    // such read of a key logs an error naming the key and both kinds.
    int getInt(std::string_view key, int fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    bool hasKey(std::string_view key) const;
    PrefKind kindOf(std::string_view key) const;
    // Where a damaged or wrong-kind value of `key` is kept: "<key>_DAMAGED", or the first of
    // "<key>_DAMAGED2", "<key>_DAMAGED3", ... that is free.
    std::string asideKey(std::string_view key) const;
    // False for a store kept in memory only.
    bool saving() const { return db_ != nullptr; }
    std::vector<std::string> keys() const;  // sorted by bytes
    // One line of JSON: keys sorted, integers as numbers, strings as strings.
    std::string dumpJson() const;

    // Each write is one transaction, committed before it returns; a failed write throws PrefStoreError
    // and changes nothing. Before writing, changes made by other connections to the file are read in.
    // A write never silently replaces a value of the other kind: the original is kept under
    // asideKey(key) in the same transaction, and an error names the key and both kinds.
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();
    // Several changes as one transaction: `fill` gathers them, then all of them are committed or none
    // is. A failed commit throws PrefStoreError and leaves both the file and the values read unchanged.
    void commit(const std::function<void(PrefBatch&)>& fill);

    // Reads the whole file again (to see what another process wrote since the last write).
    void reload();

    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<int, std::string>;

    PrefStore() = default;
    void check(int code, std::string_view what) const;
    PrefFault faultOf(int code) const;
    sqlite3_stmt* prepare(const char* sql) const;
    void exec(const char* sql, std::string_view what);
    void close();
    void verifyExisting();
    std::map<std::string, Value, std::less<>> readRows();
    void loadAll();
    // Runs `body` inside a write transaction; reads other connections' changes first. The cache takes
    // those changes only once the transaction has committed; the caller then applies its own.
    template <typename Body>
    void write(std::string_view what, Body body);
    // One step of a statement whose values are bound; resets it whatever happens.
    void step(sqlite3_stmt* stmt, std::string_view what);
    void applyToCache(const PrefBatch::Change& change);
    int64_t dataVersion();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    sqlite3_stmt* version_ = nullptr;
    int64_t seenVersion_ = 0;
    std::map<std::string, Value, std::less<>> cache_;
    void reportKind(std::string_view key, PrefKind wanted) const;
    mutable std::set<std::string, std::less<>> kindReported_;  // keys whose wrong-kind read was logged
};

}  // namespace gg
