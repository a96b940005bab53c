#pragma once
// For the tests that drive our programs from outside, through a real X server: when the
// environment names a file in BRIDGE_FOCUS_TRACE, every change of the keyboard focus is written
// to it as a line "focus NAME": NAME is the object name of the control that has the focus, or
// of its nearest named parent in the same window, or else the class of that window (a message
// box is "QMessageBox"); "-" when no window of the program has it. Without the variable nothing
// is written.
namespace platform {

// Call once, after the application object exists.
void StartFocusTrace();

}  // namespace platform
