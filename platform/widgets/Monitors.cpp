/*
 * Reads monitor sizes from Qt's screen list and centres windows on the first monitor.
 */
#include "platform/widgets/Monitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

QSize MonitorSize(int index) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    // An index outside the list gives a default-constructed QSize.
    if (index < 0 || index >= screens.size()) return {};
    return screens[index]->geometry().size();
}

void CenterOnMonitor0(QWidget* window) {
    const QSize monitor = MonitorSize(0);
    // A 1920x1080 monitor and an 800x600 window give 560,240. A window larger than the monitor
    // gets negative coordinates.
    window->move((monitor.width() - window->width()) / 2,
                 (monitor.height() - window->height()) / 2);
}

}  // namespace platform
