/*
 * Sets up the system print dialog for the window's print. It turns the printer's choice into one
 * run of pages and names the job after the document's title or its file name.
 */
#include "PrintJob.h"

#include <QFile>
#include <QPageRanges>
#include <QPrintDialog>
#include <filesystem>

#include "platform/core/Errors.h"
#include "platform/core/QtText.h"

bool RunPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    // There is no selection or current page to print: every page, or a range of them.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // The dialog's upper bound matches TPageRange's default last page.
    dialog.setMinMax(1, kLastPossiblePage);
    return dialog.exec() == QDialog::Accepted;
}

TPageRange ChosenPages(const QPrinter& printer) {
    // Any choice other than a page range, such as all pages, gives the default range of every
    // page.
    if (printer.printRange() != QPrinter::PageRange) return {};
    const QList<QPageRanges::Range> runs = printer.pageRanges().toRangeList();
    // A choice such as "1-2, 5" makes two runs and is refused with EPrinter.
    if (runs.size() > 1)
        throw platform::EPrinter(
            "Pagerend skriver ut \xE9n sammenhengende rekke sider om gangen, for eksempel 2-5.");
    if (runs.empty()) return {};
    return {runs.front().from, runs.front().to};
}

std::string JobName(const TPagerender& viewer) {
    // simplified() trims the title and collapses its inner spaces, so a title of only blanks falls
    // back to the file name.
    const QString title = platform::ToQString(viewer.Title()).simplified();
    if (!title.isEmpty()) return platform::FromQString(title);
    const std::string file = std::filesystem::path(viewer.CurrentFile()).filename().string();
    // The file name is decoded from the local file-name encoding.
    return platform::FromQString(QFile::decodeName(file.c_str()));
}
