#include "PrintProgress.h"

#include "vwPrint.h"

namespace {

// A print of a page or two is done before the dialog would be read.
constexpr int kShowAfterMilliseconds = 500;

}  // namespace

TPrintProgress::TPrintProgress(TPagerender& viewer, QWidget* window)
    : FViewer(viewer), FViewerHeader(viewer.OnPrintHeader), FDialog(window) {
    FDialog.setWindowTitle("Print");
    FDialog.setLabelText("Side 1");
    FDialog.setCancelButtonText("Avbryt");
    // The print finds where each page ends as it paints it, so the number of pages is known
    // only after the last: the bar shows that the job runs, the label how far it has come.
    FDialog.setRange(0, 0);
    FDialog.setWindowModality(Qt::WindowModal);
    FDialog.setMinimumDuration(kShowAfterMilliseconds);
    viewer.OnPrintHeader = [this](TPagerender& sender, platform::Canvas& canvas, int numPage, int w,
                                  int h, bool& stopPrinting) {
        PagePrinted(sender, canvas, numPage, w, h, stopPrinting);
    };
}

TPrintProgress::~TPrintProgress() { FViewer.OnPrintHeader = std::move(FViewerHeader); }

void TPrintProgress::PagePrinted(TPagerender& sender, platform::Canvas& canvas, int numPage, int w,
                                 int h, bool& stopPrinting) {
    if (FViewerHeader) FViewerHeader(sender, canvas, numPage, w, h, stopPrinting);
    FDialog.setLabelText(QString("Side %1").arg(numPage));
    if (!FDialog.wasCanceled()) return;
    // The printing makes its printer current for the job; aborted, the job ends without output.
    CurrentPrinter().IsAborted = true;
    stopPrinting = true;
}
