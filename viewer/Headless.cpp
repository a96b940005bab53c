/*
 * Sorts a command line into window or headless use, reads its options, and makes one output from a
 * single viewer laid out at the chosen width: the layout as JSON lines, one PNG of the whole
 * document, or a PDF of a run of pages. RunHeadless is the entry point. It checks IsHeadless, then
 * answers --help or --version, then calls Parse. It then sends message boxes to the error stream
 * for the rest of the run, loads the file and picks the output by Mode. Its exit status is -1 when
 * the window is wanted, 0 on success, 2 for a bad command line and 1 when loading or writing
 * fails.
 */
#include "Headless.h"

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <optional>
#include <sstream>

#include "Htmlsubs/LayoutDump.h"
#include "Pagerend.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Errors.h"
#include "platform/core/QtText.h"
#include "platform/core/ScopeExit.h"
#include "platform/dialogs/StreamDialogs.h"
#include "platform/draw/QtCanvas.h"
#include "platform/draw/QtDraw.h"
#include "vwPrint.h"

namespace {

// The viewer's width in pixels when --width is not given.
constexpr int kDefaultWidth = 640;
// The dots per inch given to the PDF printer.
constexpr int kPdfResolution = 1200;

// Written on --help and -h, and after the error line of a command line that cannot be read.
const char* kUsage =
    "Usage: pagerend [FILE [P]]\n"
    "       pagerend --dump-layout [--width W] FILE\n"
    "       pagerend --png OUT.png [--width W] FILE\n"
    "       pagerend --pdf OUT.pdf [--from N] [--to M] FILE\n"
    "       pagerend --help | --version\n"
    "\n"
    "Without options Pagerend shows FILE in a window; with P as the second argument it prints\n"
    "every page on the default printer and ends. The title is the document's TITLE; a file\n"
    "dropped on the window opens in it.\n"
    "Keys in the window: arrows, Page Up and Page Down, Home and End, Space and Shift+Space\n"
    "scroll (Shift+wheel or a tilted wheel sideways); Ctrl+plus (Ctrl+=) and Ctrl+minus make\n"
    "the text larger and smaller, Ctrl+0 as at the start; F5 reads the file again where it\n"
    "was; Ctrl+O opens another HTML, text or picture file; Ctrl+P prints through the print\n"
    "dialog (printer, pages, copies); Escape, Ctrl+W and Ctrl+Q end, as \"Fortsæt\" does.\n"
    "\n"
    "  --dump-layout  lays FILE out in a viewer W pixels wide (default 640) and writes one JSON\n"
    "                 object a line for every block in layout order: depth, block (its class),\n"
    "                 top, height, firstChar, charCount, and for paragraphs text (UTF-8, images\n"
    "                 and controls as the characters 4 and 2) and lines (start, chars, x,\n"
    "                 height), and for a paragraph with form controls controls (pos, kind:\n"
    "                 edit, button, checkbox, radio, listbox, combo or textarea, and x, y, w,\n"
    "                 h: where the layout put it, in its cell, and its size); for tables\n"
    "                 columns (widths) and rows (heights), and the blocks of their cells one\n"
    "                 level deeper with row and col (a caption's: caption).\n"
    "  --png          paints the whole document, laid out as above, into one picture W wide\n"
    "                 and as tall as the document, on the document's background.\n"
    "  --pdf          prints pages N (default 1) to M (default 9999) on A4 pages at 1200 dpi\n"
    "                 with margins of 1 cm into OUT.pdf.\n"
    "Exit status 0, or 1 with the error on standard error (\"Can't locate file: FILE\" for a\n"
    "missing file). A message the window would show in a box (a table of too many columns)\n"
    "goes to standard error as \"Pagerend: text\", and the run goes on.\n";

// Mode holds the last of --dump-layout, --png and --pdf that was given, and Output the value of
// the last --png or --pdf.
struct Options {
    std::string Mode, Output, File;
    int Width = kDefaultWidth, From = 1, To = kLastPossiblePage;
};

// Index 0 is the program's name and is skipped. value() moves i past the value it takes, so the
// loop never reads that value as an argument. It throws when the option is last, and std::stoi
// throws on a value that is not a number. RunHeadless turns both throws into the error text.
// Example: "--png a.png --width 800 doc.html" gives Mode --png, Output a.png, Width 800 and File
// doc.html.
std::optional<Options> Parse(const std::vector<std::string>& arguments, std::string& error) {
    Options options;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= arguments.size()) throw std::invalid_argument(a + " needs a value");
            return arguments[++i];
        };
        if (a == "--dump-layout") {
            options.Mode = a;
        } else if (a == "--png" || a == "--pdf") {
            options.Mode = a;
            options.Output = value();
        } else if (a == "--width") {
            options.Width = std::stoi(value());
        } else if (a == "--from") {
            options.From = std::stoi(value());
        } else if (a == "--to") {
            options.To = std::stoi(value());
        } else if (options.File.empty() && a.rfind("--", 0) != 0) {
            options.File = a;
        } else {
            error = "unknown argument: " + a;
            return std::nullopt;
        }
    }
    if (options.File.empty()) {
        error = "no FILE given";
        return std::nullopt;
    }
    // Only the width is range-checked here; From and To are passed on as given.
    if (options.Width < 40 || options.Width > 100000) {
        error = "the width must be 40 to 100000";
        return std::nullopt;
    }
    return options;
}

