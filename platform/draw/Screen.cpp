/*
 * Asks Qt for the primary screen's colour depth, and gives 24 when there is no screen.
 */
#include "platform/draw/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

int ScreenBitsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 24;
}

}  // namespace platform
