/*
 * Reads, lists, replaces and deletes files through POSIX calls and std::filesystem, turning
 * failures into FileError. Each public function normalises its path, directly or through readAll
 * and replaceFile, before the system sees it. Whole-file reads share one template and both writers
 * share one routine, which fills a temporary file and renames it over the target. The existence
 * tests differ from the rest: they answer false on an error instead of throwing.
 */
#include "platform/store/file_system.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace gg::files {

namespace fs = std::filesystem;

namespace {

// The error number comes in by value, so errno is captured at the call, before building the
// message can change it.
[[noreturn]] void fail(std::string_view action, const fs::path& path, int error) {
    throw FileError("cannot " + std::string(action) + " '" + path.string() + "': " + std::strerror(error));
}

[[noreturn]] void fail(std::string_view action, const fs::path& path, const std::error_code& ec) {
    throw FileError("cannot " + std::string(action) + " '" + path.string() + "': " + ec.message());
}

// Closes the descriptor on every way out, errors included.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the result; a failed close can mean the data never reached the file.
    int close() {
        const int rc = ::close(fd_);
        // Cleared even when the close failed: the destructor must not close the number again,
        // since another open may have been given it by then.
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

template <typename Bytes>
Bytes readAll(const fs::path& path) {
    const fs::path file = normalise(path);
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) fail("read", file, errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) fail("read", file, errno);
    // Opening a folder for reading succeeds, so it is refused here with a clear reason.
    if (S_ISDIR(info.st_mode)) fail("read", file, EISDIR);
    Bytes out;
    out.reserve(static_cast<size_t>(info.st_size));
    // Read until the end rather than trusting the size: files under /proc report 0, others may grow.
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A signal arrived before any data was read; nothing is lost by asking again.
            if (errno == EINTR) continue;
            fail("read", file, errno);
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    return out;
}

void writeFully(int fd, const char* data, size_t size, const fs::path& file) {
    // One write may take only part of the data: if 4 of 10 bytes are accepted, the next round
    // starts 4 bytes further on with 6 left. With size 0 nothing is written and the file stays
    // empty.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("write", file, errno);
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
}

void replaceFile(const fs::path& path, const char* data, size_t size) {
    const fs::path file = normalise(path);
    // An empty path or "/" has no file name to replace.
    if (!file.has_filename()) fail("write", file, EISDIR);
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();

    // The temporary file sits in the same folder, so the rename never crosses file systems. A hidden
    // name with the process id and a counter keeps it clear of listings and of other writers.
    static std::atomic<unsigned> counter{0};
    fs::path temp;
    int raw = -1;
    // O_EXCL refuses a name that already exists, such as one left by a killed process with the
    // same id, and the next counter value is tried. Any other error ends the loop at once, and so
    // does a name still taken when attempt is 101.
    for (int attempt = 0; raw < 0; ++attempt) {
        temp = folder / ("." + file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                         std::to_string(counter++));
        raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (raw < 0 && (errno != EEXIST || attempt > 100)) fail("write", file, errno);
    }
    FileDescriptor fd(raw);
    try {
        writeFully(fd.get(), data, size, file);
        // Flush before the rename: otherwise a crash could leave the new name on an empty file.
        if (::fsync(fd.get()) != 0) fail("write", file, errno);
        // Closed before the rename, so that an error reported only at closing still leaves the old
        // file in place.
        if (fd.close() != 0) fail("write", file, errno);
        if (::rename(temp.c_str(), file.c_str()) != 0) fail("write", file, errno);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    // Makes the rename itself durable; the new content is already in place if this fails.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

fs::path normalise(const fs::path& path) {
    std::string text = path.string();
    // This applies to every path, so a file whose real name contains a backslash cannot be reached
    // through these helpers.
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    // Works on the text alone: "a/link/.." becomes "a" even when link is a symbolic link to
    // somewhere else. The root "/" has no relative part and so keeps its separator below.
    fs::path out = fs::path(text).lexically_normal();
    // "a/b/" normalises to "a/b/"; the folder is "a/b".
    if (!out.has_filename() && out.has_relative_path()) out = out.parent_path();
    return out;
}

bool exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(normalise(path), ec);
}

bool isFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(normalise(path), ec);
}

void createFolder(const fs::path& path) {
    const fs::path folder = normalise(path);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) fail("create folder", folder, ec);
    // create_directories tells only whether it made something, so what now stands at the path is
    // checked as well.
    if (!fs::is_directory(folder, ec)) fail("create folder", folder, ENOTDIR);
}

std::vector<fs::path> listFiles(const fs::path& folder, std::string_view pattern, bool recursive) {
    const fs::path root = normalise(folder);
    std::error_code ec;
    // ec is clear when the path exists but is a file, hence the substitute reason.
    if (!fs::is_directory(root, ec))
        fail("list", root, ec ? ec : std::make_error_code(std::errc::not_a_directory));
    const std::string glob(pattern);
    std::vector<fs::path> out;
    auto take = [&](const fs::directory_entry& entry) {
        std::error_code typeError;
        // An entry whose type cannot be read, for example one deleted meanwhile, is left out
        // without failing the listing. The pattern is matched against the name alone, not the
        // folders before it.
        if (entry.is_regular_file(typeError) &&
            ::fnmatch(glob.c_str(), entry.path().filename().c_str(), 0) == 0) {
            out.push_back(entry.path());
        }
    };
    if (recursive) {
        // Subfolders that may not be read are passed over. Any other error sets ec, which ends the
        // loop, and the check after it throws, so a partial list is not returned.
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
        for (; !ec && it != end; it.increment(ec)) take(*it);
    } else {
        fs::directory_iterator it(root, ec), end;
        for (; !ec && it != end; it.increment(ec)) take(*it);
    }
    if (ec) fail("list", root, ec);
    return out;
}

std::vector<unsigned char> readAllBytes(const fs::path& path) {
    return readAll<std::vector<unsigned char>>(path);
}

std::string readAllText(const fs::path& path) {
    return readAll<std::string>(path);
}

std::vector<unsigned char> readPart(const fs::path& path, std::uintmax_t offset, std::size_t count) {
    const fs::path file = normalise(path);
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) fail("read", file, errno);
    std::vector<unsigned char> out(count);
    size_t done = 0;
    while (done < count) {
        // Each round asks for the remainder at its own position. For 50 bytes from offset 100 of a
        // 120-byte file, the first read gives 20 and the next gives 0, so the error names byte
        // 120, before 150.
        const ssize_t n =
            ::pread(fd.get(), out.data() + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("read", file, errno);
        }
        if (n == 0) {
            throw FileError("cannot read '" + file.string() + "': it ends at byte " +
                            std::to_string(offset + done) + ", before " + std::to_string(offset + count));
        }
        done += static_cast<size_t>(n);
    }
    return out;
}

void writeAllBytes(const fs::path& path, std::span<const unsigned char> bytes) {
    replaceFile(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void writeAllText(const fs::path& path, std::string_view text) {
    replaceFile(path, text.data(), text.size());
}

void deleteFile(const fs::path& path) {
    const fs::path file = normalise(path);
    // unlink does not remove folders, so calling this on one ends in a FileError.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) fail("delete", file, errno);
}

}  // namespace gg::files
