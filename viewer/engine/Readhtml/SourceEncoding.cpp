#include "Readhtml/SourceEncoding.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Readhtml/CharsetDeclaration.h"
#include "Readhtml/Utf8Scan.h"

namespace {

constexpr std::size_t kHeadSize = 1024;
constexpr std::size_t kScanPiece = 65536;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The names of Windows-1252 and of the sets it extends, as browsers take them.
constexpr std::array<std::string_view, 17> kWindows1252Names = {
    "ansi_x3.4-1968", "ascii",           "cp1252",     "cp819",     "csisolatin1",
    "ibm819",         "iso-8859-1",      "iso-ir-100", "iso8859-1", "iso88591",
    "iso_8859-1",     "iso_8859-1:1987", "l1",         "latin1",    "us-ascii",
    "windows-1252",   "x-cp1252",
};

bool IsWindows1252(const std::string& name) {
    return std::find(kWindows1252Names.begin(), kWindows1252Names.end(), name) !=
           kWindows1252Names.end();
}

// head: the first bytes, up to kHeadSize. isUtf8 looks through the whole document; it is asked
// only when neither a byte-order mark nor a declaration decides.
std::unique_ptr<platform::CharsetDecoder> ChooseDecoder(std::string_view head,
                                                        const std::function<bool()>& isUtf8) {
    if (head.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        return platform::CharsetDecoder::ForName("utf-8");
    const std::string declared = DeclaredCharset(head.substr(0, kHeadSize));
    if (!declared.empty()) {
        if (IsWindows1252(declared)) return nullptr;
        // A name nobody knows, or of a set the markup cannot have been written in, says nothing.
        if (auto decoder = platform::CharsetDecoder::ForName(declared)) return decoder;
    }
    if (isUtf8()) return platform::CharsetDecoder::ForName("utf-8");
    return nullptr;
}

// The stream from where it stands to its end, read a piece at a time.
bool StreamIsUtf8(platform::Stream& stream) {
    Utf8Scan scan;
    std::vector<char> piece(kScanPiece);
    for (;;) {
        const std::size_t read = stream.Read(piece.data(), piece.size());
        if (!scan.Feed(std::string_view(piece.data(), read))) return false;
        if (read < piece.size()) return scan.IsUtf8();
    }
}

}  // namespace

std::unique_ptr<platform::CharsetDecoder> DecoderForBytes(std::string_view bytes) {
    return ChooseDecoder(bytes.substr(0, kHeadSize), [&] {
        Utf8Scan scan;
        scan.Feed(bytes);
        return scan.IsUtf8();
    });
}

std::unique_ptr<platform::CharsetDecoder> DecoderForStream(platform::Stream& stream) {
    stream.Seek(0);
    std::string head(kHeadSize, '\0');
    head.resize(stream.Read(head.data(), head.size()));
    auto decoder = ChooseDecoder(head, [&] {
        stream.Seek(0);
        return StreamIsUtf8(stream);
    });
    stream.Seek(0);
    return decoder;
}

std::unique_ptr<platform::CharsetDecoder> DecoderForLines(const platform::StringList& lines) {
    std::string head;
    for (int i = 0; i < lines.Count() && head.size() < kHeadSize; ++i)
        head += lines.Strings(i) + '\r';
    return ChooseDecoder(head, [&] {
        Utf8Scan scan;
        for (int i = 0; i < lines.Count(); ++i)
            if (!scan.Feed(lines.Strings(i)) || !scan.Feed("\r")) return false;
        return scan.IsUtf8();
    });
}
