#include "platform/store/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/log.h"

namespace gg {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / fileName;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock needs no write access: an existing file in a read-only folder is opened for reading.
    if (fd_ < 0) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK)
        throw FolderInUseError("the game is already running with the data folder '" + folder.string() +
                               "'; only one game at a time can use it");
    // A file system without locks (some network folders): the game runs, unguarded, and says so.
    Log::warning("cannot lock the data folder '" + folder.string() + "' (" + std::strerror(error) +
                 "); a second game on it would not be stopped");
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace gg
