// ui_shot WINDOW FILE: saves a picture of the X window (its id as xdotool gives it) of the
// display named by DISPLAY as a PNG file, as the X server shows it.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <string>

int main(int argc, char* argv[]) {
    if (argc != 3) return 2;
    QGuiApplication application(argc, argv);
    const QPixmap picture =
        QGuiApplication::primaryScreen()->grabWindow(static_cast<WId>(std::stoull(argv[1])));
    return picture.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
