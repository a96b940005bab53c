#include "platform/widgets/FocusTrace.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

namespace platform {
namespace {

QString NameOf(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (!widget->objectName().isEmpty()) return widget->objectName();
        if (widget->isWindow()) return widget->metaObject()->className();
    }
    return "-";
}

}  // namespace

void StartFocusTrace() {
    const QString path = qEnvironmentVariable("BRIDGE_FOCUS_TRACE");
    if (path.isEmpty()) return;
    auto* file = new QFile(path, qApp);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return;
    // Unbuffered, a line at a time, so that a reader never sees half a line.
    QObject::connect(qApp, &QApplication::focusChanged, file, [file](QWidget*, QWidget* now) {
        file->write(("focus " + NameOf(now) + "\n").toUtf8());
    });
}

}  // namespace platform
