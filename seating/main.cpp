// KVB: writes the seating file of an individual tournament for Rundeverket.
#include "Main.h"

#include <QApplication>

#include "platform/widgets/FocusTrace.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("KVB");
    platform::StartFocusTrace();
    seating::TMainForm mainForm;
    mainForm.show();
    return application.exec();
}
