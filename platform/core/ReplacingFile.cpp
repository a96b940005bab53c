#include "platform/core/ReplacingFile.h"

#include <fcntl.h>
#include <libgen.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/core/Errors.h"

namespace platform {
namespace {

std::string Reason(int error) { return std::strerror(error); }

[[noreturn]] void FailCreate(const std::string& fileName, const std::string& reason) {
    throw EFCreateError("Cannot create file \"" + FileNameText(fileName) + "\": " + reason);
}

[[noreturn]] void FailWrite(const std::string& fileName, int error) {
    throw EInOutError("Cannot write \"" + FileNameText(fileName) + "\": " + Reason(error));
}

// A link is saved through to the file it names, so that the link stays.
std::string ResolvedTarget(const std::string& fileName) {
    char* resolved = ::realpath(fileName.c_str(), nullptr);
    if (!resolved) return fileName;
    std::string result(resolved);
    ::free(resolved);
    return result;
}

// The file that is there, opened for writing and held; null when there is none.
std::unique_ptr<FileStream> OpenExisting(const std::string& fileName, const std::string& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) {
        if (errno == ENOENT) return nullptr;
        FailCreate(fileName, Reason(errno));
    }
    if (!S_ISREG(info.st_mode)) FailCreate(fileName, "it is not a regular file");
    // Without waiting, should a pipe have taken the name meanwhile.
    const int fd = ::open(target.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) FailCreate(fileName, Reason(errno));
    auto file = std::make_unique<FileStream>(fd, fileName);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        FailCreate(fileName, "it is not a regular file");
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        FailCreate(fileName,
                   errno == EWOULDBLOCK ? "the file is in use by another program" : Reason(errno));
    return file;
}

// The new file beside the target, removed again unless it takes the target's place.
class Beside {
  public:
    explicit Beside(const std::string& target) : FName(target + ".XXXXXX") {}
    ~Beside() {
        if (!FName.empty() && FMade) ::unlink(FName.c_str());
    }
    Beside(const Beside&) = delete;
    Beside& operator=(const Beside&) = delete;

    // Makes it, held, with the owner, group and permissions of the file it is to replace (or
    // those of a new file); the system's error when the folder or the owner refuse.
    int Make(const struct stat* old, const std::string& fileName) {
        const int fd = ::mkostemp(FName.data(), O_CLOEXEC);
        if (fd < 0) return errno;
        FMade = true;
        FStream = std::make_unique<FileStream>(fd, fileName);
        mode_t mode = 0;
        if (old) {
            if (::fchown(fd, old->st_uid, old->st_gid) != 0) return errno;
            mode = old->st_mode & 01777;  // never set-user or set-group
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        if (::fchmod(fd, mode) != 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) return errno;
        return 0;
    }
    // Room for the whole content, reserved before a byte is written: 0, or the system's error.
    int Reserve(std::int64_t size) {
        if (size <= 0) return 0;
        const int error = ::posix_fallocate(FStream->Descriptor(), 0, size);
        // A file system that reserves nothing in advance leaves it to the writing.
        return error == EOPNOTSUPP || error == EINVAL ? 0 : error;
    }
    FileStream& Stream() { return *FStream; }
    // Moves it into the target's place; the stream on it stays open.
    std::unique_ptr<FileStream> Commit(const std::string& target, const std::string& fileName) {
        if (::rename(FName.c_str(), target.c_str()) != 0) FailCreate(fileName, Reason(errno));
        FMade = false;
        std::string folder = target;
        const int fd = ::open(::dirname(folder.data()), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
        return std::move(FStream);
    }
    void Discard() {
        FStream.reset();
        if (FMade) ::unlink(FName.c_str());
        FMade = false;
    }

  private:
    std::string FName;
    bool FMade = false;
    std::unique_ptr<FileStream> FStream;
};

bool NoRoom(int error) { return error == ENOSPC || error == EDQUOT; }

void WriteWhole(FileStream& file, const ContentWriter& write) {
    file.Seek(0);
    write(file);
    file.Truncate();
    file.Flush();
}

// Puts the old content back after a failed write in place; false when that fails too.
bool PutBack(FileStream& file, const std::vector<char>& previous) {
    try {
        WriteWhole(file, [&](Stream& out) { out.Write(previous.data(), previous.size()); });
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Writes into the file itself, so that the file is always the old content or the new, never a
// mix: room for the new length is reserved before the first byte is overwritten (nothing
// changes when there is none), and should the writing still fail, the old content, read
// first, goes back in.
void WriteInPlace(FileStream& file, const std::string& fileName, std::int64_t oldSize,
                  std::int64_t size, const ContentWriter& write) {
    std::vector<char> previous(static_cast<std::size_t>(oldSize));
    file.Seek(0);
    if (file.Read(previous.data(), previous.size()) != previous.size()) FailWrite(fileName, EIO);
    if (size > oldSize) {
        const int error = ::posix_fallocate(file.Descriptor(), 0, size);
        // A file system that reserves nothing in advance leaves it to the writing.
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL) FailWrite(fileName, error);
    }
    try {
        WriteWhole(file, write);
    } catch (const std::exception& error) {
        const bool restored = PutBack(file, previous);
        throw EInOutError(std::string(error.what()) +
                          (restored ? "; the file keeps its previous content"
                                    : "; its previous content could not be put back"));
    }
}

}  // namespace

void SaveFile(const std::string& fileName, std::int64_t size, const ContentWriter& write,
              std::unique_ptr<FileStream>& held) {
    const std::string target = ResolvedTarget(fileName);
    // The file as it is: the caller's, or opened here and held for the time of the save.
    std::unique_ptr<FileStream> own = held ? nullptr : OpenExisting(fileName, target);
    FileStream* file = held ? held.get() : own.get();
    struct stat old {};
    if (file && ::fstat(file->Descriptor(), &old) != 0) FailCreate(fileName, Reason(errno));

    // A file of more than one name is written in place, so that every name sees the new list.
    if (!file || old.st_nlink <= 1) {
        Beside beside(target);
        const int refused = beside.Make(file ? &old : nullptr, fileName);
        const int room = refused == 0 ? beside.Reserve(size) : 0;
        if (refused == 0 && room == 0) {
            WriteWhole(beside.Stream(), write);
            held = beside.Commit(target, fileName);
            return;
        }
        beside.Discard();
        const int error = refused != 0 ? refused : room;
        const bool full = NoRoom(error);
        // On a full disk in place only what fits where the old content was: a write in place
        // that ran out of room would damage the file.
        if (full && !(file && size <= old.st_size)) FailWrite(fileName, error);
        if (room != 0 && !full) FailWrite(fileName, room);
        if (!file) FailCreate(fileName, Reason(refused));
        // Left: the folder refuses a new file, or the new one could not keep the old one's owner.
    }
    WriteInPlace(*file, fileName, old.st_size, size, write);
    if (own) held = std::move(own);
}

}  // namespace platform
