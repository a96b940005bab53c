// Saving a file whole on real files: replaced beside where it can be, written into itself where
// it must be (a folder that refuses new files, a second name, an owner that cannot be kept, a
// full disk), never a half file, never another program's file, never a pipe.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/core/Errors.h"
#include "platform/core/ReplacingFile.h"
#include "tests/FileSizeLimit.h"

using namespace platform;

namespace {

// The user and group id that a child process drops to, and that some tests give a file as its
// owner, when the tests run as root.
constexpr uid_t kNobody = 65534;

// Each test gets its own temporary folder from QTemporaryDir, and that folder is removed when the
// fixture is destroyed.
class Saving : public ::testing::Test {
  protected:
    QTemporaryDir FDir;

    void SetUp() override {
        // Reachable by the ordinary user some tests run as.
        ::chmod(FDir.path().toLocal8Bit().constData(), 0755);
    }
    std::string Path(const char* name) const { return FDir.filePath(name).toStdString(); }
    // The stream is a temporary, so it is flushed and closed before Put returns; an existing file
    // is emptied first.
    static void Put(const std::string& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The stat result is not checked, so a missing path yields an all-zero struct, and its inode
    // and mode then compare as zero.
    static struct stat Info(const std::string& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info;
    }
    // Lists plain and hidden files but no folders, so a temporary file left beside the list would
    // be caught.
    static QStringList Entries(const std::string& folder) {
        return QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden);
    }
    // The size passed in always equals the text length, and the writer writes the whole text at
    // once. The held stream goes through to SaveFile, which may take it over or leave it as it
    // was.
    static void Save(const std::string& name, const std::string& text,
                     std::unique_ptr<FileStream>& held) {
        SaveFile(
            name, static_cast<std::int64_t>(text.size()),
            [&](Stream& out) { out.Write(text.data(), text.size()); }, held);
    }
    // Saves without holding the file; what was raised, or "".
    static std::string Saved(const std::string& name, const std::string& text) {
        try {
            std::unique_ptr<FileStream> held;
            Save(name, text, held);
            return {};
        } catch (const Exception& error) {
            return error.what();
        }
    }
    // Runs the save as an ordinary user: as nobody, in a child, when the tests run as root.
    static std::string SavedAsUser(const std::string& name, const std::string& text) {
        // Run by an ordinary user, the save runs right here, with no child process.
        if (::geteuid() != 0) return Saved(name, text);
        int pipe[2];
        if (::pipe(pipe) != 0) return "no pipe";
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipe[0]);
            // Groups are dropped before the user id; once the child is nobody, it could no longer
            // change its group. _exit keeps the child from running the test framework's exit
            // handlers.
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(1);
            const std::string result = Saved(name, text);
            // A save that succeeds writes nothing, so the parent reads an empty string.
            if (::write(pipe[1], result.data(), result.size()) < 0) ::_exit(1);
            ::_exit(0);
        }
        ::close(pipe[1]);
        std::string result;
        char bytes[256];
        // The parent closed its own write end, so read reaches end of file once the child exits,
        // instead of blocking forever.
        for (ssize_t got; (got = ::read(pipe[0], bytes, sizeof bytes)) > 0;)
            result.append(bytes, static_cast<std::size_t>(got));
        ::close(pipe[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that failed to drop its rights, or died, gives a message distinct from the empty
        // success result.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "the child failed";
    }
};

TEST_F(Saving, ANewListTakesTheOldOnesPlaceHeldAndWithItsPermissions) {
    const std::string list = Path("list");
    Put(list, "old content");
    ::chmod(list.c_str(), 0640);
    const ino_t old = Info(list).st_ino;
    std::unique_ptr<FileStream> held;
    Save(list, "new", held);
    EXPECT_EQ(Get(list), "new");
    // A different inode shows that the list was replaced by a new file, not written into the old
    // one.
    EXPECT_NE(Info(list).st_ino, old);
    EXPECT_EQ(Info(list).st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(FDir.path().toStdString()), QStringList{"list"});
    ASSERT_TRUE(held);
    EXPECT_EQ(held->FileName(), list);
    // The held stream now refers to the new file and keeps it locked until it is released.
    EXPECT_THROW(FileStream(list, FileMode::OpenReadWrite, true), EFOpenError);
    held.reset();
    EXPECT_NO_THROW(FileStream(list, FileMode::OpenReadWrite, true));

    // A name with no file behind it is simply created.
    EXPECT_EQ(Saved(Path("new"), "fresh"), "");
    EXPECT_EQ(Get(Path("new")), "fresh");
}

TEST_F(Saving, TheCallersOwnHeldFileIsSavedButAnotherProgramsIsRefused) {
    const std::string list = Path("list");
    Put(list, "kept");
    {
        FileStream other(list, FileMode::OpenRead, true);
        // A file locked by a stream the caller did not pass in counts as in use by another
        // program, and it is left untouched.
        EXPECT_EQ(Saved(list, "mine"),
                  "Cannot create file \"" + list + "\": the file is in use by another program");
        EXPECT_EQ(Get(list), "kept");
    }
    auto held = std::make_unique<FileStream>(list, FileMode::OpenReadWrite, true);
    // Passing the caller's own locking stream lets the save go ahead, and afterwards the lock is
    // still held on the new file.
    Save(list, "mine", held);
    EXPECT_EQ(Get(list), "mine");
    EXPECT_THROW(FileStream(list, FileMode::OpenRead, true), EFOpenError);
}

TEST_F(Saving, AWriteThatFailsPartWayLeavesTheOldFileTheHeldStreamAndNoLeftovers) {
    const std::string list = Path("list");
    Put(list, std::string(100, 'x'));
    auto held = std::make_unique<FileStream>(list, FileMode::OpenReadWrite, true);
    const FileStream* before = held.get();
    try {
        // The 100-byte old file fits under the 200-byte limit, but the 300-byte new list cannot be
        // written in full.
        tests::FileSizeLimit limit(200);
        Save(list, std::string(300, 'y'), held);
        FAIL();
    } catch (const EInOutError& error) {
        // The message names the list, never the new file beside it.
        EXPECT_EQ(std::string(error.what()), "Cannot write \"" + list + "\": File too large");
    }
    // The caller's stream object is neither replaced nor released by the failed save.
    EXPECT_EQ(held.get(), before);
    EXPECT_EQ(Get(list), std::string(100, 'x'));
    EXPECT_EQ(Entries(FDir.path().toStdString()), QStringList{"list"});
}

TEST_F(Saving, LinksKeepTheirNamesAndSeeTheNewContent) {
    Put(Path("real"), "old");
    ASSERT_EQ(::symlink(Path("real").c_str(), Path("symbolic").c_str()), 0);
    EXPECT_EQ(Saved(Path("symbolic"), "new"), "");
    // The link keeps its name and is still a link; the new content lands in the file it points to.
    EXPECT_TRUE(QFileInfo(FDir.filePath("symbolic")).isSymLink());
    EXPECT_EQ(Get(Path("real")), "new");

    // A second name of the same file: written in place, so that both names see the new list.
    ASSERT_EQ(::link(Path("real").c_str(), Path("second").c_str()), 0);
    const ino_t file = Info(Path("real")).st_ino;
    EXPECT_EQ(Saved(Path("real"), "newer and longer"), "");
    EXPECT_EQ(Get(Path("second")), "newer and longer");
    // With two names the same inode is kept, because the content was written in place.
    EXPECT_EQ(Info(Path("real")).st_ino, file);
    // A shorter save in place must cut the file, or the tail of "newer and longer" would remain.
    EXPECT_EQ(Saved(Path("second"), "cut"), "");
    EXPECT_EQ(Get(Path("real")), "cut");
}

TEST_F(Saving, AWriteInPlaceThatFailsAtAnyByteLeavesTheOldContentAndSaysSo) {
    const std::string list = Path("list");
    const std::string old(100, 'x');
    Put(list, old);
    // The second name forces the save to be written in place, where the old bytes are at stake.
    ASSERT_EQ(::link(list.c_str(), Path("second").c_str()), 0);  // saved in place
    // The failure points cover nothing written, partway, exactly the old length of 100, and beyond
    // it up to the full 200 announced.
    for (const std::size_t written : {0, 1, 50, 99, 100, 150, 199, 200}) {
        std::unique_ptr<FileStream> held;
        try {
            SaveFile(
                list, 200,
                [&](Stream& out) {
                    out.Write(std::string(written, 'y').data(), written);
                    throw EInOutError("Cannot write \"" + list + "\": injected");
                },
                held);
            ADD_FAILURE() << written;
        } catch (const EInOutError& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot write \"" + list +
                                                     "\": injected; the file keeps its previous "
                                                     "content")
                << written;
        }
        EXPECT_EQ(Get(list), old) << written;
        EXPECT_EQ(Get(Path("second")), old) << written;
    }
    // A longer list than the file may grow to is refused before a byte of it is written.
    {
        // The 150-byte limit is below the 200 bytes announced, so the save is refused up front and
        // the old content is never touched.
        tests::FileSizeLimit limit(150);
        EXPECT_EQ(Saved(list, std::string(200, 'z')),
                  "Cannot write \"" + list + "\": File too large");
    }
    EXPECT_EQ(Get(list), old);
}

