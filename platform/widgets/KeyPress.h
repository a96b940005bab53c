#pragma once
// Typed characters as the key filters of our windows see them: one Windows-1252 character at a
// time (backspace is 8), before the control takes it. A handler that sets the key to 0
// discards it. Only printable characters and backspace pass through: keys that carry a control
// character as their text under X11 (Tab "\t", Delete "\x7f", Return, Escape, Ctrl+A) and keys
// that type nothing (arrows, Home, End) go to the control untouched, as they do in any edit.
#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace platform {

using KeyPressHandler = std::function<void(QObject* sender, char& key)>;

// Routes the characters typed into the widget through the handler (run through the guard).
void OnKeyPress(QWidget* widget, KeyPressHandler handler);

// The character a key event types as the filters see it (8 for backspace), or 0 when it types
// none and passes them by.
char TypedCharacter(const QKeyEvent& event);

}  // namespace platform
