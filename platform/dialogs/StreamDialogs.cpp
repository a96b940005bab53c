/*
 * Writes each box to the stream and answers it at once, without waiting for anyone.
 */
#include "platform/dialogs/StreamDialogs.h"

#include "platform/core/Text.h"

namespace platform {

MsgResult StreamDialogs::MessageBox(const std::string& text, const std::string& caption, MsgIcon,
                                    MsgButtons buttons) {
    FOut << ToUtf8(caption) << ": " << ToUtf8(text) << "\n";
    // Yes for YesNo and YesNoCancel, and Ok for Ok and OkCancel; the icon is ignored.
    return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::Yes
                                                                              : MsgResult::Ok;
}

}  // namespace platform