TEST_F(Saving, AnythingButARegularFileIsRefusedAtOnceAndLeftAsItIs) {
    const std::string pipe = Path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // A FIFO, a folder and a device are each refused with the same message, and the FIFO is still
    // a FIFO afterwards.
    for (const std::string& name : {pipe, FDir.path().toStdString(), std::string("/dev/null")})
        EXPECT_EQ(Saved(name, "list"),
                  "Cannot create file \"" + name + "\": it is not a regular file");
    EXPECT_TRUE(S_ISFIFO(Info(pipe).st_mode));
    EXPECT_TRUE(Entries(FDir.path().toStdString()).isEmpty());
}

TEST_F(Saving, TheReplacementKeepsOwnerAndGroupButNoSetUserOrSetGroupBit) {
    const std::string list = Path("list");
    Put(list, "old");
    if (::geteuid() == 0) {
        // Only root can give the file another owner; as an ordinary user, the test checks that the
        // user's own ids are kept.
        ASSERT_EQ(::chown(list.c_str(), 1234, 5678), 0);
    }
    ASSERT_EQ(::chmod(list.c_str(), 06754), 0);
    const struct stat before = Info(list);
    EXPECT_EQ(Saved(list, "new"), "");
    const struct stat after = Info(list);
    EXPECT_EQ(Get(list), "new");
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    // 06754 loses its set-user and set-group bits, leaving 0754.
    EXPECT_EQ(after.st_mode & 07777, 0754u);
}

