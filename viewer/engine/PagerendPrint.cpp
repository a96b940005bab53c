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
    int LeftPx, TopPx, WidthPx, HeightPx;
    int LeftScr, TopScr, WidthScr, HeightScr, PageWScr, PageHScr;
};

PageGeometry Measure(const TvwPrinter& printer, const TPagerender& viewer) {
    const int rx = printer.ResolutionX(), ry = printer.ResolutionY();
    const int rs = platform::kPixelsPerInch;
    const TUnprintable& u = printer.Unprintable;
    const int uRx = std::max(0, u.PhysicalWidth - printer.PageWidth() - u.OffsetX);
    const int uRy = std::max(0, u.PhysicalHeight - printer.PageHeight() - u.OffsetY);
    PageGeometry g{};
    g.LeftPx = Pixels(viewer.PrintMarginLeft, rx) - u.OffsetX;
    g.LeftScr = platform::MulDiv(g.LeftPx, rs, rx);
    const int rightPx = Pixels(viewer.PrintMarginRight, rx) - uRx;
    g.WidthPx = printer.PageWidth() - rightPx - g.LeftPx;
    g.WidthScr = platform::MulDiv(g.WidthPx, rs, rx) - kLayoutMargin;
    g.TopPx = Pixels(viewer.PrintMarginTop, ry) - u.OffsetY;
    g.TopScr = platform::MulDiv(g.TopPx, rs, ry);
    const int bottomPx = Pixels(viewer.PrintMarginBottom, ry) - uRy;
    g.HeightPx = printer.PageHeight() - g.TopPx - bottomPx;
    g.HeightScr = platform::MulDiv(g.HeightPx, rs, ry);
    g.PageHScr = platform::MulDiv(printer.PageHeight(), rs, ry);
    g.PageWScr = platform::MulDiv(printer.PageWidth(), rs, rx);
    return g;
}

}  // namespace

void TPagerender::PrintPages(int fromPage, int toPage) {
    FPrintPage = 0;
    if (FBusy || FDocument->Count() == 0) return;
    PrintPagesOn(CurrentPrinter(), fromPage, toPage);
}

void TPagerender::PrintPagesOn(TvwPrinter& printer, int fromPage, int toPage) {
    FPrintPage = 0;
    if (FBusy || FDocument->Count() == 0) return;
    // The whole job holds the viewer: no link, load or close gets in between its pages.
    const Processing busy(*this);
    std::unique_ptr<TSectionList> doc = FDocument->Duplicate();
    doc->SetScrollY(0);
    doc->PrintMode = true;
    doc->SetBackgroundColor(platform::kClWhite);
    const PageGeometry g = Measure(printer, *this);
    if (g.WidthScr <= 0 || g.HeightScr <= 0)
        throw platform::EPrinter("The print margins leave no room on the page");
    // Whatever happens, the job is closed, the page count left at the last page laid out and
    // the printer that was current before made current again.
    // A document that ended before the first page wanted gives no sheet at all.
    auto closeJob = [&] {
        if (FPrintPage <= fromPage)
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
    const int rs = platform::kPixelsPerInch;
    const platform::Size screen{rs, rs};
    const platform::Size device{printer.ResolutionX(), printer.ResolutionY()};
    canvas.SetMapping(screen, device);
    doc->Arrange(canvas, {0, 0, g.WidthScr}, 0);
    const platform::Region clip = platform::Region::Rectangle(
        g.LeftPx - 1, g.TopPx - 1, g.LeftPx + g.WidthPx + 2, g.TopPx + g.HeightPx + 2);
    std::int32_t y = 0;
    bool stop = false;
    while (FPrintPage <= toPage && !stop) {
        const platform::Rect page{g.LeftScr, y, g.LeftScr + g.WidthScr, y + g.HeightScr};
        canvas.SetMapping(screen, device);
        canvas.SetWindowOrg(0, y - g.TopScr);
        canvas.SelectClipRegion(clip);
        if (FPrintPage < fromPage) {
            // Painted far right of the paper, so that the page ends where a printed one would.
            doc->Paint(canvas, page, g.WidthScr, 3 * g.WidthScr + g.LeftScr, 0);
        } else {
            doc->Paint(canvas, page, g.WidthScr, g.LeftScr, 0);
            if (OnPrintHeader || OnPrintFooter) {
                canvas.RemoveClipRegion();
                // What the events change of the canvas stays theirs.
                const platform::Font font = canvas.GetFont();
                const platform::Pen pen = canvas.Pen;
                const platform::Brush brush = canvas.Brush;
                const platform::TextAlign align = canvas.GetTextAlign();
                canvas.SetTextAlign(platform::TextAlign::Top);
                if (OnPrintHeader) {
                    canvas.SetWindowOrg(0, 0);
                    OnPrintHeader(*this, canvas, FPrintPage, g.PageWScr, g.TopScr, stop);
                }
                if (OnPrintFooter) {
                    canvas.SetWindowOrg(0, -(g.TopScr + g.HeightScr));
                    OnPrintFooter(*this, canvas, FPrintPage, g.PageWScr,
                                  g.PageHScr - (g.TopScr + g.HeightScr), stop);
                }
                canvas.SetFont(font);
                canvas.Pen = pen;
                canvas.Brush = brush;
                canvas.SetTextAlign(align);
            }
        }
        std::int32_t next = doc->PageBreakY;
        // A page that would end where it began (a block as tall as the page that does not
        // fit) ends at its bottom instead, so that the print always moves on.
        if (next <= y) next = y + g.HeightScr;
        y = next;
        if (!doc->LineTopAtY(y).Block) stop = true;
        if (!stop && fromPage <= FPrintPage && FPrintPage < toPage) printer.NextPage();
        ++FPrintPage;
    }
    closeJob();  // here an error in ending the job (a PDF not written) reaches the caller
}
