/*
 * Runs a GUI program under a private Xvfb display for gtest. SetUp makes a temporary folder and
 * starts Xvfb, Start launches the program there with its output in program.log and its focus trace
 * in focus.log, and TearDown stops both and removes the folder, printing the trace and output
 * first when the test failed. All input and window queries go through xdotool, run by Xdo with
 * DISPLAY set to the session's display. The WaitFor methods poll window lists and the focus trace
 * until a condition holds or a time bound passes, and pictures come from a helper program that
 * saves the main window as a PNG.
 */
#include "XSession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace ui {
namespace {

using Clock = std::chrono::steady_clock;
using Environment = std::vector<std::pair<std::string, std::string>>;

// Starts a program with more environment, in a folder, its output to the descriptors given
// (closed by the caller); keep is a descriptor the child gets as number 3.
pid_t Spawn(const std::vector<std::string>& arguments, const Environment& environment,
            const std::string& folder, int out, int err, int keep = -1) {
    // The parent returns at once with the child's pid, or -1 if fork failed, which Stop and
    // Running treat as no child; everything below runs only in the child, which never returns.
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    // Overwrites any inherited value, so a DISPLAY given here always wins.
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    // Exit status 126 marks a folder that could not be entered, and 127 below marks a program that
    // could not be run.
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(126);
    // Standard input always reads /dev/null, and output or error given as a negative descriptor is
    // discarded there.
    const int nothing = ::open("/dev/null", O_RDWR);
    ::dup2(nothing, 0);
    ::dup2(out >= 0 ? out : nothing, 1);
    ::dup2(err >= 0 ? err : nothing, 2);
    // Xvfb's -displayfd 3 writes to this descriptor; the copy dup2 makes does not carry O_CLOEXEC,
    // so it survives exec while the original pipe end does not.
    if (keep >= 0) ::dup2(keep, 3);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // execvp needs a null-terminated array; the pointers stay valid because arguments outlives the
    // exec.
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

// Ends a child we started: politely first, then for sure.
void Stop(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    // After SIGTERM the child gets ten seconds, polled every 10 ms, before SIGKILL and a blocking
    // wait reap it.
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (::waitpid(pid, nullptr, WNOHANG) == 0) {
        if (Clock::now() > until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Resetting the pid makes a later Stop or Running on it a no-op.
    pid = -1;
}

bool OnPath(const char* tool) {
    // The shell's command -v succeeds only when the tool is found on PATH.
    const std::string command = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Blank lines are dropped, so empty xdotool output gives no entries.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

// Returns true as soon as the condition holds; once the bound has passed, the next false check
// returns false, so a wait can overrun by one sleep and one evaluation.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::seconds bound) {
    const auto until = Clock::now() + bound;
    while (!condition()) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file yields an empty string, which SaveAs reads as not yet written.
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // The temporary stream truncates the file and is flushed and closed at the end of the
    // statement.
    std::ofstream(path, std::ios::binary) << bytes;
}

void XSession::SetUp() {
    for (const char* tool : {"Xvfb", "xdotool"})
        ASSERT_TRUE(OnPath(tool)) << tool << " is missing: scripts/setup installs it";
    // mkdtemp rewrites the X's in place, so the array must be writable.
    char folder[] = "/tmp/ui-test-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    FFolder = folder;
    StartServer();
}

void XSession::StartServer() {
    // Xvfb picks a free display itself and says which on the descriptor it is given, so that
    // tests running side by side never meet.
    int pipe[2];
    ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
    const int log = ::open(Path("xvfb.log").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    FServer = Spawn(
        {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"},
        {}, FFolder, log, log, pipe[1]);
    ::close(pipe[1]);
    ::close(log);
    std::string number;
    const auto until = Clock::now() + std::chrono::seconds(60);
    // Reads until the number's line ends, end of file, or 60 seconds; for display 7 the bytes
    // "7\n" give FDisplay ":7".
    while (number.find('\n') == std::string::npos && Clock::now() < until) {
        pollfd ready{pipe[0], POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) continue;
        char bytes[16];
        const ssize_t got = ::read(pipe[0], bytes, sizeof bytes);
        // Zero means Xvfb closed the descriptor without writing a full line.
        if (got <= 0) break;
        number.append(bytes, static_cast<std::size_t>(got));
    }
    ::close(pipe[0]);
    ASSERT_NE(number.find('\n'), std::string::npos) << "Xvfb did not start:\n"
                                                    << ReadFile(Path("xvfb.log"));
    FDisplay = ":" + number.substr(0, number.find('\n'));
}

void XSession::TearDown() {
    if (HasFailure()) {
        std::cerr << "Focus trace:\n" << FocusTrace() << "Windows besides the main one:";
        // Windows are listed only while the program is recorded as running, since the search goes
        // by its pid.
        if (FProgram > 0)
            for (const Window& window : OtherWindows())
                std::cerr << " \"" << WindowName(window) << '"';
        std::cerr << "\nProgram output:\n" << ReadFile(Path("program.log")) << '\n';
    }
    // The program is stopped before the server it displays on.
    Stop(FProgram);
    Stop(FServer);
    if (!FFolder.empty()) std::filesystem::remove_all(FFolder);
}

void XSession::Start(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const int log = ::open(Path("program.log").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    FProgram = Spawn(command,
                     {{"DISPLAY", FDisplay},
                      {"QT_QPA_PLATFORM", "xcb"},
                      {"BRIDGE_FOCUS_TRACE", Path("focus.log")}},
                     FFolder, log, log);
    ::close(log);
    // The first window the program shows is its main window.
    std::vector<std::string> shown;
    // Also ends once the child has exited, which the next assertion reports.
    ASSERT_TRUE(WaitUntil([&] {
        shown = Lines(Xdo({"search", "--onlyvisible", "--pid", std::to_string(FProgram)}));
        return !shown.empty() || !Running();
    })) << "no window came";
    ASSERT_FALSE(shown.empty()) << "the program ended";
    // Ids compare as numbers, not text: "9" sorts before "10" here though after it as a string.
    FMain = *std::min_element(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
        return std::stoull(a) < std::stoull(b);
    });
    // Gives the window the keyboard as a window manager would, then waits until the focus trace
    // names some control.
    Give(FMain);
    ASSERT_TRUE(WaitUntil([&] { return !Focus().empty(); })) << "the window never got the keyboard";
}

// Once waitpid reaps the child, later calls fail and report false as well.
bool XSession::Running() { return FProgram > 0 && ::waitpid(FProgram, nullptr, WNOHANG) == 0; }

bool XSession::WaitForExit() {
    if (!WaitUntil([&] { return !Running(); })) return false;
    FProgram = -1;
    return true;
}

std::string XSession::Xdo(const std::vector<std::string>& arguments, bool* ok) const {
    // Bounded, should a window never take the keyboard that xdotool waits to see it take.
    std::vector<std::string> command = {"timeout", "60", "xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    int pipe[2];
    // Without a pipe nothing runs, the output is empty and ok is left untouched.
    if (::pipe2(pipe, O_CLOEXEC) != 0) return {};
    const pid_t pid = Spawn(command, {{"DISPLAY", FDisplay}}, {}, pipe[1], -1);
    ::close(pipe[1]);
    std::string output;
    char bytes[4096];
    // End of file comes once timeout and xdotool have closed the write end; interrupted reads are
    // retried.
    for (ssize_t got; (got = ::read(pipe[0], bytes, sizeof bytes)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        output.append(bytes, static_cast<std::size_t>(got));
    }
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // True only for a normal exit with status 0; a run cut off by timeout exits nonzero.
    if (ok) *ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return output;
}

void XSession::Keys(const std::vector<std::string>& keys) const {
    std::vector<std::string> command = {"key", "--delay", "15"};
    command.insert(command.end(), keys.begin(), keys.end());
    Xdo(command);
}

void XSession::Type(const std::string& text) const { Xdo({"type", "--delay", "15", text}); }

void XSession::Click(int x, int y) const {
    Xdo({"mousemove", "--window", FMain, std::to_string(x), std::to_string(y), "click", "1"});
}

void XSession::Give(const Window& window) const {
    // What a window manager does for a window that comes up or is clicked: the X server sends
    // its keys there, and Qt makes it the active window.
    Xdo({"windowfocus", "--sync", window});
}

std::vector<Window> XSession::OtherWindows() {
    std::vector<Window> others;
    for (const Window& window :
         Lines(Xdo({"search", "--onlyvisible", "--pid", std::to_string(FProgram)})))
        if (window != FMain) others.push_back(window);
    return others;
}

std::string XSession::WindowName(const Window& window) const {
    const std::vector<std::string> lines = Lines(Xdo({"getwindowname", window}));
    return lines.empty() ? std::string() : lines[0];
}

namespace {

// Takes the numerically largest id as the newest window; the list must not be empty.
Window Newest(const std::vector<Window>& windows) {
    return *std::max_element(windows.begin(), windows.end(), [](const auto& a, const auto& b) {
        return std::stoull(a) < std::stoull(b);
    });
}

}  // namespace

std::optional<Window> XSession::WaitForAnyDialog() {
    std::vector<Window> others;
    if (!WaitUntil([&] { return !(others = OtherWindows()).empty(); })) return std::nullopt;
    return Newest(others);
}

bool XSession::WaitForDialog(const std::string& name, std::size_t count, const std::string& focus) {
    Window window;
    const bool shown = WaitUntil([&] {
        const std::vector<Window> others = OtherWindows();
        // Requiring exactly count extra windows tells a second dialog, such as a confirmation over
        // a save dialog, from the first.
        if (others.size() != count) return false;
        window = Newest(others);
        return WindowName(window) == name;
    });
    if (!shown) return false;
    Give(window);
    return WaitForFocus(focus);
}

bool XSession::WaitForNoDialog() {
    if (!WaitUntil([&] { return OtherWindows().empty(); })) return false;
    Give(FMain);
    return true;
}

QImage XSession::Shot() const {
    const std::string file = Path("shot.png");
    // Removing the old picture first makes a failed grab load as a null image rather than a stale
    // one.
    std::filesystem::remove(file);
    const pid_t pid = Spawn({UI_SHOT_PROGRAM, FMain, file},
                            {{"DISPLAY", FDisplay}, {"QT_QPA_PLATFORM", "xcb"}}, {}, -1, -1);
    ::waitpid(pid, nullptr, 0);
    return QImage(QString::fromStdString(file));
}

QImage XSession::Picture() const {
    QImage last = Shot();
    // Grabs until two in a row match, so a window still redrawing is not taken; after 51 grabs
    // without a match the result is null.
    for (int tries = 0; tries < 50; ++tries) {
        QImage next = Shot();
        if (next == last) return next;
        last = std::move(next);
    }
    return {};
}

std::string XSession::FocusTrace() const { return ReadFile(Path("focus.log")); }

std::string XSession::Focus() const {
    const std::vector<std::string> lines = Lines(FocusTrace());
    if (lines.empty()) return {};
    const std::string& last = lines.back();
    // A line "focus NAME" gives NAME; any other line is returned whole.
    return last.rfind("focus ", 0) == 0 ? last.substr(6) : last;
}

bool XSession::WaitForFocus(const std::string& name) {
    return WaitUntil([&] { return Focus() == name; }, std::chrono::seconds(30));
}

}  // namespace ui
