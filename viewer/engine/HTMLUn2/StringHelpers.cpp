/*
 * Case changes touch only a to z, by adding or subtracting 32; the comparison and the file-name
 * conversion build on them.
 */
#include "HTMLUn2/StringHelpers.h"

#include <algorithm>

std::string UpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return text;
}

std::string LowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return text;
}

bool SameAsciiIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && UpperCase(std::string(a)) == UpperCase(std::string(b));
}

std::string UrlToFileName(std::string_view url) {
    if (url.find_first_of("/\\") == std::string_view::npos) return std::string(url);
    constexpr std::string_view kScheme = "file://";
    std::string name(url);
    // substr takes at most the name's length, so a name shorter than the scheme, such as "a/b",
    // just fails this test.
    const bool hasScheme = LowerCase(name.substr(0, kScheme.size())) == kScheme;
    if (hasScheme) name.erase(0, kScheme.size());
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}