TEST_F(Saving, WhereTheFolderRefusesANewFileTheListIsWrittenIntoItself) {
    const std::string folder = Path("locked");
    const std::string list = folder + "/list";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    Put(list, "the old content, longer");
    if (::geteuid() == 0) {
        // As root the file is handed to nobody, so that the child running as nobody may write it.
        ASSERT_EQ(::chown(list.c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chmod(list.c_str(), 0644), 0);
    // The folder is made read-only, so no file can be created beside the list.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    const ino_t file = Info(list).st_ino;
    EXPECT_EQ(SavedAsUser(list, "new"), "");
    EXPECT_EQ(Get(list), "new");
    // The same inode with the shorter content shows the list was written into itself and cut to
    // length.
    EXPECT_EQ(Info(list).st_ino, file);
    EXPECT_EQ(Entries(folder), QStringList{"list"});
    // A file that is not there cannot be made there at all; one the user may not write is not
    // written either.
    EXPECT_EQ(SavedAsUser(folder + "/other", "new"),
              "Cannot create file \"" + folder + "/other\": Permission denied");
    ASSERT_EQ(::chmod(list.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    // A read-only list in a writable folder is refused, even though a replacement could be created
    // there.
    EXPECT_EQ(SavedAsUser(list, "newer"), "Cannot create file \"" + list + "\": Permission denied");
    EXPECT_EQ(Get(list), "new");
}

TEST_F(Saving, AListThatTheUserMayWriteButNotOwnKeepsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs a file of another user: runs as root";
    const std::string list = Path("shared");
    Put(list, "old");
    ASSERT_EQ(::chmod(list.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(FDir.path().toLocal8Bit().constData(), 0777), 0);
    // The ordinary user could replace it but not give the new file root's name: in place.
    EXPECT_EQ(SavedAsUser(list, "theirs"), "");
    EXPECT_EQ(Get(list), "theirs");
    EXPECT_EQ(Info(list).st_uid, 0u);
    EXPECT_EQ(Entries(FDir.path().toStdString()), QStringList{"shared"});
}

// A tiny disk of its own, filled to the last page.
class FullDisk : public Saving {
  protected:
    std::string FDisk;

    // A 64k tmpfs is mounted inside the test folder, and the test is skipped where mounting is not
    // allowed.
    void SetUp() override {
        Saving::SetUp();
        FDisk = Path("disk");
        ASSERT_EQ(::mkdir(FDisk.c_str(), 0755), 0);
        if (::mount("tmpfs", FDisk.c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "this machine does not let the tests mount a small disk";
        FMounted = true;
    }
    void TearDown() override {
        // A detached unmount lets the folder be removed even if something still uses the disk.
        if (FMounted) ::umount2(FDisk.c_str(), MNT_DETACH);
    }
    // Writes whole pages and then single bytes until a write fails, so that not one byte is left
    // free.
    void Fill() const {
        const int fd = ::open((FDisk + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
        const std::string page(4096, 'f');
        while (::write(fd, page.data(), page.size()) > 0) {
        }
        while (::write(fd, "f", 1) > 0) {
        }
        ::close(fd);
    }
    bool FMounted = false;
};

TEST_F(FullDisk, AListNoLongerThanTheOldIsWrittenInPlaceALongerOneIsRefused) {
    const std::string list = FDisk + "/list.NAV";
    Put(list, std::string(3000, 'o'));
    Fill();
    ASSERT_NE(Saved(FDisk + "/new", "x"), "");  // the disk is full indeed

    // A list of the old length is written into the blocks the file already has, so it needs no
    // free space.
    EXPECT_EQ(Saved(list, std::string(3000, 's')), "");
    EXPECT_EQ(Get(list), std::string(3000, 's'));
    EXPECT_EQ(Saved(list, std::string(1000, 'c')), "");
    EXPECT_EQ(Get(list), std::string(1000, 'c'));
    // The 5000 bytes need more than the file holds, so the save is refused and the 1000 bytes
    // written before stay.
    EXPECT_EQ(Saved(list, std::string(5000, 'l')),
              "Cannot write \"" + list + "\": No space left on device");
    EXPECT_EQ(Get(list), std::string(1000, 'c'));
    // No temporary file is left beside the list.
    EXPECT_EQ(Entries(FDisk), (QStringList{"filler", "list.NAV"}));
}

TEST_F(FullDisk, AListOfTwoNamesThatNoLongerFitsIsRefusedWithNothingChanged) {
    const std::string list = FDisk + "/list.NAV";
    Put(list, std::string(3000, 'o'));
    ASSERT_EQ(::link(list.c_str(), (FDisk + "/LIST.NAV").c_str()), 0);
    Fill();
    // With two names the list must be written in place, and 9000 bytes do not fit, so nothing is
    // changed.
    EXPECT_EQ(Saved(list, std::string(9000, 'l')),
              "Cannot write \"" + list + "\": No space left on device");
    EXPECT_EQ(Get(list), std::string(3000, 'o'));
    // 2000 bytes fit within the old 3000, and the second name sees them.
    EXPECT_EQ(Saved(list, std::string(2000, 's')), "");  // what fits is written
    EXPECT_EQ(Get(FDisk + "/LIST.NAV"), std::string(2000, 's'));
}

}  // namespace
