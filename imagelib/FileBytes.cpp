/*
 * Reads a whole regular file into memory for the file entry points and returns nothing on any
 * failure. FileHandle closes the descriptor on every return path. ReadAll fills a buffer sized
 * from fstat.
 */
#include "imagelib/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace imagelib {

namespace {

class FileHandle {
  public:
    // O_CLOEXEC keeps the descriptor from passing to programs the process starts.
    explicit FileHandle(const char* name) : FFd(open(name, O_RDONLY | O_CLOEXEC)) {}
    ~FileHandle() {
        if (FFd >= 0) close(FFd);
    }
    // Copying is deleted so each descriptor is closed exactly once.
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int Fd() const { return FFd; }

  private:
    int FFd;
};

bool ReadAll(int fd, std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
        // A read interrupted by a signal is retried. End of file before the buffer is full means
        // the file shrank, and the read fails.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const char* fileName) {
    // strnlen stops at kMaxFileName + 1, so an over-long name is rejected without scanning it all.
    if (fileName == nullptr || strnlen(fileName, kMaxFileName + 1) > kMaxFileName) return {};
    const FileHandle file(fileName);
    struct stat status {};
    // Only regular files are read, since their st_size is their length.
    if (file.Fd() < 0 || fstat(file.Fd(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
    // The stream decoders take a 32-bit size.
    if (status.st_size > std::numeric_limits<std::int32_t>::max()) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
    if (!ReadAll(file.Fd(), bytes)) return {};
    return bytes;
}

}  // namespace imagelib
