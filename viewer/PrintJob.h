#pragma once
// What a print from the window asks for: the system's print dialog, the pages it chose, and
// the name the job carries.
#include <QPrinter>
#include <string>

#include "Pagerend.h"

class QWidget;

// The pages FromPage..ToPage to print.
struct TPageRange {
    int FromPage = 1;
    int ToPage = kLastPossiblePage;
};

// The system's print dialog (printer, pages, copies) on the printer; false when cancelled.
bool RunPrintDialog(QPrinter& printer, QWidget* parent);
// The pages the dialog chose: all of them unless a range was given. The viewer prints one run
// of pages a job, so a choice of several runs ("1-2, 5") is refused with a message.
TPageRange ChosenPages(const QPrinter& printer);
// The spooler's name of the job: the document's title, else the name of its file.
std::string JobName(const TPagerender& viewer);
