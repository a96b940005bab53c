#pragma once
// The files the window opens (F5, Ctrl+O, a drop): how each is shown, and what is refused.
#include <QUrl>
#include <string>

#include "Pagerend.h"

// Pictures and plain text by their extension; any other file is read as HTML.
TDocKind DocKindOf(const std::string& fileName);
// Shows the file as kind says. A folder is refused with a message; a missing file raises the
// viewer's own error.
void ShowDocument(TPagerender& viewer, const std::string& fileName, TDocKind kind);
// The file a URL names, in the system's bytes; a URL of anything but a local file is refused
// with a message.
std::string LocalFileName(const QUrl& url);
