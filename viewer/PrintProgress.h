#pragma once
// While a print from the window runs: a dialog that says which page has gone out, and whose
// cancel button aborts the job as the printer's own abort does, so that nothing of it is left
// (a PDF is not written at all).
#include <QProgressDialog>

#include "Pagerend.h"

class TPrintProgress {
  public:
    // Follows the viewer's prints for its lifetime, in a dialog over the window.
    TPrintProgress(TPagerender& viewer, QWidget* window);
    ~TPrintProgress();
    TPrintProgress(const TPrintProgress&) = delete;
    TPrintProgress& operator=(const TPrintProgress&) = delete;

  private:
    void PagePrinted(TPagerender& sender, platform::Canvas& canvas, int numPage, int w, int h,
                     bool& stopPrinting);

    TPagerender& FViewer;
    TPagePrinted FViewerHeader;  // the viewer's own, called on and given back
    QProgressDialog FDialog;
};
