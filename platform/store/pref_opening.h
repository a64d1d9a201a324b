// Opening the game's preference store so that the game always starts, and nothing saved is lost:
// - a store SQLite cannot read is moved aside untouched (prefs.db.damaged-<time>, with its -wal and
//   -shm files), every value that can still be read is carried over into a new store, and one error
//   line says where the old file is and what was carried over;
// - a folder that cannot be written (read-only, or a full disk) gives a store kept in memory only,
//   holding the values that can be read; one warning says so, and the files stay as they are.
#pragma once
#include <filesystem>
#include <memory>

#include "platform/store/pref_store.h"

namespace gg {

// Throws PrefStoreError only for a failure of another kind (the folder cannot be made, ...).
std::unique_ptr<PrefStore> openPrefStoreForPlay(const std::filesystem::path& folder,
                                                PrefDurability durability = PrefDurability::Process);

// The values of a preference file that can be read without writing anything, whatever its state:
// the rows on both sides of a damaged page. `complete` tells whether every row could be read.
struct SalvagedPrefs {
    PrefValues values;
    bool complete = false;
};
SalvagedPrefs salvagePrefs(const std::filesystem::path& file);

}  // namespace gg
