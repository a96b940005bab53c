#pragma once
// Our Windows-1252 texts at the boundary of Qt's widgets and fonts, which speak UTF-16.
#include <QString>
#include <string>
#include <string_view>

namespace platform {

QString ToQString(std::string_view cp1252);
// Characters outside Windows-1252 become '?'.
std::string FromQString(const QString& text);

}  // namespace platform
