/*
 * Converts between Windows-1252 bytes and Unicode, one character at a time through a 32-entry
 * table for the bytes 0x80 to 0x9F, and whole texts to and from UTF-8. It also does case mapping,
 * case-blind comparison and trimming on single bytes. FromUtf8 decodes with NextCodePoint and
 * narrows each code point through UnicodeToCp1252. ToUtf8 widens each byte through Cp1252ToUnicode
 * and encodes it. The functions keep no state; the table is the only shared data.
 */
#include "platform/core/Text.h"

#include <array>

namespace platform {
namespace {

// Code points of the bytes 0x80 to 0x9F.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t kMalformed = 0xFFFD;

// The code point that starts at text[at]; at moves past it.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    // A byte below 0x80 is its own code point. at has already moved past the lead byte, so a
    // malformed lead consumes exactly one byte.
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    // Lead bytes 0x80 to 0xC1 get -1. Bytes 0xF5 and up fall into the two-trail branch but are
    // refused on the next line.
    const int trail = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (trail < 0 || lead >= 0xF5) return kMalformed;
    // The mask keeps the payload bits of the lead: 0x1F for one trail byte, 0x0F for two, 0x07 for
    // three. For C3 B8: 0xC3 & 0x1F = 0x03, then 0x03 << 6 | 0x38 = 0xF8.
    char32_t code = lead & (0x3F >> trail);
    for (int i = 0; i < trail; ++i) {
        // A missing or non-continuation trail byte ends the sequence without consuming that byte,
        // so the caller reads it again as a fresh lead.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
            return kMalformed;
        code = code << 6 | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return code;
}

}  // namespace

char16_t Cp1252ToUnicode(unsigned char byte) {
    // Outside 0x80 to 0x9F, each byte's code point equals its value.
    if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
    return byte;
}

char UnicodeToCp1252(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint < 0x100))
        return static_cast<char>(codePoint);
    // Only code points not handled above are searched; the index in the table plus 0x80 is the
    // byte.
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == codePoint) return static_cast<char>(0x80 + i);
    return '?';
}

char Cp1252Lower(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // 0xD7 is left out of the range, and 0xDF lies outside it, so both stay as they are.
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7))
        return static_cast<char>(byte + 0x20);
    // These three bytes and their lower forms lie 0x10 apart; 0x9F lowers to 0xFF, outside that
    // pattern.
    if (byte == 0x8A || byte == 0x8C || byte == 0x8E) return static_cast<char>(byte + 0x10);
    if (byte == 0x9F) return static_cast<char>(0xFF);
    return c;
}

char Cp1252Upper(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7))
        return static_cast<char>(byte - 0x20);
    if (byte == 0x9A || byte == 0x9C || byte == 0x9E) return static_cast<char>(byte - 0x10);
    if (byte == 0xFF) return static_cast<char>(0x9F);
    return c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Cp1252Lower(a[i]) != Cp1252Lower(b[i])) return false;
    return true;
}

std::string FromUtf8(std::string_view utf8) {
    std::string result;
    // Each code point takes at least one input byte and gives one output byte, so the result never
    // outgrows the input.
    result.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) result += UnicodeToCp1252(NextCodePoint(utf8, at));
    return result;
}

std::string ToUtf8(std::string_view cp1252) {
    std::string utf8;
    utf8.reserve(cp1252.size());
    for (const char c : cp1252) {
        const char16_t u = Cp1252ToUnicode(static_cast<unsigned char>(c));
        // A char16_t value never needs more than three bytes. For 0xE9: 0xC0 | (0xE9 >> 6) = 0xC3,
        // then 0x80 | 0x29 = 0xA9.
        if (u < 0x80) {
            utf8 += static_cast<char>(u);
        } else if (u < 0x800) {
            utf8 += static_cast<char>(0xC0 | (u >> 6));
            utf8 += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (u >> 12));
            utf8 += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return utf8;
}

std::string Trim(std::string_view text) {
    // Bytes 0x80 and up, 0xA0 among them, are not blank here. An all-blank text yields an empty
    // string.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t first = 0, last = text.size();
    while (first < last && blank(text[first])) ++first;
    while (last > first && blank(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

}  // namespace platform
