#pragma once
// The printer of a print job: the system's default printer (CUPS), or a PDF file. It opens the
// job, starts and ends pages, and gives a canvas that refuses drawing outside a job. A PDF is
// written beside its name and put in place only when the job ends whole: an aborted job leaves
// no half-written file.
#include <QPainter>
#include <QPrinter>
#include <memory>
#include <string>

#include "platform/draw/QtCanvas.h"

// What a printer cannot print on: the physical page and the offset of the printable area, in
// device pixels. A PDF page is printable to its edges.
struct TUnprintable {
    int PhysicalWidth = -1, PhysicalHeight = -1;  // -1: not known
    int OffsetX = 0, OffsetY = 0;
};

class TvwPrinter {
  public:
    // The system's default printer; EPrinter when there is none or it is not valid.
    TvwPrinter();
    // A PDF file of A4 pages at the given resolution.
    TvwPrinter(const std::string& pdfFileName, int resolution);
    // A printer set up elsewhere (by the print dialog); a PDF file it is to write is written
    // as the one above.
    explicit TvwPrinter(std::unique_ptr<QPrinter> printer);
    ~TvwPrinter();
    TvwPrinter(const TvwPrinter&) = delete;
    TvwPrinter& operator=(const TvwPrinter&) = delete;

    int PageNo = 0;
    std::string JobTitle;
    bool IsPrinting = false;
    bool IsAborted = false;
    TUnprintable Unprintable;

    // Raises "Printer is not currently printing" or "Printing in progress".
    void CheckPrinting(bool expected) const;
    void BeginJob();
    void NextPage();
    void EndJob();
    void AbortJob();
    platform::QtCanvas& Canvas();
    // The printable area and the resolutions, in device pixels.
    int PageWidth() const;
    int PageHeight() const;
    int ResolutionX() const;
    int ResolutionY() const;
    // Makes this the current printer and returns the one before (null for none).
    TvwPrinter* MakeCurrent() { return SetCurrent(this); }
    // Makes printer (null: none) the current one and returns the one before.
    static TvwPrinter* SetCurrent(TvwPrinter* printer);

  private:
    std::unique_ptr<QPrinter> FPrinter;
    std::unique_ptr<QPainter> FPainter;
    std::unique_ptr<platform::QtCanvas> FCanvas;
    std::string FPdfFileName;
    std::string FPartName;
};

// The current printer: made (the system's default) when there is none.
TvwPrinter& CurrentPrinter();
