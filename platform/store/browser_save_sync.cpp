// In a browser the data folder lives in memory and is copied to the browser's storage (IndexedDB) by
// the page. SQLite's default file system is wrapped here so that every sync SQLite asks for (one per
// committed transaction) also asks the page for a copy, taken as soon as the running frame returns,
// when the transaction's files are whole; the copy is one IndexedDB transaction, so a tab closed
// part-way keeps the previous whole state.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <sqlite3.h>

#include <cstring>

namespace {

// clang-format off
EM_JS(void, gg_request_save_copy, (), {
    if (Module.ggSaveCopyQueued) return;
    Module.ggSaveCopyQueued = true;
    setTimeout(() => {
        Module.ggSaveCopyQueued = false;
        if (Module.ggFlushSaves) Module.ggFlushSaves();
    }, 0);
});
// clang-format on

struct SyncedFile {
    sqlite3_file self;
    sqlite3_file* real;  // the default file system's file, allocated right after this struct
};

sqlite3_vfs* base = nullptr;
sqlite3_vfs synced{};
sqlite3_io_methods methods{};

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<SyncedFile*>(f)->real;
}

int closeFile(sqlite3_file* f) {
    const int rc = real(f)->pMethods->xClose(real(f));
    gg_request_save_copy();  // a closed file may be a deleted journal
    return rc;
}
int read(sqlite3_file* f, void* to, int n, sqlite3_int64 at) {
    return real(f)->pMethods->xRead(real(f), to, n, at);
}
int write(sqlite3_file* f, const void* from, int n, sqlite3_int64 at) {
    return real(f)->pMethods->xWrite(real(f), from, n, at);
}
int truncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
int sync(sqlite3_file* f, int flags) {
    const int rc = real(f)->pMethods->xSync(real(f), flags);
    gg_request_save_copy();
    return rc;
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int lock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int unlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int checkReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int sectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int deviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
// The wrapper offers every method; a file of the default system that has fewer answers as SQLite
// expects of a file without them.
bool has(sqlite3_file* f, int version) {
    return real(f)->pMethods->iVersion >= version;
}
int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (!has(f, 2)) return SQLITE_IOERR_SHMMAP;
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    if (!has(f, 2)) return SQLITE_IOERR_SHMLOCK;
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void shmBarrier(sqlite3_file* f) {
    if (has(f, 2)) real(f)->pMethods->xShmBarrier(real(f));
}
int shmUnmap(sqlite3_file* f, int deleteFlag) {
    if (!has(f, 2)) return SQLITE_OK;
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    if (!has(f, 3)) {
        *out = nullptr;
        return SQLITE_OK;
    }
    return real(f)->pMethods->xFetch(real(f), at, n, out);
}
int unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    if (!has(f, 3)) return SQLITE_OK;
    return real(f)->pMethods->xUnfetch(real(f), at, p);
}

int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* w = reinterpret_cast<SyncedFile*>(f);
    w->real = reinterpret_cast<sqlite3_file*>(w + 1);
    std::memset(w->real, 0, static_cast<size_t>(base->szOsFile));
    const int rc = base->xOpen(base, name, w->real, flags, outFlags);
    // SQLite calls xClose only on a file whose methods are set, which the base sets on success.
    w->self.pMethods = w->real->pMethods ? &methods : nullptr;
    return rc;
}

int deleteFile(sqlite3_vfs*, const char* name, int syncDir) {
    const int rc = base->xDelete(base, name, syncDir);
    gg_request_save_copy();
    return rc;
}

// Installed before main: the store opens its database from the first frame on.
struct Install {
    Install() {
        sqlite3_initialize();
        base = sqlite3_vfs_find(nullptr);
        if (!base) return;
        synced = *base;
        synced.zName = "gg-browser-synced";
        synced.szOsFile = static_cast<int>(sizeof(SyncedFile)) + base->szOsFile;
        synced.xOpen = open;
        synced.xDelete = deleteFile;
        methods.iVersion = 3;
        methods.xClose = closeFile;
        methods.xRead = read;
        methods.xWrite = write;
        methods.xTruncate = truncate;
        methods.xSync = sync;
        methods.xFileSize = fileSize;
        methods.xLock = lock;
        methods.xUnlock = unlock;
        methods.xCheckReservedLock = checkReservedLock;
        methods.xFileControl = fileControl;
        methods.xSectorSize = sectorSize;
        methods.xDeviceCharacteristics = deviceCharacteristics;
        methods.xShmMap = shmMap;
        methods.xShmLock = shmLock;
        methods.xShmBarrier = shmBarrier;
        methods.xShmUnmap = shmUnmap;
        methods.xFetch = fetch;
        methods.xUnfetch = unfetch;
        sqlite3_vfs_register(&synced, 1);
    }
} install;

}  // namespace

#endif  // __EMSCRIPTEN__
