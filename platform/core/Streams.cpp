/*
 * Implements the byte streams: MemoryStream is a vector with a cursor, and FileStream wraps a
 * POSIX descriptor, turning each failed system call into an exception carrying the file's name and
 * the strerror text. A FileStream opens without blocking, refuses anything but a regular file,
 * clears the non-blocking flag, optionally takes an exclusive flock, and only then lets Create
 * empty the file.
 */
#include "platform/core/Streams.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/Errors.h"
#include "platform/core/QtText.h"

namespace platform {

std::string FileNameText(const std::string& fileName) {
    // The name is decoded the way Qt decodes file names, then narrowed to Windows-1252, where
    // missing characters become '?'.
    return FromQString(QFile::decodeName(QByteArray::fromStdString(fileName)));
}

bool FileExists(const std::string& fileName) {
    struct stat info {};
    // Only an existing regular file counts; an empty name, a folder or a pipe give false.
    return !fileName.empty() && ::stat(fileName.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::size_t MemoryStream::Read(void* buffer, std::size_t count) {
    // A position past the end, possible after Seek, reads nothing instead of underflowing.
    const std::size_t available = FPosition < FBytes.size() ? FBytes.size() - FPosition : 0;
    count = std::min(count, available);
    if (count > 0) std::memcpy(buffer, FBytes.data() + FPosition, count);
    FPosition += count;
    return count;
}

void MemoryStream::Write(const void* buffer, std::size_t count) {
    // Writing past the end grows the vector, zero-filling any gap left by a Seek beyond it.
    if (FPosition + count > FBytes.size()) FBytes.resize(FPosition + count);
    if (count > 0) std::memcpy(FBytes.data() + FPosition, buffer, count);
    FPosition += count;
}

void MemoryStream::Seek(std::int64_t position) {
    // Negative positions clamp to 0; positions past the end are kept.
    FPosition = static_cast<std::size_t>(std::max<std::int64_t>(0, position));
}

namespace {

std::string Reason(int error) { return std::strerror(error); }

int OpenFlags(FileMode mode) {
    switch (mode) {
        case FileMode::OpenRead:
            return O_RDONLY;
        case FileMode::OpenReadWrite:
            return O_RDWR;
        case FileMode::Create:
            return O_RDWR | O_CREAT;
    }
    // Reached only for a value outside the enum.
    return O_RDONLY;
}

}  // namespace

FileStream::FileStream(const std::string& fileName, FileMode mode, bool exclusive)
    : FFileName(fileName) {
    const bool create = mode == FileMode::Create;
    const std::string action = create ? "Cannot create file \"" : "Cannot open file \"";
    // Closes the descriptor before raising, so a failed constructor leaks nothing; Create failures
    // raise EFCreateError, the others EFOpenError.
    auto fail = [&](const std::string& reason) -> void {
        if (FFd >= 0) ::close(FFd);
        FFd = -1;
        const std::string message = action + FileNameText(fileName) + "\": " + reason;
        if (create) throw EFCreateError(message);
        throw EFOpenError(message);
    };
    // Not waiting, should the name be a pipe without a writer or a device that is not ready.
    FFd = ::open(fileName.c_str(), OpenFlags(mode) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (FFd < 0) fail(Reason(errno));
    struct stat info {};
    if (::fstat(FFd, &info) != 0) fail(Reason(errno));
    if (!S_ISREG(info.st_mode)) fail("it is not a regular file");
    ::fcntl(FFd, F_SETFL, ::fcntl(FFd, F_GETFL) & ~O_NONBLOCK);
    // The lock comes before emptying: a file held by another program must not lose its content.
    if (exclusive && ::flock(FFd, LOCK_EX | LOCK_NB) != 0)
        fail(errno == EWOULDBLOCK ? "the file is in use by another program" : Reason(errno));
    if (create && ::ftruncate(FFd, 0) != 0) fail(Reason(errno));
}

FileStream::~FileStream() {
    if (FFd >= 0) ::close(FFd);
}

void FileStream::Fail(const char* what) const {
    throw EInOutError(std::string(what) + " \"" + FileNameText(FFileName) + "\": " + Reason(errno));
}

std::size_t FileStream::Read(void* buffer, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(FFd, static_cast<char*>(buffer) + done, count - done);
        // Interrupted calls are retried; read giving 0 means end of file, the only case where
        // fewer bytes than asked come back.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Fail("Cannot read");
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void FileStream::Write(const void* buffer, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t put = ::write(FFd, static_cast<const char*>(buffer) + done, count - done);
        if (put < 0 && errno == EINTR) continue;
        // A write that moves no bytes would loop forever, so it is reported as EIO.
        if (put == 0) errno = EIO;
        if (put <= 0) Fail("Cannot write");
        done += static_cast<std::size_t>(put);
    }
}

void FileStream::Seek(std::int64_t position) {
    if (::lseek(FFd, position, SEEK_SET) < 0) Fail("Cannot seek in");
}

std::int64_t FileStream::Position() const {
    const off_t position = ::lseek(FFd, 0, SEEK_CUR);
    if (position < 0) Fail("Cannot seek in");
    return position;
}

std::int64_t FileStream::Size() const {
    struct stat info {};
    if (::fstat(FFd, &info) != 0) Fail("Cannot examine");
    return info.st_size;
}

void FileStream::Truncate() {
    // Cuts at the descriptor's current offset, which is where the last Write stopped.
    if (::ftruncate(FFd, Position()) != 0) Fail("Cannot truncate");
}

void FileStream::Flush() {
    // fsync pushes the written data to the device; its failure is reported as a failed write.
    if (::fsync(FFd) != 0) Fail("Cannot write");
}

}  // namespace platform