// The form controls are widgets of their own on the panel, where the paint placed them: they
// go into the picture as they would show in the window.
void DrawFormControls(TPaintPanel& panel, QImage& image) {
    QPainter painter(&image);
    // Only the panel's own children count, and only those that would be visible on it; each is
    // drawn at the position the paint gave it.
    for (QWidget* control : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control->isVisibleTo(&panel)) control->render(&painter, control->pos());
}

void WritePng(TPagerender& viewer, const std::string& output) {
    const int width = viewer.width();
    // Keeps the picture at least one pixel tall when the document reports no height.
    const int height = std::max(1, viewer.DocHeight());
    platform::Bitmap picture(width, height);
    {
        platform::QtCanvas canvas(picture);
        TPaintPanel& panel = viewer.PaintPanel();
        // The panel paints onto this canvas only while the pointer is set, and it is cleared
        // before the canvas goes out of scope.
        panel.OffscreenCanvas = &canvas;
        panel.DrawBackground(canvas);
        // Scrolls to the top so that the paint starts at the document's first line.
        viewer.Document().SetScrollY(0);
        viewer.Document().Paint(canvas, {10, 0, width, height}, 1300, 10, 0);
        panel.OffscreenCanvas = nullptr;
    }
    QImage image = platform::ToQImage(picture);
    DrawFormControls(viewer.PaintPanel(), image);
    // The output name is converted from the local 8-bit encoding; a failed save throws
    // EFCreateError naming the file.
    if (!image.save(QString::fromLocal8Bit(output.c_str()), "PNG"))
        throw platform::EFCreateError("Cannot write \"" + output + "\"");
}

}  // namespace

// arguments[0] is the program. Example: "pagerend doc.html P" is not headless and goes to the
// window, while "pagerend --png x.png doc.html" is headless.
bool IsHeadless(const std::vector<std::string>& arguments) {
    return arguments.size() >= 2 && (arguments[1] == "-h" || arguments[1].rfind("--", 0) == 0);
}

// Only the first argument is looked at, so "pagerend doc.html --help" is not a request for help.
bool AnswerHelpOrVersion(const std::vector<std::string>& arguments, std::ostream& out) {
    if (arguments.size() < 2) return false;
    if (arguments[1] == "--help" || arguments[1] == "-h") {
        out << kUsage;
        return true;
    }
    if (arguments[1] == "--version") {
        out << "pagerend " << platform::SuiteVersion() << "\n";
        return true;
    }
    return false;
}

int RunHeadless(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (!IsHeadless(arguments)) return -1;
    if (AnswerHelpOrVersion(arguments, out)) return 0;
    std::string error;
    std::optional<Options> options;
    try {
        // An error comes back in one of two ways: Parse returns no options with error set, or an
        // exception's text is stored in error.
        options = Parse(arguments, error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!options) {
        err << "pagerend: " << error << "\n" << kUsage;
        return 2;
    }
    // A box would wait for nobody: its message goes to standard error and the run goes on.
    std::unique_ptr<platform::Dialogs> previous =
        platform::Dialogs::Install(std::make_unique<platform::StreamDialogs>(err));
    // previous is declared before the try block, so the earlier dialogs are put back on every
    // return, after the viewer has been destroyed.
    const platform::ScopeExit restore([&] { platform::Dialogs::Install(std::move(previous)); });
    try {
        TPagerender viewer;
        viewer.SetScrollBars(TScrollStyle::ssNone);
        viewer.SetBorderStyle(THTMLBorderStyle::htNone);
        // 600 is only the viewer's height. The layout follows the width, and WritePng uses the
        // document's own height.
        viewer.resize(options->Width, 600);
        viewer.SetViewImages(true);
        viewer.SetDefFontName("Comic Sans MS");
        viewer.SetDefFontSize(10);
        // All four margins are 1 cm, as kUsage states for --pdf.
        viewer.PrintMarginLeft = viewer.PrintMarginRight = viewer.PrintMarginTop =
            viewer.PrintMarginBottom = 1.0;
        viewer.ShowHtmlFile(options->File);
        if (options->Mode == "--dump-layout") {
            DumpLayout(viewer.Document(), out);
        } else if (options->Mode == "--png") {
            WritePng(viewer, options->Output);
        } else {
            TvwPrinter printer(options->Output, kPdfResolution);
            // From and To go to the printer as parsed; the defaults print from page 1 to
            // kLastPossiblePage.
            viewer.PrintPagesOn(printer, options->From, options->To);
        }
    } catch (const std::exception& e) {
        // Only the exception's text is written, for example "Can't locate file: FILE", without the
        // usage.
        err << e.what() << "\n";
        return 1;
    }
    return 0;
}
