/*
 * Records each call before answering it, then pops the next scripted answer from the front of its
 * queue. ScopedScriptedDialogs installs one and reinstalls the previous service when it ends.
 */
#include "platform/dialogs/ScriptedDialogs.h"

namespace platform {

MsgResult ScriptedDialogs::MessageBox(const std::string& text, const std::string& caption,
                                      MsgIcon icon, MsgButtons buttons) {
    // Recorded even when no answer is left, so Boxes has one entry for each call.
    Boxes.push_back({text, caption, icon, buttons});
    if (BoxAnswers.empty()) {
        ++Unanswered;
        // Cancel even for YesNo, which has no Cancel button.
        return buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Cancel;
    }
    const MsgResult answer = BoxAnswers.front();
    BoxAnswers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedDialogs::OpenFileName(const FileDialogOptions& options) {
    FileDialogs.push_back({false, options});
    return NextFileAnswer();
}

std::optional<std::string> ScriptedDialogs::SaveFileName(const FileDialogOptions& options) {
    FileDialogs.push_back({true, options});
    return NextFileAnswer();
}

std::optional<std::string> ScriptedDialogs::NextFileAnswer() {
    if (FileAnswers.empty()) {
        ++Unanswered;
        return std::nullopt;
    }
    // A scripted nullopt cancels the dialog without counting as a miss.
    auto answer = FileAnswers.front();
    FileAnswers.pop_front();
    return answer;
}

ScopedScriptedDialogs::ScopedScriptedDialogs() {
    auto script = std::make_unique<ScriptedDialogs>();
    FScript = script.get();
    // Install takes ownership; FScript stays valid only while this scope keeps it installed.
    FPrevious = Dialogs::Install(std::move(script));
}

// The scripted service comes back from Install and is destroyed here, together with its records.
ScopedScriptedDialogs::~ScopedScriptedDialogs() { Dialogs::Install(std::move(FPrevious)); }

}  // namespace platform
