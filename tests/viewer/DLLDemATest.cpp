/*
 * Checks the picture decoders reached through DLLDemA: each format decoded from a file and from
 * memory gives the same small picture, bad input gives none, and the progress callback lets queued
 * events run. Two tests need a process without the library beside it: each runs a link or copy of
 * this test program from a fresh folder, with ENGINE_TESTS_LIBRARY naming a mode and a chosen
 * LD_LIBRARY_PATH, filtered to that one test. The child takes the branch for its mode and records
 * every message box in its scripted dialogs. The parent checks only the child's exit code and
 * gtest's summary.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

#include "DLLDemA.h"
#include "HTMLUn2/ImageLoading.h"
#include "TestPictures.h"
#include "platform/dialogs/ScriptedDialogs.h"

using namespace pictures;
using platform::Bitmap;

namespace {

// One set of settings for every decode, so file and stream results are compared under the same
// request.
const DecodeSettings kSettings{24, 1, nullptr};

// Indexes run row by row, four to a row: entry 0 is index 1 (red) at (0, 0), entry 1*4+2 = 6 is
// index 2 (blue) at (2, 1), and the rest index 0 (white), which is what ExpectSample checks.
Bytes SampleGif() {
    Gif gif;
    gif.Width = 4;
    gif.Height = 3;
    gif.Palette = {qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 0, 0)};
    gif.Indexes = {1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0};
    return Encode(gif);
}

// Three pixels that a mirrored or shifted decode would get wrong. An ASSERT here returns from this
// helper only, so the caller goes on to its next check.
void ExpectSample(const Bitmap& image) {
    ASSERT_EQ(image.Width(), 4);
    ASSERT_EQ(image.Height(), 3);
    EXPECT_EQ(image.Pixel(0, 0), platform::kClRed);
    EXPECT_EQ(image.Pixel(2, 1), platform::kClBlue);
    EXPECT_EQ(image.Pixel(3, 2), platform::kClWhite);
}

// The tests below that need a program without the library run a copy of this one, from a
// folder of its own, in this mode.
constexpr const char* kChildMode = "ENGINE_TESTS_LIBRARY";

// Empty in a normal run, where the variable is unset; the copy sees the mode RunInCopy put into
// its environment.
QString ChildMode() { return qEnvironmentVariable(kChildMode); }

// Runs this test in a copy of the test program that has no library beside it; searchPath
// becomes the copy's LD_LIBRARY_PATH. Answers the copy's exit code and its output.
int RunInCopy(const QString& mode, const QString& searchPath, QString& output) {
    const QString exe = QCoreApplication::applicationFilePath();
    // The XXXXXX becomes a unique suffix; the folder and the copy in it are removed when dir goes
    // out of scope on return.
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + "/without-library-XXXXXX");
    const QString copy = dir.filePath("engine_tests");
    // A hard link is tried first and a full copy only when linking fails; -2 tells this apart from
    // -1, a child that did not finish normally.
    if (::link(QFile::encodeName(exe).constData(), QFile::encodeName(copy).constData()) != 0 &&
        !QFile::copy(exe, copy))
        return -2;
    // The filter runs only the test that called this, so the child enters that same test and takes
    // its mode's branch.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChildMode, mode);
    // An empty searchPath gives the copy's loader no extra folders to search.
    environment.insert("LD_LIBRARY_PATH", searchPath);
    QProcess child;
    child.setProcessEnvironment(environment);
    // Merged channels put the child's error output into the same text the parent searches and
    // prints on failure.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(copy, {QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    const bool finished = child.waitForFinished(180000);
    output = QString::fromLocal8Bit(child.readAll());
    // A timeout or a crash gives -1, since no exit code means anything then; otherwise the child's
    // own code, which gtest makes 0 when its tests passed.
    return finished && child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

}  // namespace

// Each case writes its bytes to a file and hands the same bytes to the stream decoder, so both
// paths of one format meet the same data.
TEST(DLLDemA, EveryDecoderTurnsItsFormatIntoABitmap) {
    QTemporaryDir dir;
    struct Case {
        FileDecoder File;
        StreamDecoder Stream;
        Bytes Data;
        std::string Name;
    };
    const Case cases[] = {
        {FileDecoder::Bmp, StreamDecoder::Bmp, Encode(Sample(), "BMP"), "a.bmp"},
        {FileDecoder::Gif, StreamDecoder::Gif, SampleGif(), "a.gif"},
        {FileDecoder::Png, StreamDecoder::Png, Encode(Sample(), "PNG"), "a.png"},
        {FileDecoder::Jpeg, StreamDecoder::Jpeg, Encode(Flat(4, 3, qRgb(0, 0, 0)), "JPEG"),
         "a.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DecodedPicture file, stream;
        ASSERT_TRUE(DecodeFile(c.File, Write(dir, c.Name, c.Data), kSettings, file));
        ASSERT_TRUE(DecodeStream(c.Stream, c.Data.data(), static_cast<std::int32_t>(c.Data.size()),
                                 kSettings, stream));
        const Bitmap &fromFile = file.Image, &fromStream = stream.Image;
        // Only a PNG's alpha becomes a mask, and an opaque picture has none.
        EXPECT_TRUE(file.AlphaMask.Empty());
        EXPECT_TRUE(stream.AlphaMask.Empty());
        // JPEG is lossy, so the flat black picture is checked only for its size and one colour
        // byte, masked by & 0xFF, staying below 8.
        if (c.File == FileDecoder::Jpeg) {
            EXPECT_EQ(fromFile.Width(), 4);
            EXPECT_EQ(fromStream.Height(), 3);
            EXPECT_LT(fromFile.Pixel(1, 1) & 0xFF, 8u);  // black, give or take the compression
        } else {
            ExpectSample(fromFile);
            ExpectSample(fromStream);
        }
    }
    // After the decodes above, the library counts as loaded.
    EXPECT_TRUE(DecoderLoaded());
}

// Four failures: PNG bytes to the GIF decoder, a file that does not exist, PNG bytes to the JPEG
// stream decoder, and a PNG cut to 10 bytes. image is shared by all four, so the last check holds
// only if no call left a bitmap in it.
TEST(DLLDemA, AFailingDecoderGivesNoPicture) {
    QTemporaryDir dir;
    const Bytes png = Encode(Sample(), "PNG");
    const std::string pngAsGif = Write(dir, "png.gif", png);
    DecodedPicture image;
    EXPECT_FALSE(DecodeFile(FileDecoder::Gif, pngAsGif, kSettings, image));
    EXPECT_FALSE(
        DecodeFile(FileDecoder::Png, dir.filePath("none.png").toStdString(), kSettings, image));
    EXPECT_FALSE(DecodeStream(StreamDecoder::Jpeg, png.data(),
                              static_cast<std::int32_t>(png.size()), kSettings, image));
    EXPECT_FALSE(DecodeStream(StreamDecoder::Png, png.data(), 10, kSettings, image));
    EXPECT_TRUE(image.Image.Empty());
}

TEST(DLLDemA, TheProgressCallbackHandlesPendingEventsAndGoesOn) {
    bool handled = false;
    // The lambda is only queued; it runs only if ProgressCallback processes pending events before
    // answering 1.
    QTimer::singleShot(0, [&] { handled = true; });
    EXPECT_EQ(ProgressCallback(), 1);
    EXPECT_TRUE(handled);
}

TEST(DLLDemA, AMissingLibraryIsReportedOnceAndLaterRequestsFailSilently) {
    // The child half: the first failing load raises one error box, and the later stream request
    // and BMP load raise no more.
    if (ChildMode() == "missing") {
        platform::ScopedScriptedDialogs script;
        QTemporaryDir dir;
        DecodedPicture image;
        const Bytes png = Encode(Sample(), "PNG");
        EXPECT_FALSE(DecodeFile(FileDecoder::Png, Write(dir, "a.png", png), kSettings, image));
        EXPECT_FALSE(DecoderLoaded());
        ASSERT_EQ(script->Boxes.size(), 1u);
        EXPECT_EQ(script->Boxes[0].Text, "Image Library, ILDA32T.DLL, not found");
        EXPECT_EQ(script->Boxes[0].Caption, "Testprogram");
        EXPECT_EQ(script->Boxes[0].Icon, platform::MsgIcon::Error);
        EXPECT_EQ(script->Boxes[0].Buttons, platform::MsgButtons::Ok);
        EXPECT_FALSE(DecodeStream(StreamDecoder::Png, png.data(),
                                  static_cast<std::int32_t>(png.size()), kSettings, image));
        // BMP files still load, through the platform's own reader.
        const auto bmp = DecodeImageFile(Write(dir, "a.bmp", Encode(Sample(), "BMP")));
        ASSERT_TRUE(bmp);
        ExpectSample(*bmp);
        // Still one box: neither the stream request nor the BMP load reported the missing library
        // again.
        EXPECT_EQ(script->Boxes.size(), 1u);
        return;
    }
    QString output;
    // An empty search path, and no library in the copy's folder.
    EXPECT_EQ(RunInCopy("missing", "", output), 0) << output.toStdString();
    // Exit code 0 would also come from a filter that matched no test; the summary line shows the
    // one test ran and passed.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
}

TEST(DLLDemA, TheLibraryIsAlsoFoundAlongTheSystemSearchPath) {
    if (ChildMode() == "search path") {
        platform::ScopedScriptedDialogs script;
        const Bytes png = Encode(Sample(), "PNG");
        DecodedPicture image;
        EXPECT_TRUE(DecodeStream(StreamDecoder::Png, png.data(),
                                 static_cast<std::int32_t>(png.size()), kSettings, image));
        EXPECT_TRUE(DecoderLoaded());
        EXPECT_TRUE(script->Boxes.empty());
        return;
    }
    QString output;
    // The copy's own folder has no library, but LD_LIBRARY_PATH names the original program's
    // folder; a load with no box shows that path was followed.
    EXPECT_EQ(RunInCopy("search path", QCoreApplication::applicationDirPath(), output), 0)
        << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
}
