#pragma once
// Whether a document is written in UTF-8: every sequence well formed and at least one character
// of several bytes (a text of ASCII alone reads the same either way). Fed piece by piece, so that
// a file is looked through without being held whole.
#include <string_view>

class Utf8Scan {
  public:
    // False once a malformed sequence has been seen: no further bytes can change the answer.
    bool Feed(std::string_view bytes);
    // After the last piece.
    bool IsUtf8() const { return !FMalformed && FExpected == 0 && FMultiByte; }

  private:
    bool StartSequence(unsigned char lead);

    int FExpected = 0;                        // continuation bytes still to come
    unsigned char FLow = 0x80, FHigh = 0xBF;  // where the next continuation byte must lie
    bool FMalformed = false;
    bool FMultiByte = false;
};
