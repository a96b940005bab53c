#pragma once
// Text written in another character set, turned into our Windows-1252 as it comes in, piece by
// piece, by Qt's converters. A character split between two pieces comes out whole. Every
// character that Windows-1252 lacks, and every malformed sequence, becomes one '?'.
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class CharsetDecoder {
  public:
    // None when Qt knows no character set of that name, or when the set does not write ASCII as
    // ASCII (UTF-16, UTF-7, EBCDIC): markup that could be read to find the name was not written
    // in such a set.
    static std::unique_ptr<CharsetDecoder> ForName(const std::string& name);

    virtual ~CharsetDecoder() = default;
    // Appends the text of bytes to out. The bytes hold no 26: some of Qt's converters give that
    // character for malformed input, so each 26 that comes out is made a '?'.
    virtual void Decode(std::string_view bytes, std::string& out) = 0;
    // At the end of the text: a character cut short becomes '?'.
    virtual void Finish(std::string& out) = 0;
};

}  // namespace platform
