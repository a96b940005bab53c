// Printing: a copy of the document laid out for the printable width in screen pixels, painted
// page by page through a mapping that keeps its size in inches; its blocks decide where a page
// ends.
#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "Pagerend.h"
#include "platform/core/Errors.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScopeExit.h"
#include "platform/draw/Screen.h"
#include "vwPrint.h"

namespace {

int Pixels(double centimetres, int resolution) {
    return static_cast<int>(std::trunc(centimetres * (1.0L / 2.54L) * resolution));
}

// The page's geometry in device pixels (Px) and screen pixels (Scr).
struct PageGeometry {
    int leftPx, topPx, widthPx, heightPx;
    int leftScr, topScr, widthScr, heightScr, pageWScr, pageHScr;
};

PageGeometry Measure(const TvwPrinter& printer, const TPagerender& viewer) {
    const int Rx = printer.ResolutionX(), Ry = printer.ResolutionY();
    const int Rs = platform::kPixelsPerInch;
    const TUnprintable& u = printer.Unprintable;
    const int URx = std::max(0, u.physicalWidth - printer.PageWidth() - u.offsetX);
    const int URy = std::max(0, u.physicalHeight - printer.PageHeight() - u.offsetY);
    PageGeometry g{};
    g.leftPx = Pixels(viewer.PrintMarginLeft, Rx) - u.offsetX;
    g.leftScr = platform::MulDiv(g.leftPx, Rs, Rx);
    const int rightPx = Pixels(viewer.PrintMarginRight, Rx) - URx;
    g.widthPx = printer.PageWidth() - rightPx - g.leftPx;
    g.widthScr = platform::MulDiv(g.widthPx, Rs, Rx) - kLayoutMargin;
    g.topPx = Pixels(viewer.PrintMarginTop, Ry) - u.offsetY;
    g.topScr = platform::MulDiv(g.topPx, Rs, Ry);
    const int bottomPx = Pixels(viewer.PrintMarginBottom, Ry) - URy;
    g.heightPx = printer.PageHeight() - g.topPx - bottomPx;
    g.heightScr = platform::MulDiv(g.heightPx, Rs, Ry);
    g.pageHScr = platform::MulDiv(printer.PageHeight(), Rs, Ry);
    g.pageWScr = platform::MulDiv(printer.PageWidth(), Rs, Rx);
    return g;
}

}  // namespace

void TPagerender::PrintPages(int FromPage, int ToPage) {
    FPrintPage = 0;
    if (FBusy || FDocument->Count() == 0) return;
    PrintPagesOn(CurrentPrinter(), FromPage, ToPage);
}

void TPagerender::PrintPagesOn(TvwPrinter& printer, int FromPage, int ToPage) {
    FPrintPage = 0;
    if (FBusy || FDocument->Count() == 0) return;
    // The whole job holds the viewer: no link, load or close gets in between its pages.
    const Processing busy(*this);
    std::unique_ptr<TSectionList> doc = FDocument->Duplicate();
    doc->SetScrollY(0);
    doc->PrintMode = true;
    doc->SetBackgroundColor(platform::clWhite);
    const PageGeometry g = Measure(printer, *this);
    if (g.widthScr <= 0 || g.heightScr <= 0)
        throw platform::EPrinter("The print margins leave no room on the page");
    // Whatever happens, the job is closed, the page count left at the last page laid out and
    // the printer that was current before made current again.
    // A document that ended before the first page wanted gives no sheet at all.
    auto closeJob = [&] {
        if (FPrintPage <= FromPage)
            printer.AbortJob();
        else
            printer.EndJob();
    };
    TvwPrinter* const previous = printer.MakeCurrent();
    const platform::ScopeExit finish([&] {
        if (printer.IsPrinting) {
            try {
                closeJob();
            } catch (...) {
            }
        }
        if (FPrintPage > 0) --FPrintPage;
        TvwPrinter::SetCurrent(previous);
    });
    FPrintPage = 1;
    printer.BeginJob();
    platform::Canvas& canvas = printer.Canvas();
    const int Rs = platform::kPixelsPerInch;
    const platform::Size screen{Rs, Rs};
    const platform::Size device{printer.ResolutionX(), printer.ResolutionY()};
    canvas.SetMapping(screen, device);
    doc->Arrange(canvas, {0, 0, g.widthScr}, 0);
    const platform::Region clip = platform::Region::Rectangle(
        g.leftPx - 1, g.topPx - 1, g.leftPx + g.widthPx + 2, g.topPx + g.heightPx + 2);
    std::int32_t Y = 0;
    bool stop = false;
    while (FPrintPage <= ToPage && !stop) {
        const platform::Rect page{g.leftScr, Y, g.leftScr + g.widthScr, Y + g.heightScr};
        canvas.SetMapping(screen, device);
        canvas.SetWindowOrg(0, Y - g.topScr);
        canvas.SelectClipRegion(clip);
        if (FPrintPage < FromPage) {
            // Painted far right of the paper, so that the page ends where a printed one would.
            doc->Paint(canvas, page, g.widthScr, 3 * g.widthScr + g.leftScr, 0);
        } else {
            doc->Paint(canvas, page, g.widthScr, g.leftScr, 0);
            if (OnPrintHeader || OnPrintFooter) {
                canvas.RemoveClipRegion();
                // What the events change of the canvas stays theirs.
                const platform::Font font = canvas.GetFont();
                const platform::Pen pen = canvas.pen;
                const platform::Brush brush = canvas.brush;
                const platform::TextAlign align = canvas.GetTextAlign();
                canvas.SetTextAlign(platform::TextAlign::Top);
                if (OnPrintHeader) {
                    canvas.SetWindowOrg(0, 0);
                    OnPrintHeader(*this, canvas, FPrintPage, g.pageWScr, g.topScr, stop);
                }
                if (OnPrintFooter) {
                    canvas.SetWindowOrg(0, -(g.topScr + g.heightScr));
                    OnPrintFooter(*this, canvas, FPrintPage, g.pageWScr,
                                  g.pageHScr - (g.topScr + g.heightScr), stop);
                }
                canvas.SetFont(font);
                canvas.pen = pen;
                canvas.brush = brush;
                canvas.SetTextAlign(align);
            }
        }
        std::int32_t next = doc->PageBreakY;
        // A page that would end where it began (a block as tall as the page that does not
        // fit) ends at its bottom instead, so that the print always moves on.
        if (next <= Y) next = Y + g.heightScr;
        Y = next;
        if (!doc->LineTopAtY(Y).Block) stop = true;
        if (!stop && FromPage <= FPrintPage && FPrintPage < ToPage) printer.NextPage();
        ++FPrintPage;
    }
    closeJob();  // here an error in ending the job (a PDF not written) reaches the caller
}
