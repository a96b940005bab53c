// The program: its window, and its headless outputs.
#include <QProcess>
#include <sstream>

#include "Fixture.h"
#include "Form1.h"
#include "Headless.h"
#include "platform/core/Application.h"

namespace {

// TForm1 is built from an argument list like a command line. Its title is the document's TITLE
// followed by " – Vis HTML", and its size and button geometry are fixed.
TEST_F(ViewerTest, TheWindowShowsItsFileUnderItsButtons) {
    const std::string file = Write("a.htm", "<TITLE>x</TITLE>hello");
    TForm1 form({"pagerend", file});
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("x – Vis HTML"));
    EXPECT_EQ(form.size(), QSize(526, 628));
    EXPECT_EQ(form.Button1->text(), "Print");
    EXPECT_EQ(form.Button2->text(), QString::fromUtf8("Fortsæt"));
    EXPECT_EQ(form.Button2->geometry(), QRect(8, 40, 75, 25));
    EXPECT_EQ(form.Pagerender1->CurrentFile(), file);
    EXPECT_EQ(form.Pagerender1->DefFontSize(), 10);
    // Print-and-end is chosen only by an upper-case "P" as the third argument; "p" does not count.
    EXPECT_FALSE(form.PrintAndEnd());
    EXPECT_TRUE(TForm1({"pagerend", file, "P"}).PrintAndEnd());
    EXPECT_FALSE(TForm1({"pagerend", file, "p"}).PrintAndEnd());
    EXPECT_TRUE(FScript->Boxes.size() <= 1u);  // a P run without a printer reports it once
}

// A missing file is reported from the constructor. The scripted dialogs record each box, so the
// test can check there is exactly one, with its text.
TEST_F(ViewerTest, AMissingFileIsReportedInTheErrorBox) {
    TForm1 form({"pagerend", FDir.filePath("none.htm").toStdString()});
    ASSERT_EQ(FScript->Boxes.size(), 1u);
    EXPECT_EQ(FScript->Boxes[0].Text,
              "Can't locate file: " + FDir.filePath("none.htm").toStdString());
}

// --dump-layout writes one line per block. The first block is a TSection at depth 0 and top 0,
// whose first line starts at character 0 and holds 11 characters, the length of "Hello world".
TEST_F(ViewerTest, TheLayoutDumpIsOneJsonObjectABlock) {
    const std::string file = Write("a.htm", "Hello world<HR>x&#4;");
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadless({"pagerend", "--dump-layout", "--width", "400", file}, out, err), 0);
    std::istringstream lines(out.str());
    std::string first, second, third;
    std::getline(lines, first);
    std::getline(lines, second);
    std::getline(lines, third);
    EXPECT_EQ(first.rfind("{\"depth\":0,\"block\":\"TSection\",\"top\":0,\"height\":", 0), 0u)
        << first;
    EXPECT_NE(first.find("\"text\":\"Hello world\""), std::string::npos) << first;
    EXPECT_NE(first.find("\"lines\":[{\"start\":0,\"chars\":11,\"x\":0,"), std::string::npos);
    // The block key starts at column 11 because the prefix {"depth":0, is 11 characters, so the
    // rule is also at depth 0.
    EXPECT_EQ(second.find("\"block\":\"THorzLine\""), 11u) << second;
    // A horizontal rule has no text, so its line has no text key at all.
    EXPECT_EQ(second.find("\"text\""), std::string::npos);
    EXPECT_NE(third.find("\"text\":\"x&#4;\""), std::string::npos) << third;

    std::ostringstream none, error;
    // Exit codes: 1 when the file is missing, with the message on the error stream; 2 for an
    // unknown option. -1 means the run is not headless and the window should open.
    EXPECT_EQ(RunHeadless({"pagerend", "--png", "x.png", "none.htm"}, none, error), 1);
    EXPECT_EQ(error.str(), "Can't locate file: none.htm\n");
    EXPECT_EQ(RunHeadless({"pagerend", "--bogus", "a"}, none, error), 2);
    EXPECT_EQ(RunHeadless({"pagerend", file}, none, error), -1);          // the window
    // A name beginning with '-' that is not a known option counts as a file, while "-h" makes the
    // run headless.
    EXPECT_EQ(RunHeadless({"pagerend", "-notes.htm"}, none, error), -1);  // a file's name
    EXPECT_FALSE(IsHeadless({"pagerend", "-notes.htm"}));
    EXPECT_TRUE(IsHeadless({"pagerend", "-h"}));
}

