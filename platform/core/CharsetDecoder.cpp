#include "platform/core/CharsetDecoder.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <algorithm>

#include "platform/core/QtText.h"

namespace platform {
namespace {

constexpr char kSubstitute = 26;

// Qt's text back into Windows-1252, its substitute characters made '?'.
void AppendConverted(const QString& text, std::string& out) {
    std::string converted = FromQString(text);
    std::replace(converted.begin(), converted.end(), kSubstitute, '?');
    out += converted;
}

QByteArrayView ViewOf(std::string_view bytes) {
    return {bytes.data(), static_cast<qsizetype>(bytes.size())};
}

// How many bytes at the end of bytes begin a UTF-8 sequence that the next piece completes.
std::size_t IncompleteTail(std::string_view bytes) {
    const std::size_t lookBack = std::min<std::size_t>(3, bytes.size());
    for (std::size_t tail = 1; tail <= lookBack; ++tail) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - tail]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: its lead lies further back
        const std::size_t length = byte >= 0xF0 && byte <= 0xF4   ? 4
                                   : byte >= 0xE0 && byte <= 0xEF ? 3
                                   : byte >= 0xC2 && byte <= 0xDF ? 2
                                                                  : 1;
        return length > tail ? tail : 0;
    }
    return 0;
}

// Qt's UTF-8 decoder drops the byte after a malformed sequence that a piece ends in, so it gets
// whole sequences only: the start of a sequence that a piece ends in waits for the next piece.
class Utf8Decoder : public CharsetDecoder {
  public:
    void Decode(std::string_view bytes, std::string& out) override {
        std::string joined;
        if (!FPending.empty()) {
            joined = FPending + std::string(bytes);
            bytes = joined;
        }
        const std::size_t complete = bytes.size() - IncompleteTail(bytes);
        AppendConverted(FDecoder(ViewOf(bytes.substr(0, complete))), out);
        FPending.assign(bytes.substr(complete));
    }
    void Finish(std::string& out) override {
        AppendConverted(FDecoder(ViewOf(FPending)), out);
        FPending.clear();
    }

  private:
    QStringDecoder FDecoder{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
    std::string FPending;
};

// The other sets (ICU's converters) keep a character cut between pieces themselves.
class NamedDecoder : public CharsetDecoder {
  public:
    explicit NamedDecoder(const std::string& name) : FDecoder(name.c_str()) {}
    bool IsValid() const { return FDecoder.isValid(); }
    void Decode(std::string_view bytes, std::string& out) override {
        AppendConverted(FDecoder(ViewOf(bytes)), out);
    }
    // A line end completes whatever was cut short; it is not part of the text.
    void Finish(std::string& out) override {
        QString rest = FDecoder(QByteArrayView("\n"));
        if (rest.endsWith(u'\n')) rest.chop(1);
        AppendConverted(rest, out);
    }

  private:
    QStringDecoder FDecoder;
};

bool WritesAsciiAsAscii(const std::string& name) {
    std::string ascii = "\t\n\r";
    for (char c = ' '; c < 127; ++c) ascii += c;
    QStringDecoder decoder(name.c_str());
    const QString decoded = decoder(ViewOf(ascii));
    return decoded == QLatin1String(ascii.data(), static_cast<qsizetype>(ascii.size()));
}

}  // namespace

std::unique_ptr<CharsetDecoder> CharsetDecoder::ForName(const std::string& name) {
    if (QStringConverter::encodingForName(name.c_str()) == QStringConverter::Utf8)
        return std::make_unique<Utf8Decoder>();
    auto decoder = std::make_unique<NamedDecoder>(name);
    if (!decoder->IsValid() || !WritesAsciiAsAscii(name)) return nullptr;
    return decoder;
}

}  // namespace platform
