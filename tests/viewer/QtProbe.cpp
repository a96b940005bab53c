// Built only by the test engine_sees_no_qt, which passes when the second include fails: the
// engine's own headers are found, Qt's are not.
#include <QString>

#include "platform/draw/Canvas.h"
