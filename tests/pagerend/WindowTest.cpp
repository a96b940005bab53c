// Pagerend's window without an X server: its title, its keys, the files it opens (Ctrl+O, F5, a
// drop), and its prints with the print dialog and the progress dialog scripted.
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPageRanges>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>
#include <sstream>

#include "Fixture.h"
#include "Form1.h"
#include "Htmlsubs/LayoutDump.h"
#include "vwPrint.h"

namespace {

// Fixture that drives a whole TForm1 through its keys, drops and print hook. Write, FDir and
// FScript come from ViewerTest. In these tests FScript hands out the file dialog's answers in
// order (FileAnswers) and records the message boxes shown (Boxes), so a test can count the
// messages a form raised.
class WindowTest : public ViewerTest {
  protected:
    // count paragraphs, each a block of its own.
    static std::string Paragraphs(int count, const std::string& word = "line") {
        std::string html;
        for (int i = 0; i < count; ++i) html += "<P>" + word + " " + std::to_string(i);
        return html;
    }

    // A key as the keyboard gives it: to the viewer, which has the keyboard.
    static void Press(TForm1& form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        // sendEvent delivers the key at once, outside the event loop, so whatever the key did can
        // be checked on the very next line.
        QCoreApplication::sendEvent(form.Pagerender1, &press);
    }

    static std::string Layout(TForm1& form) {
        // The tests search this dump for one "text" entry, or compare two dumps to show that
        // nothing was laid out again.
        std::ostringstream out;
        DumpLayout(form.Pagerender1->Document(), out);
        return out.str();
    }

    // Position keeps the block number above bit 16: 50 << 16 is the start of block 50, and 40 <<
    // 16 | 5 is block 40 with 5 in the low 16 bits.
    static int Block(const TForm1& form) { return form.Pagerender1->Position() >> 16; }

    // What pdfinfo says of the field ("Pages", "Title"); empty when the file is not there.
    static QString PdfInfo(const std::string& pdf, const QString& field) {
        QProcess info;
        // Runs the external pdfinfo tool and reads only its standard output, so a missing file
        // leaves no matching line and the result is empty.
        info.start("pdfinfo", {QString::fromStdString(pdf)});
        // Blocks until pdfinfo exits or until Qt's default 30-second limit passes.
        info.waitForFinished();
        for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
            if (line.startsWith(field + ":")) return line.mid(field.size() + 1).trimmed();
        return {};
    }

    static bool Exists(const std::string& file) {
        return QFile::exists(QString::fromStdString(file));
    }

