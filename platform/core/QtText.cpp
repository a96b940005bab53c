/*
 * Converts between Windows-1252 bytes and UTF-16 one character at a time through the Text
 * mappings, one QChar per byte going in.
 */
#include "platform/core/QtText.h"

#include "platform/core/Text.h"

namespace platform {

QString ToQString(std::string_view cp1252) {
    QString result(static_cast<qsizetype>(cp1252.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < cp1252.size(); ++i)
        result[static_cast<qsizetype>(i)] =
            QChar(Cp1252ToUnicode(static_cast<unsigned char>(cp1252[i])));
    return result;
}

std::string FromQString(const QString& text) {
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // A surrogate pair is one character beyond the basic plane, which Windows-1252 never
        // holds, so both halves are consumed and give a single '?'.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            result += '?';
            ++i;
            continue;
        }
        result += UnicodeToCp1252(ch.unicode());
    }
    return result;
}

}  // namespace platform
