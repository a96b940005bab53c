// KVB: writes the seating file of an individual tournament for Rundeverket.
#include "Main.h"

#include <QApplication>
#include <QIcon>
#include <iostream>

#include "platform/core/CommandLine.h"
#include "platform/core/Norwegian.h"
#include "platform/widgets/FocusTrace.h"

namespace {

// Usage text passed to AnswerCommandLine together with the program name.
constexpr const char* kUsage =
    "Usage: kvb\n"
    "\n"
    "Writes the seating file (a .KVB file of 14-byte records, read by Rundeverket) of an\n"
    "individual tournament: set the number of tables, stationary players and groups, type group\n"
    "1's first round into the grid, one player number a seat, and \"Skriv ny fil\" checks it,\n"
    "asks for the file's name and writes every round of every table of every group.\n"
    "\n"
    "Keys: Tab and Shift+Tab go through the controls; in the grid Tab moves to the next seat,\n"
    "from the last back to the first, and Ctrl+Tab and Ctrl+Shift+Tab leave it. Up and Down\n"
    "step a focused count or its arrows; Ctrl+S is \"Skriv ny fil\".\n"
    "\n"
    "Options:\n"
    "  -h, --help  this text\n"
    "  --version   the program's version\n";

}  // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string> arguments(argv, argv + argc);
    // The command line is answered before any window exists, and a returned status ends the
    // program with that status.
    if (const auto status =
            platform::AnswerCommandLine(arguments, "kvb", kUsage, std::cout, std::cerr))
        return *status;
    QApplication application(argc, argv);
    QApplication::setApplicationName("KVB");
    QApplication::setWindowIcon(QIcon(":/icons/kvb.svg"));
    platform::UseNorwegian();
    // The trace starts before the window is built; CreateControls names its controls so the trace
    // can tell them apart.
    platform::StartFocusTrace();
    // The constructor builds, wires and fills the window; exec runs until it is closed.
    seating::TMainForm mainForm;
    mainForm.show();
    return application.exec();
}