    std::string Pdf() {
        const std::string pdf = FDir.filePath("out.pdf").toStdString();
        // Removing an earlier out.pdf first means that a file found after a print was written by
        // that print, and that no file means nothing was written.
        QFile::remove(QString::fromStdString(pdf));
        return pdf;
    }
};

TEST_F(WindowTest, TheTitleIsTheDocumentsTitleAndFollowsEveryLoad) {
    // The expected title is the TITLE text with white space collapsed and trimmed and with the
    // entity and the raw byte turned into UTF-8, followed by " – Vis HTML". A blank or absent
    // title leaves just "Vis HTML".
    const struct {
        std::string Html;
        const char* Expected;  // UTF-8
    } cases[] = {
        {"<TITLE>Klubbkveld</TITLE>x", "Klubbkveld – Vis HTML"},
        {"<TITLE> Kveld\n  i klubben </TITLE>x", "Kveld i klubben – Vis HTML"},
        {"<TITLE>Bl&aring; \xF8l</TITLE>x", "Blå øl – Vis HTML"},
        {"<TITLE>  </TITLE>x", "Vis HTML"},
        {"no title", "Vis HTML"},
    };
    for (const auto& c : cases) {
        const std::string file = Write("a.htm", c.Html);
        // Each case builds a fresh form from an argument list like a command line, so the title is
        // checked straight after the first load.
        EXPECT_EQ(TForm1({"pagerend", file}).windowTitle(), QString::fromUtf8(c.Expected))
            << c.Html;
    }
    EXPECT_EQ(TForm1({"pagerend"}).windowTitle(), "Vis HTML");

    const std::string first = Write("first.htm", "<TITLE>F&oslash;rste</TITLE>x");
    const std::string second = Write("second.htm", "<TITLE>Andre</TITLE>x");
    TForm1 form({"pagerend", first});
    // Two answers for the two Ctrl+O presses: the first opens second.htm, the second names a file
    // that does not exist.
    FScript->FileAnswers = {second, FDir.filePath("none.htm").toStdString()};
    Press(form, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Andre – Vis HTML"));
    Press(form, Qt::Key_O, Qt::ControlModifier);  // a file that is not there: the title stays
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Andre – Vis HTML"));
    // The missing file raised exactly one message and left the title alone.
    EXPECT_EQ(FScript->Boxes.size(), 1u);
}

TEST_F(WindowTest, ZoomKeysStepThroughTheHtmlSizesAndKeepThePlace) {
    const std::string file = Write("long.htm", Paragraphs(200));
    TForm1 form({"pagerend", file});
    // Puts the view at the top of block 50, so every zoom step can be checked to keep that exact
    // place.
    form.Pagerender1->SetPosition(50 << 16);
    ASSERT_EQ(Block(form), 50);
    const std::int32_t startHeight = form.Pagerender1->DocHeight();
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // Each step gives the size expected after its key: Ctrl with +, =, keypad + or Shift goes up
    // through 12, 14, 18, 24 and 36 and stops there. Ctrl+0 returns to 10, and Ctrl+- goes down to
    // 8 and stops. Without Ctrl, or with Alt added, the size does not change.
    const struct {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        std::int32_t Size;
    } steps[] = {
        {Qt::Key_Plus, ctrl, 12},
        {Qt::Key_Plus, ctrl | Qt::ShiftModifier, 14},  // Ctrl+Shift+= on a US keyboard
        {Qt::Key_Equal, ctrl, 18},
        {Qt::Key_Plus, ctrl | Qt::KeypadModifier, 24},
        {Qt::Key_Plus, ctrl, 36},
        {Qt::Key_Plus, ctrl, 36},  // the largest HTML size
        {Qt::Key_0, ctrl, 10},
        {Qt::Key_Minus, ctrl, 8},
        {Qt::Key_Minus, ctrl | Qt::KeypadModifier, 8},  // the smallest
        {Qt::Key_0, ctrl | Qt::KeypadModifier, 10},
        {Qt::Key_Plus, Qt::NoModifier, 10},  // not without Ctrl
        {Qt::Key_Plus, ctrl | Qt::AltModifier, 10},
    };
    std::int32_t height = startHeight;
    for (const auto& step : steps) {
        const std::int32_t size = form.Pagerender1->DefFontSize();
        Press(form, step.Key, step.Modifiers);
        // The message names the key and the size before it was pressed.
        EXPECT_EQ(form.Pagerender1->DefFontSize(), step.Size) << step.Key << " after " << size;
        // The block and its offset stay put through every step, including the steps that change
        // nothing.
        EXPECT_EQ(form.Pagerender1->Position(), 50 << 16) << "at size " << step.Size;
        const std::int32_t now = form.Pagerender1->DocHeight();
        // The layout follows the size: taller for a larger one, shorter for a smaller one.
        EXPECT_EQ(now > height, step.Size > size) << step.Size;
        EXPECT_EQ(now < height, step.Size < size) << step.Size;
        height = now;
    }
    // After the final step the size is back at 10, and the height equal to the start shows that
    // the document is laid out as it first was.
    EXPECT_EQ(height, startHeight);
}

TEST_F(WindowTest, SpacePagesDownAndShiftSpaceUpAsThePageKeysDo) {
    const std::string file = Write("long.htm", Paragraphs(200));
    TForm1 form({"pagerend", file});
    // LargeChange is the vertical bar's page step, the amount that Space is expected to move.
    const std::int32_t page = form.Pagerender1->VertBar().LargeChange;
    // With a zero step every position below would stay 0 and the checks would pass without any
    // scrolling.
    ASSERT_GT(page, 100);
    Press(form, Qt::Key_Space);
    EXPECT_EQ(form.Pagerender1->VertBar().Position32(), page);
    Press(form, Qt::Key_Space);
    EXPECT_EQ(form.Pagerender1->VertBar().Position32(), 2 * page);
    Press(form, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(form.Pagerender1->VertBar().Position32(), page);
    // Ctrl+Space has no command, so the view stays one page down.
    Press(form, Qt::Key_Space, Qt::ControlModifier);  // no command
    EXPECT_EQ(form.Pagerender1->VertBar().Position32(), page);
}

TEST_F(WindowTest, F5ShowsTheChangedFileAtTheSamePlaceAndAVanishedOneIsReported) {
    const std::string file = Write("long.htm", Paragraphs(200));
    TForm1 form({"pagerend", file});
    // Block 40 with 5 in the low bits, a place that is not the start of a block, so the reload
    // must keep both halves.
    form.Pagerender1->SetPosition(40 << 16 | 5);
    // Same path with new text and a new title, written while the form still shows the old text.
    Write("long.htm", "<TITLE>Ny</TITLE>" + Paragraphs(200, "changed"));
    Press(form, Qt::Key_F5);
    EXPECT_NE(Layout(form).find("\"text\":\"changed 40\""), std::string::npos);
    EXPECT_EQ(form.Pagerender1->Position(), 40 << 16 | 5);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Ny – Vis HTML"));

    // A snapshot of the layout, to show that the failed reload leaves the shown document as it
    // was.
    const std::string shown = Layout(form);
    QFile::remove(QString::fromStdString(file));
    Press(form, Qt::Key_F5);
    ASSERT_EQ(FScript->Boxes.size(), 1u);
    // The message carries the file's full path.
    EXPECT_EQ(FScript->Boxes[0].Text, "Can't locate file: " + file);
    EXPECT_EQ(Layout(form), shown);
    EXPECT_EQ(form.Pagerender1->Position(), 40 << 16 | 5);

    TForm1 empty({"pagerend"});
    Press(empty, Qt::Key_F5);  // nothing shown, nothing to load
    // The count is still the one message from before: FScript serves both forms in this test, and
    // a form with nothing shown has nothing for F5 to reload.
    EXPECT_EQ(FScript->Boxes.size(), 1u);
}

// Ctrl+O shows each kind the way its extension says, and F5 reloads it as the same kind.
TEST_F(WindowTest, CtrlOOpensHtmlTextAndPicturesAndRefusesAFolder) {
    TForm1 form({"pagerend"});
    // The extension's case does not matter: .TXT opens as plain text.
    const std::string text = Write("notes.TXT", "<B>as typed</B>");
    // An empty .png still opens as a picture and raises no message, as checked below.
    const std::string picture = Write("logo.png", "");
    const std::string page = Write("page.html", "<B>bold</B>");
    const struct {
        std::string File;
        TDocKind Kind;
    } cases[] = {{text, TDocKind::dkText},
                 {picture, TDocKind::dkImage},
                 {page, TDocKind::dkHtml},
                 {Write("other.xyz", "x"), TDocKind::dkHtml}};
    for (const auto& c : cases) {
        FScript->FileAnswers = {c.File};
        Press(form, Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(form.Pagerender1->CurrentFile(), c.File);
        EXPECT_EQ(form.Pagerender1->FileKind(), c.Kind) << c.File;
        Press(form, Qt::Key_F5);
        EXPECT_EQ(form.Pagerender1->FileKind(), c.Kind) << c.File;
    }
    FScript->FileAnswers = {text};
    Press(form, Qt::Key_O, Qt::ControlModifier);
    // As text, markup is shown as typed: the tags appear in the laid-out text instead of making it
    // bold.
    EXPECT_NE(Layout(form).find("\"text\":\"<B>as typed</B>\""), std::string::npos);
    ASSERT_FALSE(FScript->FileDialogs.empty());
    // Options of the last dialog: it opens rather than saves, it accepts only existing files, and
    // its filter names the patterns checked next.
    const platform::FileDialogOptions& options = FScript->FileDialogs.back().Options;
    EXPECT_FALSE(FScript->FileDialogs.back().Save);
    EXPECT_TRUE(options.MustExist);
    for (const char* pattern : {"*.HTM", "*.TXT", "*.PNG", "*.JPG", "*.GIF", "*.BMP"})
        EXPECT_NE(options.Filter.find(pattern), std::string::npos) << pattern;
    EXPECT_TRUE(FScript->Boxes.empty());

    // nullopt answers the dialog as cancelled; the second answer is the test folder itself.
    FScript->FileAnswers = {std::nullopt, FDir.path().toStdString()};
    Press(form, Qt::Key_O, Qt::ControlModifier);  // cancelled
    Press(form, Qt::Key_O, Qt::ControlModifier);  // a folder
    // Neither the cancel nor the folder replaced the text file still shown.
    EXPECT_EQ(form.Pagerender1->CurrentFile(), text);
    ASSERT_EQ(FScript->Boxes.size(), 1u);
    EXPECT_EQ(FScript->Boxes[0].Text,
              "\"" + FDir.path().toStdString() + "\" er en mappe, ikke en fil.");
    EXPECT_EQ(FScript->Boxes[0].Icon, platform::MsgIcon::Error);
}

TEST_F(WindowTest, ADroppedFileOpensAndAnythingElseIsRefusedWithAMessage) {
    TForm1 form({"pagerend"});
    const std::string page = Write("page.htm", "<TITLE>Sluppet</TITLE>x");
    // Plays a full drag. The enter event must be accepted for a list of URLs before the drop is
    // sent, and processEvents then runs any work the drop queued, so the checks can follow.
    const auto drop = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &dropped);
        QCoreApplication::processEvents();
    };
    // Of the two URLs only the local file opens, and the web URL beside it raises no message.
    drop({QUrl::fromLocalFile(QString::fromStdString(page)), QUrl("https://example.org/")});
    EXPECT_EQ(form.Pagerender1->CurrentFile(), page);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Sluppet – Vis HTML"));
    EXPECT_TRUE(FScript->Boxes.empty());

    // A web URL alone and a local folder are each refused with a message of their own, and the
    // shown file stays.
    drop({QUrl("https://example.org/side.htm")});
    drop({QUrl::fromLocalFile(FDir.path())});
    EXPECT_EQ(form.Pagerender1->CurrentFile(), page);
    ASSERT_EQ(FScript->Boxes.size(), 2u);
    EXPECT_EQ(FScript->Boxes[0].Text,
              "Bare filer p\xE5 denne maskinen kan vises, ikke https://example.org/side.htm");
    EXPECT_EQ(FScript->Boxes[1].Text,
              "\"" + FDir.path().toStdString() + "\" er en mappe, ikke en fil.");

    // Data with text but no URLs is refused already at drag enter, so no drop is sent.
    QMimeData words;
    words.setText("no file");
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &words, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(WindowTest, EscapeCtrlWAndCtrlQEndTheProgramAsFortsaetDoes) {
    const std::string file = Write("a.htm", "x");
    // Each key gets its own freshly shown form, since the first key that works hides it.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Escape, Qt::NoModifier}, std::pair{Qt::Key_W, Qt::ControlModifier},
          std::pair{Qt::Key_Q, Qt::ControlModifier}}) {
        TForm1 form({"pagerend", file});
        form.show();
        // A plain W must leave the window up, so hiding is tied to the key with its modifier and
        // not to any key press.
        Press(form, Qt::Key_W);  // without Ctrl a letter does nothing
        ASSERT_TRUE(form.isVisible());
        Press(form, key, modifiers);
        EXPECT_FALSE(form.isVisible()) << key;
    }
}

TEST_F(WindowTest, CtrlPPrintsThePagesThePrintDialogChoseUnderTheDocumentsTitle) {
    // Three pages, split by PAGE tags, under a title that holds an entity.
    const std::string file = Write("three.htm", "<TITLE>Bl&aring; side</TITLE>a<PAGE>b<PAGE>c");
    TForm1 form({"pagerend", file});
    const struct {
        const char* Pages;  // as the dialog's field takes them; null: all
        bool Accepted;
        const char* Printed;  // pdfinfo's count; empty: no file
    } cases[] = {
        {nullptr, true, "3"}, {"2-3", true, "2"}, {"2", true, "1"},
        {nullptr, false, ""}, {"1,3", true, ""},
    };
    for (const auto& c : cases) {
        const std::string pdf = Pdf();
        // PrintSetup takes the place of the print dialog: it points the printer at this case's
        // PDF, sets the page range a user would type, and returns whether the dialog was accepted.
        form.PrintSetup = [&](QPrinter& printer) {
            printer.setOutputFileName(QString::fromStdString(pdf));
            if (c.Pages) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setPageRanges(QPageRanges::fromString(c.Pages));
            }
            return c.Accepted;
        };
        Press(form, Qt::Key_P, Qt::ControlModifier);
        // The page count from pdfinfo is empty when no file was made, as for the rejected dialog
        // and for "1,3".
        EXPECT_EQ(PdfInfo(pdf, "Pages"), c.Printed) << (c.Pages ? c.Pages : "all");
        if (Exists(pdf)) {
            // The PDF's Title metadata is the document title with its entity resolved.
            EXPECT_EQ(PdfInfo(pdf, "Title"), QString::fromUtf8("Blå side"));
        }
        // No partial file named pdf + ".part" is left behind, whether the print happened or not.
        EXPECT_FALSE(Exists(pdf + ".part"));
    }
    // Only the "1,3" case raises a message; the rejected dialog prints nothing and says nothing.
    ASSERT_EQ(FScript->Boxes.size(), 1u);  // the two runs of pages
    EXPECT_NE(FScript->Boxes[0].Text.find("2-5"), std::string::npos) << FScript->Boxes[0].Text;

