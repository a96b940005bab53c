/*
 * Wraps one QPrinter (the default system printer, a PDF file or one set up by the print dialog)
 * and runs a job on it. BeginJob opens a painter and a canvas, NextPage turns pages, and EndJob or
 * AbortJob closes them. CheckPrinting holds these calls to that order through IsPrinting. PDF
 * output is written to the file name plus ".part" and renamed only at the end of a whole job. The
 * process-wide current printer is kept apart from ownership: Current points at it, and Owned holds
 * only the one CurrentPrinter makes.
 */
#include "vwPrint.h"

#include <unistd.h>

#include <QFile>
#include <QPageSize>
#include <QPrinterInfo>
#include <cstdio>

#include "platform/core/Application.h"
#include "platform/core/Errors.h"
#include "platform/core/QtText.h"

namespace {

TvwPrinter*& Current() {
    static TvwPrinter* current = nullptr;
    return current;
}

std::unique_ptr<TvwPrinter>& Owned() {
    static std::unique_ptr<TvwPrinter> owned;
    return owned;
}

// Offsets are the printable page's top-left corner less the paper's: a page rect starting at (120,
// 100) on paper at (0, 0) gives OffsetX 120 and OffsetY 100.
TUnprintable UnprintableOf(const QPrinter& printer) {
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    return {paper.width(), paper.height(), page.left() - paper.left(), page.top() - paper.top()};
}

}  // namespace

TvwPrinter::TvwPrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) throw platform::EPrinter("There is no default printer currently selected");
    FPrinter = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!FPrinter->isValid()) throw platform::EPrinter("Printer selected is not valid");
    Unprintable = UnprintableOf(*FPrinter);
}

// Unprintable keeps its defaults here: physical size unknown and no offset.
TvwPrinter::TvwPrinter(const std::string& pdfFileName, int resolution)
    : FPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      FPdfFileName(pdfFileName),
      FPartName(pdfFileName + ".part") {
    FPrinter->setOutputFormat(QPrinter::PdfFormat);
    FPrinter->setOutputFileName(QString::fromLocal8Bit(FPartName.c_str()));
    FPrinter->setResolution(resolution);
    FPrinter->setPageSize(QPageSize(QPageSize::A4));
    FPrinter->setFullPage(true);
    FPrinter->setPageMargins(QMarginsF(0, 0, 0, 0));
}

// A printer with an output file name is taken to write a file and skips the validity check; its
// output is moved to the ".part" name, as with the PDF constructor.
TvwPrinter::TvwPrinter(std::unique_ptr<QPrinter> printer) : FPrinter(std::move(printer)) {
    const bool toFile = !FPrinter->outputFileName().isEmpty();
    if (!toFile && !FPrinter->isValid()) throw platform::EPrinter("Printer selected is not valid");
    if (toFile) {
        FPdfFileName = QFile::encodeName(FPrinter->outputFileName()).toStdString();
        FPartName = FPdfFileName + ".part";
        FPrinter->setOutputFileName(QFile::decodeName(FPartName.c_str()));
    }
    Unprintable = UnprintableOf(*FPrinter);
}

// A job still open is ended so that its file is finished or removed; any error is swallowed,
// because an exception leaving a destructor would end the program.
TvwPrinter::~TvwPrinter() {
    if (IsPrinting) {
        try {
            EndJob();
        } catch (...) {
        }
    }
    // A current pointer left on this printer would dangle.
    if (Current() == this) Current() = nullptr;
}

void TvwPrinter::CheckPrinting(bool expected) const {
    if (IsPrinting == expected) return;
    throw platform::EPrinter(expected ? "Printer is not currently printing"
                                      : "Printing in progress");
}

void TvwPrinter::BeginJob() {
    CheckPrinting(false);
    FPrinter->setDocName(platform::ToQString(JobTitle.substr(0, 31)));
    FPainter = std::make_unique<QPainter>();
    // On failure the painter is dropped and IsPrinting stays false, so a later BeginJob may try
    // again.
    if (!FPainter->begin(FPrinter.get())) {
        FPainter.reset();
        if (!FPdfFileName.empty())
            throw platform::EPrinter("Cannot write \"" + FPdfFileName + "\"");
        throw platform::EPrinter("Printer selected is not valid");
    }
    // Pictures go to the page as they are: a GIF's sharp edges and pure colours, not JPEG's.
    FPainter->setRenderHint(QPainter::LosslessImageRendering);
    FCanvas = std::make_unique<platform::QtCanvas>(*FPainter, false);
    IsPrinting = true;
    IsAborted = false;
    PageNo = 1;
}

void TvwPrinter::NextPage() {
    CheckPrinting(true);
    FCanvas->NewPage();
    ++PageNo;
    platform::ProcessMessages();  // the window stays alive while pages go out
}

// The canvas draws through the painter, so it is flushed and dropped before the painter ends. Job
// state is reset before the file is handled, so the printer is idle even when this throws.
void TvwPrinter::EndJob() {
    CheckPrinting(true);
    FCanvas->Flush();
    FCanvas.reset();
    const bool aborted = IsAborted;
    if (aborted) FPrinter->abort();
    const bool written = FPainter->end() && !aborted;
    FPainter.reset();
    IsPrinting = false;
    IsAborted = false;
    PageNo = 0;
    if (FPdfFileName.empty()) return;
    // Only a whole file takes the PDF's name.
    if (!written || std::rename(FPartName.c_str(), FPdfFileName.c_str()) != 0) {
        // An aborted job's part file is removed without raising an error.
        std::remove(FPartName.c_str());
        if (!aborted) throw platform::EPrinter("Cannot write \"" + FPdfFileName + "\"");
    }
}

void TvwPrinter::AbortJob() {
    CheckPrinting(true);
    IsAborted = true;
    EndJob();
}

platform::QtCanvas& TvwPrinter::Canvas() {
    CheckPrinting(true);
    return *FCanvas;
}

int TvwPrinter::PageWidth() const { return FPrinter->width(); }
int TvwPrinter::PageHeight() const { return FPrinter->height(); }
int TvwPrinter::ResolutionX() const { return FPrinter->logicalDpiX(); }
int TvwPrinter::ResolutionY() const { return FPrinter->logicalDpiY(); }

TvwPrinter* TvwPrinter::SetCurrent(TvwPrinter* printer) {
    TvwPrinter* previous = Current();
    Current() = printer;
    return previous;
}

// A default printer that fails to open throws before Owned or Current change; when Current has
// been reset to null, a later call replaces the owned printer.
TvwPrinter& CurrentPrinter() {
    if (!Current()) {
        Owned() = std::make_unique<TvwPrinter>();
        Current() = Owned().get();
    }
    return *Current();
}
