// FolderLock: makes one process the owner of a data folder, through an advisory lock on the file
// ".lock" in it. The operating system releases the lock when the process ends, however it ends, so a
// killed game never leaves its folder locked.
#pragma once
#include <filesystem>
#include <stdexcept>

namespace gg {

// Another process owns the folder; the message names it.
class FolderInUseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FolderLock {
public:
    static constexpr const char* fileName = ".lock";

    // Takes the lock on `folder`/.lock, creating the file when missing. Throws FolderInUseError when
    // another process holds it. A folder where the lock file can be neither made nor opened (a
    // read-only folder without one) is not locked: nothing can be saved there anyway; nor is one on a
    // file system without locks (logged as a warning).
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace gg
