#pragma once
// Where our windows are placed: monitor 0, whatever the window manager would choose.
#include <QSize>

class QWidget;

namespace platform {

QSize MonitorSize(int index);
// Centres a window on monitor 0: (monitor size - window size) / 2, without the monitor's origin.
void CenterOnMonitor0(QWidget* window);

}  // namespace platform
