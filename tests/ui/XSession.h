#pragma once
// Runs one of our programs as a user meets it: on its own X server (Xvfb, no window manager),
// with the xcb platform, typed into and clicked with xdotool. What the test learns it learns
// from outside: the program's windows, the files it writes, and the trace of the keyboard focus
// that the program writes when BRIDGE_FOCUS_TRACE names a file.
//
// Nothing here waits a fixed time for something to happen: every wait polls a condition, with
// a generous bound, and fails with a message when the bound passes.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <QImage>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {

using Window = std::string;  // an X window id, as xdotool prints it

// What the focus trace names in Qt's own dialogs: the buttons of a message box, and the name
// field of a file dialog.
inline const std::string kMessageBox = "qt_msgbox_buttonbox";
inline const std::string kFileName = "fileNameEdit";
// Qt's own texts speak Norwegian in our programs: the save dialog's title, and the key of a
// message box's "Ja".
inline const std::string kSaveDialog = "Lagra som";
inline const std::string kYesKey = "j";

// Polls the condition until it holds or the bound passes; true when it held.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::seconds bound = std::chrono::seconds(60));

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

class XSession : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A file name in the test's own folder, which is also the program's working folder.
    std::string Path(const std::string& name) const { return FFolder + "/" + name; }

    // Starts the program with the arguments and waits until its main window is shown and has
    // the keyboard (as a window manager would give it).
    void Start(const std::string& program, const std::vector<std::string>& arguments = {});
    bool Running();
    // Waits for the program to end by itself.
    bool WaitForExit();

    // xdotool with the arguments; its output, and whether it succeeded.
    std::string Xdo(const std::vector<std::string>& arguments, bool* ok = nullptr) const;
    // Keys by their X names ("Tab", "ctrl+a", "1"), 15 ms apart, as a quick typist.
    void Keys(const std::vector<std::string>& keys) const;
    // Text typed character by character, 15 ms apart.
    void Type(const std::string& text) const;
    // A left click at a point of the main window.
    void Click(int x, int y) const;

    // The visible windows of the program other than the main window.
    std::vector<Window> OtherWindows();
    std::string WindowName(const Window& window) const;
    // The newest of them, once there is one; nullopt when none came.
    std::optional<Window> WaitForAnyDialog();
    // Waits until count windows besides the main one are shown, the newest of them named name
    // (a file dialog, a message box), gives that one the keyboard, and waits until its control
    // focus (as the trace names it) has it.
    bool WaitForDialog(const std::string& name, std::size_t count, const std::string& focus);
    // Waits until no window besides the main one is left, and gives the main one the keyboard.
    bool WaitForNoDialog();

    // The name of the main window, as the X server has it (UTF-8).
    std::string Title() const { return WindowName(FMain); }
    // A picture of the main window as the X server shows it, once two taken in a row agree
    // (no paint half done); a null picture when none could be taken.
    QImage Picture() const;

    // The control that has the keyboard, by name, as the program's trace says last.
    std::string Focus() const;
    bool WaitForFocus(const std::string& name);
    // The trace so far, for failure messages.
    std::string FocusTrace() const;

    std::string FFolder;
    Window FMain;

  private:
    void StartServer();
    void Give(const Window& window) const;
    QImage Shot() const;
    pid_t FServer = -1;
    pid_t FProgram = -1;
    std::string FDisplay;
};

}  // namespace ui
