#include "Readhtml/Utf8Scan.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Past the ASCII bytes from p, eight at a time: documents are mostly ASCII.
const char* SkipAscii(const char* p, const char* end) {
    std::uint64_t word;
    while (end - p >= 8) {
        std::memcpy(&word, p, sizeof word);
        if ((word & kHighBits) != 0) break;
        p += 8;
    }
    while (p < end && static_cast<unsigned char>(*p) < 0x80) ++p;
    return p;
}

}  // namespace

// The lead byte's length and the range of its first continuation byte, which shuts out overlong
// forms, surrogates and code points above U+10FFFF.
bool Utf8Scan::StartSequence(unsigned char lead) {
    FLow = 0x80;
    FHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        FExpected = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        FExpected = 2;
        if (lead == 0xE0) FLow = 0xA0;
        if (lead == 0xED) FHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        FExpected = 3;
        if (lead == 0xF0) FLow = 0x90;
        if (lead == 0xF4) FHigh = 0x8F;
    } else {
        return false;
    }
    FMultiByte = true;
    return true;
}

bool Utf8Scan::Feed(std::string_view bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (!FMalformed && p < end) {
        if (FExpected == 0) {
            p = SkipAscii(p, end);
            if (p == end) break;
            FMalformed = !StartSequence(static_cast<unsigned char>(*p++));
            continue;
        }
        const auto byte = static_cast<unsigned char>(*p++);
        FMalformed = byte < FLow || byte > FHigh;
        FLow = 0x80;
        FHigh = 0xBF;
        --FExpected;
    }
    return !FMalformed;
}
