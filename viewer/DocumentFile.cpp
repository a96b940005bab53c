/*
 * Picks how a file is shown and refuses what cannot be shown. The lower-cased extension chooses
 * picture, plain text or HTML, a folder is stopped before the viewer sees it, and only a URL of a
 * local file becomes a name in the system's bytes. Messages pass file names through Shown.
 */
#include "DocumentFile.h"

#include <QFile>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/core/Errors.h"
#include "platform/core/QtText.h"

namespace {

bool HasExtension(const std::string& fileName, std::initializer_list<const char*> extensions) {
    // extension() keeps the dot and only the last suffix, so "A.TAR.GIF" gives ".gif" once
    // lowered; a name without a suffix gives an empty string, which matches nothing and is read as
    // HTML.
    std::string extension = std::filesystem::path(fileName).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](const char* known) { return extension == known; });
}

// A file name in a message: the system's bytes as the Windows-1252 text of our boxes.
std::string Shown(const std::string& fileName) {
    return platform::FromQString(QFile::decodeName(fileName.c_str()));
}

}  // namespace

TDocKind DocKindOf(const std::string& fileName) {
    if (HasExtension(fileName, {".bmp", ".gif", ".png", ".jpg", ".jpeg"})) return TDocKind::dkImage;
    if (HasExtension(fileName, {".txt"})) return TDocKind::dkText;
    return TDocKind::dkHtml;
}

void ShowDocument(TPagerender& viewer, const std::string& fileName, TDocKind kind) {
    std::error_code error;
    // The error_code overload does not throw; a missing path counts as no folder and goes on to
    // the viewer.
    if (std::filesystem::is_directory(fileName, error))
        throw platform::EInOutError("\"" + Shown(fileName) + "\" er en mappe, ikke en fil.");
    switch (kind) {
        case TDocKind::dkHtml:
            return viewer.ShowHtmlFile(fileName);
        case TDocKind::dkText:
            return viewer.ShowTextFile(fileName);
        case TDocKind::dkImage:
            return viewer.ShowImageFile(fileName);
    }
}

std::string LocalFileName(const QUrl& url) {
    if (!url.isLocalFile())
        throw platform::EInOutError("Bare filer p\xE5 denne maskinen kan vises, ikke " +
                                    platform::FromQString(url.toDisplayString()));
    return QFile::encodeName(url.toLocalFile()).toStdString();
}
