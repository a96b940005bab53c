/*
 * Implements the Dialogs service with Qt and keeps the replaceable service that Current answers.
 * Install swaps a caller's service into one static slot and returns what was there. Current
 * answers that slot or, while it is empty, a static QtDialogs. QtDialogs maps the platform's icon,
 * button and result enums onto QMessageBox values. Its two file calls share RunFileDialog, which
 * turns the '|'-separated filter into Qt's form and answers the chosen name in the system's
 * file-name bytes.
 */
#include "platform/dialogs/Dialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include "platform/core/QtText.h"

namespace platform {
namespace {

// A function-local static, built on first use; null means the built-in service is in use.
std::unique_ptr<Dialogs>& Installed() {
    static std::unique_ptr<Dialogs> installed;
    return installed;
}

QMessageBox::Icon ToQt(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Warning:
            return QMessageBox::Warning;
        case MsgIcon::Error:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::None:
            break;
    }
    // MsgIcon::None, and any value no case names, gets no icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MsgButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MsgButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MsgButtons::Ok:
            break;
    }
    return QMessageBox::Ok;
}

// exec answers the pressed standard button. Any code other than Ok, Yes and No, Cancel included,
// is read as Cancel.
MsgResult FromQt(int button) {
    switch (button) {
        case QMessageBox::Ok:
            return MsgResult::Ok;
        case QMessageBox::Yes:
            return MsgResult::Yes;
        case QMessageBox::No:
            return MsgResult::No;
        default:
            return MsgResult::Cancel;
    }
}

// "Deltakerliste|*.NAV" becomes "Deltakerliste (*.NAV *.nav)": Linux names are case-sensitive,
// and a list saved as "x.nav" should still be offered.
QString ToQtFilter(const std::string& filter) {
    QStringList result;
    const QStringList parts = ToQString(filter).split('|');
    // Parts go in description/pattern pairs, and a trailing description without patterns is
    // dropped. For example, "A|*.X;*.y" gives "A (*.X *.y *.x)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        // Iterates over a copy because the loop appends to patterns.
        for (const QString& pattern : QStringList(patterns))
            if (pattern.toLower() != pattern) patterns << pattern.toLower();
        result << parts[i] + " (" + patterns.join(' ') + ")";
    }
    // Qt's name filter separates filters with ";;".
    return result.join(";;");
}

std::optional<std::string> RunFileDialog(const FileDialogOptions& options, bool save) {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setNameFilter(ToQtFilter(options.Filter));
    dialog.setDefaultSuffix(ToQString(options.DefaultExtension));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A save dialog, and an open dialog that need not find an existing file, accept any name.
    dialog.setFileMode(save || !options.MustExist ? QFileDialog::AnyFile
                                                  : QFileDialog::ExistingFile);
    if (!options.OverwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Cancelling, or accepting with nothing selected, answers no file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // encodeName gives the local 8-bit bytes of the name, the form that LoadBmpFile turns back
    // with decodeName.
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

}  // namespace

Dialogs& Dialogs::Current() {
    // Built on the first call and never replaced; Install only puts another service in front of
    // it.
    static QtDialogs builtIn;
    return Installed() ? *Installed() : builtIn;
}

std::unique_ptr<Dialogs> Dialogs::Install(std::unique_ptr<Dialogs> dialogs) {
    // The previous slot content comes back: null when the built-in service was in use. Installing
    // null returns to the built-in service.
    std::swap(Installed(), dialogs);
    return dialogs;
}

MsgResult QtDialogs::MessageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                                MsgButtons buttons) {
    // Parented to the active window, which is null when no window of the application is active.
    QMessageBox box(ToQt(icon), ToQString(caption), ToQString(text), ToQt(buttons),
                    QApplication::activeWindow());
    return FromQt(box.exec());
}

std::optional<std::string> QtDialogs::OpenFileName(const FileDialogOptions& options) {
    return RunFileDialog(options, false);
}

std::optional<std::string> QtDialogs::SaveFileName(const FileDialogOptions& options) {
    return RunFileDialog(options, true);
}

}  // namespace platform