    // A document without a title gives its file's name; an empty one opens no dialog.
    const std::string untitled = Write("uten.htm", "x");
    // The fixture's answer lets Ctrl+O load the untitled file into the same form.
    FScript->FileAnswers = {untitled};
    Press(form, Qt::Key_O, Qt::ControlModifier);
    const std::string pdf = Pdf();
    form.PrintSetup = [&](QPrinter& printer) {
        printer.setOutputFileName(QString::fromStdString(pdf));
        return true;
    };
    Press(form, Qt::Key_P, Qt::ControlModifier);
    // With no TITLE, the PDF takes the file's name without its folder.
    EXPECT_EQ(PdfInfo(pdf, "Title"), "uten.htm");
    int asked = 0;
    form.PrintSetup = [&](QPrinter&) {
        ++asked;
        return false;
    };
    // With nothing shown, Ctrl+P must not even call PrintSetup.
    form.Pagerender1->ClearDocument();
    Press(form, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(asked, 0);
}

// "Print" prints on the current printer, the job named after the document, as Ctrl+P does.
TEST_F(WindowTest, PrintNamesTheJobAndBothPrintsShowTheirPagesUntilCancelled) {
    const std::string file = Write("long.htm", "<TITLE>Lang</TITLE>a<PAGE>b<PAGE>c<PAGE>d");
    // When chosen is false, Button1 prints on the current printer set up below; when true, Ctrl+P
    // prints through PrintSetup.
    for (const bool chosen : {false, true}) {
        const std::string pdf = Pdf();
        // A printer object that writes to this case's PDF, made current for Button1's print.
        TvwPrinter current(pdf, 1200);
        current.MakeCurrent();
        TForm1 form({"pagerend", file});
        form.PrintSetup = [&](QPrinter& printer) {
            printer.setOutputFileName(QString::fromStdString(pdf));
            return true;
        };
        const auto print = [&] {
            if (chosen)
                Press(form, Qt::Key_P, Qt::ControlModifier);
            else
                form.Button1->click();
        };
        QStringList labels;
        // Between the pages the job lets the window's events through: the cancel button among
        // them.
        const auto watch = [&](bool cancel) {
            // The timer fires only once the job lets events through between pages. cancel is
            // copied because watch returns before the timer runs, while labels and form outlive
            // the print.
            QTimer::singleShot(0, [&, cancel] {
                // The progress dialog is looked up among the form's children, so it has to be
                // parented to the form.
                auto* progress = form.findChild<QProgressDialog*>();
                ASSERT_NE(progress, nullptr);
                labels << progress->labelText();
                if (cancel) progress->cancel();
            });
        };
        watch(false);
        print();
        EXPECT_EQ(PdfInfo(pdf, "Pages"), "4") << chosen;
        EXPECT_EQ(PdfInfo(pdf, "Title"), "Lang") << chosen;
        // The single timer saw the dialog while page 1 was printing.
        EXPECT_EQ(labels, QStringList{"Side 1"});
        EXPECT_EQ(form.findChild<QProgressDialog*>(), nullptr) << "the dialog outlived its job";

        // Removes the finished PDF so the cancelled run is judged on its own.
        QFile::remove(QString::fromStdString(pdf));
        watch(true);
        print();
        // A cancelled job leaves neither the PDF nor a .part file, is no longer busy, and shows no
        // message.
        EXPECT_FALSE(Exists(pdf)) << chosen;
        EXPECT_FALSE(Exists(pdf + ".part")) << chosen;
        EXPECT_FALSE(form.Pagerender1->Busy());
        EXPECT_TRUE(FScript->Boxes.empty());
        // Clears the current printer before current is destroyed at the end of the iteration.
        TvwPrinter::SetCurrent(nullptr);
    }
}

}  // namespace
