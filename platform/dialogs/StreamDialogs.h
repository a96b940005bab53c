#pragma once
// The service of a run without a window: nobody is there to answer a box, so each message goes
// to a stream and is answered as its default button would be, and no file is ever chosen.
#include <ostream>

#include "platform/dialogs/Dialogs.h"

namespace platform {

class StreamDialogs : public Dialogs {
  public:
    explicit StreamDialogs(std::ostream& out) : FOut(out) {}
    // Writes "caption: text" (UTF-8) on a line and answers with the first button.
    MsgResult MessageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                         MsgButtons buttons) override;
    std::optional<std::string> OpenFileName(const FileDialogOptions&) override {
        return std::nullopt;
    }
    std::optional<std::string> SaveFileName(const FileDialogOptions&) override {
        return std::nullopt;
    }

  private:
    std::ostream& FOut;
};

}  // namespace platform
