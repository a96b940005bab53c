// Duoplan: edits the pair start list of a barometer or Monrad tournament.
#include "Main.h"

#include <QApplication>
#include <QIcon>
#include <iostream>

#include "platform/core/CommandLine.h"
#include "platform/core/Norwegian.h"
#include "platform/widgets/FocusTrace.h"

namespace {

// Printed for -h and --help; it describes the file format and the keyboard use.
constexpr const char* kUsage =
    "Usage: duoplan [FILE]\n"
    "\n"
    "Edits the pair start list FILE (a .NAV file, the scoring program's 62-byte records, two\n"
    "pairs a table) of a barometer or Monrad pair tournament; without FILE the window opens\n"
    "empty and \"Velg Fil\" in the menu opens a list. \"Lagre\" saves the list into its file.\n"
    "\n"
    "Keys: the keyboard starts in the list of pairs, where Up and Down choose a pair; Tab and\n"
    "Shift+Tab go through the controls, Up and Down step a focused count or its arrows, and\n"
    "Enter in a field of the chosen pair is \"OK\".\n"
    "\n"
    "Options:\n"
    "  -h, --help  this text\n"
    "  --version   the program's version\n";

}  // namespace

int main(int argc, char* argv[]) {
    std::vector<std::string> arguments(argv, argv + argc);
    // The command line is answered before any QApplication exists, so help and version print and
    // return their status without opening a window.
    if (const auto status =
            platform::AnswerCommandLine(arguments, "duoplan", kUsage, std::cout, std::cerr))
        return *status;
    // QApplication is created only when the program goes on to open its window.
    QApplication application(argc, argv);
    QApplication::setApplicationName("Duoplan");
    QApplication::setWindowIcon(QIcon(":/icons/duoplan.svg"));
    platform::UseNorwegian();
    platform::StartFocusTrace();
    // The program file's own path, whatever name it was started by.
    arguments[0] = QCoreApplication::applicationFilePath().toStdString();
    // Any second argument passes through unchanged as the start list that the window opens on its
    // first activation.
    startlist::TMainForm mainForm(arguments);
    mainForm.show();
    return application.exec();
}