// A run without a window has nobody to close a box: a table of too many columns is reported on
// standard error, dropped, and the rest of the document is laid out, in each kind of run.
TEST_F(ViewerTest, ATableOfTooManyColumnsIsReportedOnStandardErrorAndTheRunGoesOn) {
    // COLSPAN=31 is enough to trigger the "too many Columns" report. The table is dropped, and the
    // text after it is still laid out.
    const std::string file = Write("wide.htm", "before<TABLE><TR><TD COLSPAN=31>x</TABLE>after");
    const std::string png = FDir.filePath("wide.png").toStdString();
    const std::string pdf = FDir.filePath("wide.pdf").toStdString();
    for (const std::vector<std::string>& run :
         {std::vector<std::string>{"pagerend", "--dump-layout", file},
          std::vector<std::string>{"pagerend", "--png", png, file},
          std::vector<std::string>{"pagerend", "--pdf", pdf, file}}) {
        std::ostringstream out, err;
        EXPECT_EQ(RunHeadless(run, out, err), 0) << run[1];
        // The report goes to standard error exactly once, prefixed by the program title, and no
        // box is opened.
        EXPECT_EQ(err.str(), platform::ProgramTitle() + ": Table has too many Columns\n") << run[1];
        EXPECT_TRUE(FScript->Boxes.empty()) << run[1];
        // Only the layout dump writes to the output stream; the other two runs write files.
        if (run[1] == "--dump-layout") {
            EXPECT_EQ(out.str().find("ThtmlTable"), std::string::npos);
            EXPECT_NE(out.str().find("\"text\":\"after\""), std::string::npos);
        }
    }
}

// The form controls are widgets of their own, drawn into the picture where the page has them.
TEST_F(ViewerTest, ThePictureShowsTheFormControls) {
    // The page is yellow, so pure white pixels in the picture can only come from the edit field
    // drawn into it.
    const std::string file = Write("form.htm", "<BODY BGCOLOR=yellow><INPUT SIZE=20>");
    const std::string png = FDir.filePath("form.png").toStdString();
    std::ostringstream out, err;
    ASSERT_EQ(RunHeadless({"pagerend", "--png", png, "--width", "300", file}, out, err), 0)
        << err.str();
    const QImage picture(QString::fromStdString(png));
    int white = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            white += picture.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_GT(white, 100);  // the edit's field on the yellow page
}

TEST_F(ViewerTest, ThePictureIsAsWideAsAskedAndAsTallAsTheDocument) {
    const std::string file = Write("a.htm", "<BODY BGCOLOR=yellow>" + Lines(20));
    const std::string png = FDir.filePath("out.png").toStdString();
    std::ostringstream out, err;
    ASSERT_EQ(RunHeadless({"pagerend", "--png", png, "--width", "300", file}, out, err), 0)
        << err.str();
    const QImage picture(QString::fromStdString(png));
    EXPECT_EQ(picture.width(), 300);
    // Twenty lines must make the picture taller than 20 × 12 = 240 pixels.
    EXPECT_GT(picture.height(), 20 * 12);
    // The top-right pixel at x = 299 is yellow, so the background reaches the last column of the
    // requested width.
    EXPECT_EQ(picture.pixel(299, 0), qRgb(255, 255, 0));
}

}  // namespace
