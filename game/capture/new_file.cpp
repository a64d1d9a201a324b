/*
 * Gives a file its final name only after all its bytes are written and the descriptor has closed
 * without error. Once the temporary is open, each failure goes through one lambda, which removes
 * it before throwing.
 */
#include "game/capture/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "game/capture/capture_error.h"

namespace gg {

void WriteNewFile(const std::string& path, std::span<const unsigned char> bytes) {
    const std::string partial = path + ".partial";
    const auto fail = [&](const std::string& why) {
        ::unlink(partial.c_str());
        throw CaptureError("'" + path + "': " + why);
    };
    // Spares the write when the name is already taken; the link below still decides, since the
    // name can be taken in between.
    if (::access(path.c_str(), F_OK) == 0)
        throw CaptureError("'" + path + "': a file of that name exists and is kept");
    // O_TRUNC empties a temporary left over from an interrupted run.
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw CaptureError("'" + path + "': cannot be written: " + std::strerror(errno));
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than offered: if 4 of 10 are taken, the next round offers 6
        // from offset 4.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Saved before close, which may overwrite errno; a return of 0 sets no errno, so it is
            // reported as a full disk.
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            fail(std::string("cannot be written whole: ") + std::strerror(error));
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) fail(std::string("cannot be written whole: ") + std::strerror(errno));
    if (::link(partial.c_str(), path.c_str()) != 0)
        fail(errno == EEXIST ? "a file of that name exists and is kept"
                             : std::string("cannot be made: ") + std::strerror(errno));
    ::unlink(partial.c_str());
}

}  // namespace gg
