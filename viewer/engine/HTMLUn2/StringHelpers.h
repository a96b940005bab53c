#pragma once
#include <cstdint>
#include <string>
#include <string_view>

inline std::int32_t IntMin(std::int32_t a, std::int32_t b) { return a < b ? a : b; }
inline std::int32_t IntMax(std::int32_t a, std::int32_t b) { return a > b ? a : b; }

// Only a to z change case, whatever the machine's locale: tag values, colour names and anchor
// names compare in plain ASCII.
std::string UpperCase(std::string text);
std::string LowerCase(std::string text);

// The same letters, a to z matched with A to Z; other bytes must be equal.
bool SameAsciiIgnoringCase(std::string_view a, std::string_view b);

// A file address as a Linux file name: a name without any "/" or "\" stays as it is;
// otherwise a leading "file://" (any case) goes, "\" (documents written on Windows) becomes
// "/", and the case is kept, since Linux names are case-sensitive.
std::string UrlToFileName(std::string_view url);
