// The character source finds a document's character set (a byte-order mark, a META declaration,
// UTF-8 by its bytes, else Windows-1252) and hands out Windows-1252, from every kind of source.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "Readhtml/Tokenizer.h"
#include "platform/core/StringList.h"

namespace {

// Every case in the test is read through each of these.
enum class Kind { Buffer, File, Strings, Stream };

// The text of a document read through one kind of source, without the space that the line end
// of the last string adds.
std::string TextThrough(Kind kind, const std::string& bytes) {
    // The directory is declared first, so it outlives everything below; it is removed when
    // destroyed at return, after EndSource has closed the source.
    QTemporaryDir dir;
    // The lines and the stream are declared outside the switch so they stay alive through the
    // reading loop whichever source is chosen.
    platform::StringList lines;
    platform::MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    switch (kind) {
        case Kind::Buffer:
            SetBufferSource(bytes.data(), bytes.size());
            break;
        case Kind::File: {
            QFile file(dir.filePath("page.htm"));
            file.open(QIODevice::WriteOnly);
            file.write(bytes.data(), static_cast<qint64>(bytes.size()));
            file.close();
            SetFileSource(QFile::encodeName(file.fileName()).toStdString());
            break;
        }
        case Kind::Strings:
            // Splits on '\n' and drops it. The <= condition adds a final piece even after a
            // trailing newline or for empty input: "a\nb" gives "a","b" and "a\n" gives "a","".
            for (std::size_t start = 0; start <= bytes.size();) {
                const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
                lines.Add(bytes.substr(start, end - start));
                start = end + 1;
            }
            SetStringsSource(lines);
            break;
        case Kind::Stream:
            SetStreamSource(stream);
            break;
    }
    TAttributeList attributes;
    // An attribute list is set for the whole read and cleared after it. NextChar loads the first
    // character before NextSymbol runs, and only TextRun symbols are kept, so tags and comments
    // add nothing.
    SetAttributeList(&attributes);
    std::string text;
    NextChar();
    for (NextSymbol(); Sym() != EndOfText; NextSymbol())
        if (Sym() == TextRun) text += SymText();
    SetAttributeList(nullptr);
    EndSource();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Repeated("a", " ", 3) gives "a a a"; zero times gives an empty string.
std::string Repeated(const std::string& unit, const std::string& separator, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += (i ? separator : "") + unit;
    return text;
}

const std::string kUtf8Words =
    "caf\xC3\xA9 \xE2\x80\x93 \xE2\x80\x9Cquoted\xE2\x80\x9D \xC2\xA9 \xE2\x80\xA6 "
    "\xC3\xA6 \xC3\xB8 \xC3\xA5";
const std::string kCp1252Words = "caf\xE9 \x96 \x93quoted\x94 \xA9 \x85 \xE6 \xF8 \xE5";
const std::string kKoi8Words = "\xCB\xC1\xC6\xC5 \xBF quoted";  // кафе © quoted

TEST(SourceEncoding, EverySourceHandsOutWindows1252) {
    const std::string utf8Meta =
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">";
    // The comment takes 4 + 1100 + 3 = 1107 bytes, so the META starts past byte 1024.
    const std::string farMeta = "<!--" + std::string(1100, 'x') + "--><META CHARSET=windows-1252>";
    const std::string longUtf8 = Repeated(kUtf8Words, "\n", 3000);  // 39 bytes a unit
    // Letters with no Windows-1252 form come out as one '?' each. Each newline joining the
    // repeated units comes out as one space, as the expected texts show.
    const struct {
        const char* Name;
        std::string Bytes;
        std::string Text;
    } cases[] = {
        {"UTF-8", kUtf8Words, kCp1252Words},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + kUtf8Words, kCp1252Words},
        {"UTF-8 declared", utf8Meta + kUtf8Words, kCp1252Words},
        {"UTF-8 in META CHARSET", "<meta charset='utf-8' />" + kUtf8Words, kCp1252Words},
        {"Windows-1252", kCp1252Words, kCp1252Words},
        {"Windows-1252 declared", "<META CHARSET=windows-1252>" + kCp1252Words, kCp1252Words},
        {"Latin-1 declared, read as Windows-1252",
         "<META HTTP-EQUIV=content-type CONTENT='text/html;charset=iso-8859-1'>" + kCp1252Words,
         kCp1252Words},
        {"KOI8-R with its META",
         "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=koi8-r\">" + kKoi8Words,
         "???? \xA9 quoted"},
        {"ISO-8859-15", "<META CHARSET=ISO-8859-15>\xA4 caf\xE9 \xBD", "\x80 caf\xE9 \x9C"},
        {"UTF-8 declaring Windows-1252: the declaration wins",
         "<META CHARSET=\"windows-1252\">caf\xC3\xA9", "caf\xC3\xA9"},
        {"Windows-1252 declaring UTF-8: a malformed byte is one '?'",
         "<META CHARSET=utf-8>caf\xE9 x", "caf? x"},
        {"beyond Windows-1252: one '?' a character", "\xCE\xA9\xF0\x9F\x98\x80x", "??x"},
        {"a name nobody knows says nothing", "<META CHARSET=x-none>" + kUtf8Words, kCp1252Words},
        {"nor does a set that markup is not written in", "<META CHARSET=utf-16>" + kUtf8Words,
         kCp1252Words},
        {"nor a META past the first 1024 bytes", farMeta + kUtf8Words, kCp1252Words},
        {"nor one in a comment", "<!-- <META CHARSET=koi8-r> -->" + kUtf8Words, kCp1252Words},
        {"nor CONTENT without HTTP-EQUIV",
         "<META NAME=x CONTENT='text/html; charset=koi8-r'>" + kUtf8Words, kCp1252Words},
        {"a character cut off by the end",
         "\xEF\xBB\xBF"
         "ab\xC3",
         "ab?"},
        {"a 26 ends the text",
         "\xEF\xBB\xBF"
         "a\x1A\xC3\xA9",
         "a"},
        {"a converter's own 26 for malformed input does not", "<META CHARSET=shift_jis>a\x82 b",
         "a? b"},
        {"UTF-8 across every piece boundary", longUtf8, Repeated(kCp1252Words, " ", 3000)},
        {"comments across every piece boundary",
         "\xEF\xBB\xBF" + Repeated("a<!--x>y -->", "\n", 3000), Repeated("a", " ", 3000)},
        {"malformed bytes across every piece boundary",
         "<META CHARSET=utf-8>" + Repeated("caf\xE9 x", "\n", 5000), Repeated("caf? x", " ", 5000)},
    };
    // Each case runs through all four kinds of source, and a failure prints the kind as its
    // number.
    for (const auto& c : cases)
        for (const Kind kind : {Kind::Buffer, Kind::File, Kind::Strings, Kind::Stream})
            EXPECT_EQ(TextThrough(kind, c.Bytes), c.Text) << c.Name << ", source " << int(kind);
}

}  // namespace
