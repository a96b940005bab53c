/*
 * Checks the platform streams on real files and in memory: FileStream reading, writing, seeking
 * and truncating, the errors it raises on opening, and its exclusive lock. It also checks that
 * FileStream opens only regular files, that MemoryStream grows as it is written, and that
 * BufferedWriter passes every byte on in order.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>

#include "platform/core/BufferedWriter.h"
#include "platform/core/Errors.h"
#include "platform/core/Streams.h"
#include "tests/FileSizeLimit.h"

using namespace platform;

namespace {

// Each test gets a fresh temporary folder; Put and Get write and read whole files in binary.
class Files : public ::testing::Test {
  protected:
    QTemporaryDir FDir;
    std::string Path(const char* name) { return FDir.filePath(name).toStdString(); }
    void Put(const std::string& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }
    std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    QStringList Entries() { return QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden); }
};

}  // namespace

TEST_F(Files, ReadsWritesSeeksAndTruncates) {
    FileStream file(Path("a"), FileMode::Create, false);
    file.Write("hello world", 11);
    EXPECT_EQ(file.Size(), 11);
    file.Seek(6);
    char word[8] = {};
    // Eight bytes are asked for, but only five are left after position 6, so Read returns 5; the
    // buffer was zeroed, so the text stays terminated.
    EXPECT_EQ(file.Read(word, 8), 5u);
    EXPECT_STREQ(word, "world");
    file.Seek(5);
    // Truncate cuts the file at the current position, so 11 bytes become 5.
    file.Truncate();
    EXPECT_EQ(file.Size(), 5);
    EXPECT_EQ(Get(Path("a")), "hello");
}

TEST_F(Files, OpeningAMissingFileNamesItAndTheReason) {
    try {
        FileStream file(Path("missing.NAV"), FileMode::OpenReadWrite, true);
        FAIL();
    } catch (const EFOpenError& error) {
        EXPECT_NE(std::string(error.what()).find("missing.NAV\": No such file"), std::string::npos)
            << error.what();
    }
    // A missing parent folder makes creating fail with EFCreateError rather than the open error.
    EXPECT_THROW(FileStream(FDir.path().toStdString() + "/no/such/x", FileMode::Create, false),
                 EFCreateError);
}

TEST_F(Files, AnExclusiveStreamKeepsOthersOutUntilItCloses) {
    Put(Path("held"), "content");
    {
        FileStream holder(Path("held"), FileMode::OpenReadWrite, true);
        // A second exclusive open of a held file fails.
        EXPECT_THROW(FileStream(Path("held"), FileMode::OpenReadWrite, true), EFOpenError);
        // Creating anew must not empty a file that someone holds.
        EXPECT_THROW(FileStream(Path("held"), FileMode::Create, true), EFCreateError);
        EXPECT_EQ(Get(Path("held")), "content");
    }
    // Once the holder is closed, creating may empty the file.
    FileStream later(Path("held"), FileMode::Create, true);
    EXPECT_EQ(later.Size(), 0);
}

TEST(MemoryStreams, GrowOnWriteAndReadBackWhatWasWritten) {
    MemoryStream stream;
    stream.Write("abcdef", 6);
    stream.Seek(2);
    // Writing inside the existing data overwrites it without growing the stream, so the size stays
    // 6.
    stream.Write("XY", 2);
    stream.Seek(0);
    char bytes[10] = {};
    EXPECT_EQ(stream.Read(bytes, 10), 6u);
    EXPECT_STREQ(bytes, "abXYef");
    stream.Seek(3);
    // Truncate cuts the stream at the current position, so 6 bytes become 3.
    stream.Truncate();
    EXPECT_EQ(stream.Size(), 3);
}

TEST_F(Files, OnlyRegularFilesOpenAndAPipeOrADeviceIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0644), 0);
    struct Case {
        std::string Name;
        FileMode Mode;
    };
    // A pipe without a writer would hold a reader forever; a folder or a device is no file.
    for (const Case& c :
         {Case{Path("pipe"), FileMode::OpenRead}, Case{Path("pipe"), FileMode::Create},
          Case{FDir.path().toStdString(), FileMode::OpenRead},
          Case{"/dev/null", FileMode::OpenReadWrite}}) {
        try {
            FileStream file(c.Name, c.Mode, true);
            ADD_FAILURE() << c.Name << " opened";
        } catch (const Exception& error) {
            // The message tells creating from opening by the mode, and names the file.
            EXPECT_EQ(error.what(), (c.Mode == FileMode::Create ? "Cannot create file \""
                                                                : "Cannot open file \"") +
                                        c.Name + "\": it is not a regular file");
        }
    }
}

TEST(BufferedWriters, PassEveryByteInOrder) {
    MemoryStream out;
    BufferedWriter writer(out, 16);
    std::string expected;
    for (int i = 0; i < 100; ++i) {
        // Piece lengths run 0 to 6, so the loop also passes empty writes and writes that cross the
        // 16-byte buffer edge.
        const std::string piece(static_cast<std::size_t>(i % 7), static_cast<char>('a' + i % 26));
        writer.Write(piece.data(), piece.size());
        expected += piece;
    }
    const std::string large(40, 'Z');  // more than the buffer holds at once
    writer.Write(large.data(), large.size());
    expected += large;
    // Bytes still in the buffer reach the memory stream only on Flush, so reading before it would
    // come up short.
    writer.Flush();
    EXPECT_EQ(std::string(out.Bytes().begin(), out.Bytes().end()), expected);
}
