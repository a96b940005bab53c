#include "vwPrint.h"

#include <unistd.h>

#include <QPageSize>
#include <QPrinterInfo>
#include <cstdio>

#include "platform/core/Application.h"
#include "platform/core/Errors.h"

namespace {

TvwPrinter*& Current() {
    static TvwPrinter* current = nullptr;
    return current;
}

std::unique_ptr<TvwPrinter>& Owned() {
    static std::unique_ptr<TvwPrinter> owned;
    return owned;
}

}  // namespace

TvwPrinter::TvwPrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) throw platform::EPrinter("There is no default printer currently selected");
    printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer_->isValid()) throw platform::EPrinter("Printer selected is not valid");
    const QRect paper = printer_->paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer_->pageRect(QPrinter::DevicePixel).toRect();
    Unprintable = {paper.width(), paper.height(), page.left() - paper.left(),
                   page.top() - paper.top()};
}

TvwPrinter::TvwPrinter(const std::string& pdfFileName, int resolution)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      pdfFileName_(pdfFileName),
      partName_(pdfFileName + ".part") {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(QString::fromLocal8Bit(partName_.c_str()));
    printer_->setResolution(resolution);
    printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setFullPage(true);
    printer_->setPageMargins(QMarginsF(0, 0, 0, 0));
}

TvwPrinter::~TvwPrinter() {
    if (IsPrinting) {
        try {
            EndJob();
        } catch (...) {
        }
    }
    if (Current() == this) Current() = nullptr;
}

void TvwPrinter::CheckPrinting(bool expected) const {
    if (IsPrinting == expected) return;
    throw platform::EPrinter(expected ? "Printer is not currently printing"
                                      : "Printing in progress");
}

void TvwPrinter::BeginJob() {
    CheckPrinting(false);
    printer_->setDocName(QString::fromLocal8Bit(JobTitle.substr(0, 31).c_str()));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        painter_.reset();
        if (!pdfFileName_.empty())
            throw platform::EPrinter("Cannot write \"" + pdfFileName_ + "\"");
        throw platform::EPrinter("Printer selected is not valid");
    }
    canvas_ = std::make_unique<platform::QtCanvas>(*painter_, false);
    IsPrinting = true;
    IsAborted = false;
    PageNo = 1;
}

void TvwPrinter::NextPage() {
    CheckPrinting(true);
    canvas_->NewPage();
    ++PageNo;
    platform::ProcessMessages();  // the window stays alive while pages go out
}

void TvwPrinter::EndJob() {
    CheckPrinting(true);
    canvas_->Flush();
    canvas_.reset();
    const bool aborted = IsAborted;
    if (aborted) printer_->abort();
    const bool written = painter_->end() && !aborted;
    painter_.reset();
    IsPrinting = false;
    IsAborted = false;
    PageNo = 0;
    if (pdfFileName_.empty()) return;
    // Only a whole file takes the PDF's name.
    if (!written || std::rename(partName_.c_str(), pdfFileName_.c_str()) != 0) {
        std::remove(partName_.c_str());
        if (!aborted) throw platform::EPrinter("Cannot write \"" + pdfFileName_ + "\"");
    }
}

void TvwPrinter::AbortJob() {
    CheckPrinting(true);
    IsAborted = true;
    EndJob();
}

platform::QtCanvas& TvwPrinter::Canvas() {
    CheckPrinting(true);
    return *canvas_;
}

int TvwPrinter::PageWidth() const { return printer_->width(); }
int TvwPrinter::PageHeight() const { return printer_->height(); }
int TvwPrinter::ResolutionX() const { return printer_->logicalDpiX(); }
int TvwPrinter::ResolutionY() const { return printer_->logicalDpiY(); }

TvwPrinter* TvwPrinter::SetCurrent(TvwPrinter* printer) {
    TvwPrinter* previous = Current();
    Current() = printer;
    return previous;
}

TvwPrinter& CurrentPrinter() {
    if (!Current()) {
        Owned() = std::make_unique<TvwPrinter>();
        Current() = Owned().get();
    }
    return *Current();
}
