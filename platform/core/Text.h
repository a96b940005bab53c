#pragma once
// The texts of our windows, files and documents are single-byte Windows-1252.
#include <string>
#include <string_view>

namespace platform {

// The five bytes that Windows-1252 leaves undefined keep their C1 code points, so that every
// byte survives a round trip.
char16_t Cp1252ToUnicode(unsigned char byte);
// Characters outside Windows-1252 become '?'.
char UnicodeToCp1252(char32_t codePoint);

// The Windows-1252 letters in the other case (ASCII, accented Latin letters, Š, Œ, Ž, Ÿ);
// other bytes stay as they are.
char Cp1252Lower(char c);
char Cp1252Upper(char c);
// Equal but for the case of their Windows-1252 letters.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// For texts written in our UTF-8 sources ("Øst", "høyt"); a malformed sequence becomes '?'.
std::string FromUtf8(std::string_view utf8);

// The text in UTF-8, for what outside programs read (the layout dump).
std::string ToUtf8(std::string_view cp1252);

// Delphi's Trim: removes spaces and control characters (codes up to 32) at both ends.
std::string Trim(std::string_view text);

}  // namespace platform
