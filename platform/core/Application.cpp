/*
 * Answers the engine through Qt's core application object; with no such object yet, Terminating
 * reports the program as ending.
 */
#include "platform/core/Application.h"

#include <QCoreApplication>

#include "platform/core/QtText.h"

namespace platform {

std::string ProgramTitle() { return FromQString(QCoreApplication::applicationName()); }

void ProcessMessages() { QCoreApplication::processEvents(); }

bool Terminating() { return !QCoreApplication::instance() || QCoreApplication::closingDown(); }

}  // namespace platform
