// Pagerend: shows one HTML file in a window and prints it; or, for scripts, writes its layout,
// a picture of it or its printed pages without opening a window.
#include <QApplication>
#include <QIcon>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "Form1.h"
#include "Headless.h"
#include "platform/core/Norwegian.h"
#include "platform/widgets/FocusTrace.h"

int main(int argc, char* argv[]) {
    const std::vector<std::string> arguments(argv, argv + argc);
    if (AnswerHelpOrVersion(arguments, std::cout)) return 0;
    // The headless outputs never need a display.
    if (IsHeadless(arguments) && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    QApplication::setApplicationName("Pagerend");
    QApplication::setWindowIcon(QIcon(":/icons/pagerend.svg"));
    if (const int status = RunHeadless(arguments, std::cout, std::cerr); status >= 0) return status;
    platform::UseNorwegian();
    platform::StartFocusTrace();
    TForm1 form(arguments);
    form.show();
    return QApplication::exec();
}
