#include "Readhtml/Tokenizer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "HTMLUn2/StringHelpers.h"
#include "Readhtml/SourceEncoding.h"
#include "Readhtml/Vocabulary.h"
#include "platform/core/Text.h"

namespace {

constexpr char kCR = 13;
constexpr char kLF = 10;
constexpr std::size_t kFileBufferSize = 2000;
constexpr std::size_t kStreamChunk = 250;
constexpr std::size_t kBufferPiece = 4096;
constexpr std::size_t kMaxTextRun = 100;

enum class SourceKind { None, File, Buffer, Strings, Stream };

struct ReaderState {
    // A document in another character set is read as a buffer: the window of its text that was
    // last decoded. RawKind says where its bytes come from.
    SourceKind Kind = SourceKind::None;
    SourceKind RawKind = SourceKind::None;
    std::unique_ptr<platform::CharsetDecoder> Decoder;  // none: the bytes are Windows-1252
    std::string Window;
    bool RawEnded = false;
    std::unique_ptr<platform::FileStream> File;
    std::array<char, kFileBufferSize> FileBuffer{};
    std::size_t FileFill = 0, FilePosition = 0;
    const char* BufferPosition = nullptr;
    const char* BufferEnd = nullptr;
    const char* RawPosition = nullptr;  // a buffer's bytes not yet decoded
    const char* RawEnd = nullptr;
    const platform::StringList* Lines = nullptr;
    int LineIndex = 0;
    platform::Stream* Stream = nullptr;
    std::string Pending;
    std::size_t PendingPosition = 0;
    int PushedBack = -1;  // none
    char Ch = kEndOfText;
    char UpCh = kEndOfText;
    bool ChIsTab = false;  // Ch is a space that was written as a tab
    THtmlSymbol Sym = EndOfText;
    std::string SymText;
    int HeadingLevel = 0;
    TAttributeList* Attributes = nullptr;
    bool RawScript = false;
    bool Preformatted = false;
    bool SkippingComment = false;
};

// At namespace scope, so reaching it costs no guard on every character.
ReaderState gState;

inline ReaderState& State() { return gState; }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void ResetSource(SourceKind kind) {
    ReaderState& s = State();
    EndSource();
    s.Kind = kind;
    s.Pending.clear();
    s.PendingPosition = 0;
    s.PushedBack = -1;
    s.RawScript = false;
    s.SkippingComment = false;
    s.RawEnded = false;
}

// A document in another character set is read through windows of decoded text, as a buffer.
void DecodeThrough(ReaderState& s, std::unique_ptr<platform::CharsetDecoder> decoder) {
    if (!decoder) return;
    s.RawKind = s.Kind;
    s.Kind = SourceKind::Buffer;
    s.Decoder = std::move(decoder);
    s.Window.clear();
    s.BufferPosition = s.BufferEnd = s.Window.data();
}

char FromFile(ReaderState& s) {
    if (s.FilePosition == s.FileFill) {
        s.FileFill = s.File ? s.File->Read(s.FileBuffer.data(), s.FileBuffer.size()) : 0;
        s.FilePosition = 0;
        if (s.FileFill == 0) return kEndOfText;
    }
    return s.FileBuffer[s.FilePosition++];
}

// The strings and stream kinds hand out a pending piece; each call refills it when used up.
char FromPending(ReaderState& s) {
    while (s.PendingPosition >= s.Pending.size()) {
        s.PendingPosition = 0;
        if (s.Kind == SourceKind::Strings) {
            if (!s.Lines || s.LineIndex >= s.Lines->Count()) {
                s.Pending.assign(1, kEndOfText);
            } else {
                s.Pending = s.Lines->Strings(s.LineIndex++);
                s.Pending += kCR;
            }
        } else {
            s.Pending.resize(kStreamChunk);
            const std::size_t read = s.Stream ? s.Stream->Read(s.Pending.data(), kStreamChunk) : 0;
            s.Pending.resize(read);
            if (read < kStreamChunk) s.Pending += kEndOfText;
        }
    }
    return s.Pending[s.PendingPosition++];
}

// The next piece of a decoded source's bytes, up to its first 26 (which ends every document, and
// which some decoders give for malformed input); empty at the end.
std::string_view RawPiece(ReaderState& s) {
    std::string_view piece;
    switch (s.RawKind) {
        case SourceKind::File:
            piece = {s.FileBuffer.data(), s.File->Read(s.FileBuffer.data(), s.FileBuffer.size())};
            break;
        case SourceKind::Buffer:
            piece = {s.RawPosition, std::min<std::size_t>(kBufferPiece, s.RawEnd - s.RawPosition)};
            s.RawPosition += piece.size();
            break;
        case SourceKind::Strings:
            s.Pending.clear();
            if (s.LineIndex < s.Lines->Count()) s.Pending = s.Lines->Strings(s.LineIndex++) + kCR;
            piece = s.Pending;
            break;
        case SourceKind::Stream:
            s.Pending.resize(kStreamChunk);
            s.Pending.resize(s.Stream->Read(s.Pending.data(), kStreamChunk));
            piece = s.Pending;
            s.RawEnded = piece.size() < kStreamChunk;
            break;
        case SourceKind::None:
            break;
    }
    if (const std::size_t end = piece.find(kEndOfText); end != std::string_view::npos) {
        piece = piece.substr(0, end);
        s.RawEnded = true;
    }
    return piece;
}

// At the end of a buffer's window: the next window of a decoded source, and its first character.
// The decoder goes with the last piece.
[[gnu::noinline]] char NextWindow(ReaderState& s) {
    if (!s.Decoder) return kEndOfText;
    s.Window.clear();
    while (s.Window.empty() && s.Decoder) {
        const std::string_view piece = s.RawEnded ? std::string_view() : RawPiece(s);
        s.Decoder->Decode(piece, s.Window);
        if (piece.empty() || s.RawEnded) {
            s.Decoder->Finish(s.Window);
            s.Decoder.reset();
        }
    }
    s.BufferPosition = s.Window.data();
    s.BufferEnd = s.Window.data() + s.Window.size();
    return s.BufferPosition < s.BufferEnd ? *s.BufferPosition++ : kEndOfText;
}

// The next source byte; a buffer, the common source, without a call.
inline char SourceChar(ReaderState& s) {
    if (s.Kind == SourceKind::Buffer)
        return s.BufferPosition < s.BufferEnd ? *s.BufferPosition++ : NextWindow(s);
    return ReadSourceChar();
}

// One character with line ends folded and tabs made spaces.
inline void GetChar() {
    ReaderState& s = State();
    char c;
    if (s.PushedBack >= 0) {
        c = static_cast<char>(s.PushedBack);
        s.PushedBack = -1;
    } else {
        c = SourceChar(s);
    }
    if (c == kLF || c == kCR) {
        const char next = SourceChar(s);
        const bool pair = (c == kLF && next == kCR) || (c == kCR && next == kLF);
        if (!pair) s.PushedBack = static_cast<unsigned char>(next);
        c = kCR;
    }
    s.ChIsTab = c == '\t';
    if (s.ChIsTab) c = ' ';
    s.Ch = c;
    s.UpCh = Upper(c);
    if (c == kEndOfText && s.SkippingComment) throw EParseError("Open Comment at End of HTML File");
}

// At the character after "<!": a comment or a declaration, skipped up to its end.
void SkipCommentOrDeclaration() {
    ReaderState& s = State();
    s.SkippingComment = true;
    GetChar();
    bool comment = false;
    if (s.Ch == '-') {
        GetChar();
        comment = s.Ch == '-';
    }
    if (comment) {
        GetChar();
        for (;;) {
            while (s.Ch != '-') GetChar();
            GetChar();
            if (s.Ch != '-') continue;
            while (s.Ch == '-') GetChar();
            while (s.Ch == ' ' || s.Ch == kCR) GetChar();
            if (s.Ch == '>') break;
        }
    } else {
        while (s.Ch != '>') GetChar();
    }
    s.SkippingComment = false;
}

// The way of every character that NextChar cannot take at once: folding and comments.
[[gnu::noinline]] void NextCharSlowly() {
    ReaderState& s = State();
    for (;;) {
        GetChar();
        if (s.UpCh != '<' || s.RawScript) return;
        const char next = SourceChar(s);
        if (next != '!') {
            s.PushedBack = static_cast<unsigned char>(next);
            return;
        }
        SkipCommentOrDeclaration();
    }
}

// NextChar: a byte of a buffer that needs no folding and opens no comment is taken at once; a
// buffer's next byte is looked at where it lies instead of being read and pushed back. Inlined
// into the reader's loops, which call it for nearly every character.
[[gnu::always_inline]] inline void Advance() {
    ReaderState& s = State();
    if (s.Kind == SourceKind::Buffer && s.PushedBack < 0 && s.BufferPosition < s.BufferEnd) {
        const char c = *s.BufferPosition;
        // A "<" that ends the window is looked at the slow way: the next may open a comment.
        const bool plain = c != kLF && c != kCR && c != '\t' && c != kEndOfText &&
                           (c != '<' || s.RawScript ||
                            (s.BufferPosition + 1 < s.BufferEnd && s.BufferPosition[1] != '!'));
        if (plain) {
            ++s.BufferPosition;
            s.Ch = c;
            s.UpCh = Upper(c);
            s.ChIsTab = false;
            return;
        }
    }
    NextCharSlowly();
}

// SkipWhiteSpace.
inline void SkipBlanks() {
    ReaderState& s = State();
    while (s.Ch == ' ' || s.Ch == '\t' || s.Ch == kCR) Advance();
}

// A tag or attribute word, upper-cased: its first 150 letters; the letters after them are read
// and dropped. Valid until the next word is read.
std::string_view ReadWord() {
    ReaderState& s = State();
    static std::array<char, kMaxSymText> word;
    std::size_t length = 0;
    while (IsLetter(s.UpCh)) {
        if (length < word.size()) word[length++] = s.UpCh;
        Advance();
    }
    return {word.data(), length};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char upper = Upper(c);
    return upper >= 'A' && upper <= 'F' ? upper - 'A' + 10 : -1;
}

// The character a numeric reference stands for; none for the control characters, which stay as
// written. 128 to 159 keep their Windows-1252 meaning; above 255 '?' stands for what Windows-1252
// lacks.
std::optional<char> NumericCharacter(int n) {
    if (n == 9) return ' ';
    if (n == 10 || (n >= 32 && n <= 255)) return static_cast<char>(n);
    if (n > 255) return platform::UnicodeToCp1252(static_cast<char32_t>(n));
    return std::nullopt;
}

// After "&#": at most four decimal digits, or "x" and at most four hexadecimal ones (every
// character of Windows-1252 has a code below 10000 and 0x10000).
std::string ReadNumericEntity() {
    ReaderState& s = State();
    std::string written = "&#";
    const bool hex = s.UpCh == 'X';
    if (hex) {
        written += s.Ch;
        Advance();
    }
    const auto isDigit = [hex](char c) { return hex ? HexDigit(c) >= 0 : IsDigit(c); };
    std::string digits;
    while (digits.size() < 4 && isDigit(s.Ch)) {
        digits += s.Ch;
        Advance();
    }
    if (isDigit(s.Ch)) return written + digits;  // a fifth digit: the rest is text
    const bool semicolon = s.Ch == ';';
    if (semicolon) Advance();
    if (!digits.empty())
        if (const std::optional<char> c =
                NumericCharacter(std::stoi(digits, nullptr, hex ? 16 : 10)))
            return std::string(1, *c);
    return written + digits + (semicolon ? ";" : "");
}

// At "&": the entity's text, decoded or as written. A name has at most eight characters, the
// length of the longest entity name.
std::string ReadEntityText() {
    ReaderState& s = State();
    Advance();
    if (s.UpCh == '#') {
        Advance();
        return ReadNumericEntity();
    }
    std::string name;
    while (name.size() < 8 && (IsLetter(s.UpCh) || IsDigit(s.UpCh))) {
        name += s.Ch;
        Advance();
    }
    if (IsLetter(s.UpCh) || IsDigit(s.UpCh)) return "&" + name;  // too long to be a name
    const bool semicolon = s.Ch == ';';
    if (semicolon) Advance();
    if (const std::optional<char> c = LookUpEntity(name)) return std::string(1, *c);
    return "&" + name + (semicolon ? ";" : "");
}

// After leading spaces, an optional sign and decimal digits, or "$" and at most eight
// hexadecimal digits (their 32 bits as they stand); anything else, "0x20" too, is no integer.
std::optional<std::int32_t> IntegerOf(std::string_view text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return std::nullopt;
    const bool hex = text[i] == '$';
    const bool negative = !hex && text[i] == '-';
    if (hex || text[i] == '+' || negative) ++i;
    if (i == text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = hex ? HexDigit(text[i]) : IsDigit(text[i]) ? text[i] - '0' : -1;
        if (digit < 0) return std::nullopt;
        value = value * (hex ? 16 : 10) + digit;
        if (value > (hex ? 0xFFFFFFFFLL : 0x80000000LL)) return std::nullopt;
    }
    if (hex) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    value = negative ? -value : value;
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t NumberOf(std::string text) {
    const std::size_t percent = text.find('%');
    if (percent != std::string::npos && percent + 1 == text.size()) text.pop_back();
    return IntegerOf(text).value_or(0);
}

void ReadQuotedValue(std::string& text, std::int32_t& number) {
    ReaderState& s = State();
    const char quote = s.Ch;
    const THtmlSymbol sym = s.Sym;
    Advance();
    while (s.Ch != quote && s.Ch != kEndOfText) {
        if (s.Ch == kCR) {
            Advance();  // a value over several lines is joined without a space
        } else if (s.Ch == '&') {
            text += ReadEntityText();
        } else {
            text += s.Ch;
            // What follows in a buffer up to anything the reader would change, taken at once.
            if (s.Kind == SourceKind::Buffer && s.PushedBack < 0) {
                const char* p = s.BufferPosition;
                while (p < s.BufferEnd && *p != quote && *p != '&' && *p != '<' && *p != kCR &&
                       *p != kLF && *p != '\t' && *p != kEndOfText)
                    ++p;
                text.append(s.BufferPosition, p);
                s.BufferPosition = p;
            }
            Advance();
        }
    }
    if (s.Ch == quote) Advance();
    text = platform::Trim(text);
    number = NumberOf(text);
    s.Sym = sym;
}

void ReadNumberValue(std::string& text, std::int32_t& number) {
    ReaderState& s = State();
    if (s.UpCh == '+' || s.UpCh == '-') {
        text += s.Ch;
        Advance();
    }
    while (s.Ch != ' ' && s.Ch != kCR && s.Ch != '%' && s.Ch != '>' && s.Ch != kEndOfText) {
        text += s.UpCh;
        Advance();
    }
    SkipBlanks();
    number = NumberOf(text);
    if (s.Ch == '%') {
        text += '%';
        Advance();
    }
}

void ReadPlainValue(std::string& text) {
    ReaderState& s = State();
    while (s.Ch != ' ' && s.Ch != kCR && s.Ch != '>' && s.Ch != kEndOfText) {
        text += s.Ch;
        Advance();
    }
}

bool ReadAttribute(bool keep) {
    ReaderState& s = State();
    SkipBlanks();
    if (!IsLetter(s.UpCh)) return false;
    const std::string_view word = ReadWord();
    const THtmlSymbol symbol = LookUpAttribute(word);
    SkipBlanks();
    std::string text;
    std::int32_t number = symbol == BorderSy ? 1 : 0;
    if (s.UpCh == '=') {
        Advance();
        SkipBlanks();
        if (s.Ch == '"' || s.Ch == '\'')
            ReadQuotedValue(text, number);
        else if (s.UpCh == '+' || s.UpCh == '-' || IsDigit(s.UpCh))
            ReadNumberValue(text, number);
        else
            ReadPlainValue(text);
    }
    if (keep && s.Attributes)
        s.Attributes->Add(std::make_unique<TAttribute>(symbol, std::move(text), number));
    return true;
}

void ReadTag() {
    ReaderState& s = State();
    Advance();
    const bool endTag = s.UpCh == '/';
    if (endTag) Advance();
    s.Sym = UnknownTag;
    const std::string_view word = ReadWord();
    const std::optional<TTagWord> tag = LookUpTag(word);
    if (tag) {
        if (!endTag)
            s.Sym = tag->Start;
        else if (tag->End)
            s.Sym = *tag->End;
    }
    SkipBlanks();
    s.HeadingLevel = 0;
    if ((s.Sym == HSy || s.Sym == HEndSy) && s.UpCh >= '1' && s.UpCh <= '6') {
        s.HeadingLevel = s.UpCh - '0';
        Advance();
    }
    const bool keep = tag && !endTag && tag->KeepsAttributes;
    if (keep && s.Attributes) s.Attributes->Clear();
    while (ReadAttribute(keep)) {
    }
    while (s.Ch != '>' && s.Ch != kEndOfText) Advance();
    Advance();
}

bool EndsTextRun(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte <= 12 || (byte >= 14 && byte <= 31)) || c == '&' || c == '<' || c == '>';
}

// The bytes that the character reader hands on unchanged and that a text run takes as written.
constexpr std::array<bool, 256> kPlainText = [] {
    std::array<bool, 256> plain{};
    for (int c = ' ' + 1; c < 256; ++c) plain[c] = c != '&' && c != '<' && c != '>';
    return plain;
}();

bool IsPlainText(char c) { return kPlainText[static_cast<unsigned char>(c)]; }

// How far from p the plain text goes, a single space between two plain bytes included unless
// preformatted; p + result <= end.
std::size_t PlainStretch(const char* const start, const char* const end, bool preformatted) {
    const char* p = start;
#ifdef __SSE2__
    // Sixteen bytes at a time while seventeen can be read: a byte stops the stretch when it is not
    // plain, unless it is a space (outside PRE) before a plain byte.
    const __m128i space = _mm_set1_epi8(' ');
    const auto notPlain = [&](__m128i v) {
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(v, space), v);  // <= ' '
        const __m128i markup = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('&')),
                                                         _mm_cmpeq_epi8(v, _mm_set1_epi8('<'))),
                                            _mm_cmpeq_epi8(v, _mm_set1_epi8('>')));
        return _mm_or_si128(control, markup);
    };
    while (end - p >= 17) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        __m128i stop = notPlain(here);
        if (!preformatted) {
            const __m128i spaces = _mm_cmpeq_epi8(here, space);
            stop =
                _mm_or_si128(_mm_andnot_si128(spaces, stop), _mm_and_si128(spaces, notPlain(next)));
        }
        const int mask = _mm_movemask_epi8(stop);
        if (mask != 0) return static_cast<std::size_t>(p - start + __builtin_ctz(mask));
        p += 16;
    }
#endif
    for (;;) {
        if (p < end && IsPlainText(*p)) {
            ++p;
        } else if (!preformatted && p + 1 < end && *p == ' ' && IsPlainText(p[1])) {
            p += 2;
        } else {
            return static_cast<std::size_t>(p - start);
        }
    }
}

void ReadTextRun() {
    ReaderState& s = State();
    std::size_t collected = 0;
    while (collected < kMaxTextRun && !EndsTextRun(s.Ch)) {
        if ((s.Ch == ' ' || s.Ch == kCR) && !s.Preformatted) {
            s.SymText += ' ';
            SkipBlanks();
            ++collected;
            continue;
        }
        s.SymText += s.Ch;
        ++collected;
        // The plain bytes that follow in a buffer read as themselves, and so does a single space
        // between two of them outside PRE: taken in one step.
        if (s.Kind == SourceKind::Buffer && s.PushedBack < 0) {
            const char* const start = s.BufferPosition;
            const char* const end =
                start + std::min<std::size_t>(kMaxTextRun - collected, s.BufferEnd - start);
            const std::size_t length = PlainStretch(start, end, s.Preformatted);
            s.SymText.append(start, length);
            collected += length;
            s.BufferPosition = start + length;
        }
        Advance();
    }
}

std::string LowerCaseOf(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return text;
}

// The raw readers of TEXTAREA and SCRIPT content differ only in how they read a "<" sequence.
template <class ReadTag>
void NextRawSymbol(ReadTag readTag) {
    ReaderState& s = State();
    s.SymText.clear();
    if (s.Ch == kEndOfText) {
        s.Sym = EndOfText;
    } else if (s.Ch == kCR) {
        s.Sym = RawLineEnd;
        Advance();
    } else if (s.Ch == '<') {
        s.SymText.assign(1, '<');
        Advance();
        s.Sym = UnknownTag;
        readTag(s);
    } else {
        s.Sym = TextRun;
        while (s.SymText.size() < kMaxTextRun && s.Ch != kCR && s.Ch != '<' && s.Ch != kEndOfText) {
            s.SymText += s.Ch;
            Advance();
        }
    }
}

}  // namespace

void SetFileSource(const std::string& fileName) {
    ResetSource(SourceKind::File);
    ReaderState& s = State();
    s.File = std::make_unique<platform::FileStream>(fileName, platform::FileMode::OpenRead, false);
    s.FileFill = s.FilePosition = 0;
    DecodeThrough(s, DecoderForStream(*s.File));
}

void SetBufferSource(const char* buffer, std::size_t size) {
    ResetSource(SourceKind::Buffer);
    ReaderState& s = State();
    s.BufferPosition = s.RawPosition = buffer;
    s.BufferEnd = s.RawEnd = buffer + size;
    DecodeThrough(s, DecoderForBytes(std::string_view(buffer, size)));
}

void SetStringsSource(const platform::StringList& lines) {
    ResetSource(SourceKind::Strings);
    ReaderState& s = State();
    s.Lines = &lines;
    s.LineIndex = 0;
    DecodeThrough(s, DecoderForLines(lines));
}

void SetStreamSource(platform::Stream& stream) {
    ResetSource(SourceKind::Stream);
    ReaderState& s = State();
    s.Stream = &stream;
    stream.Seek(0);
    DecodeThrough(s, DecoderForStream(stream));
}

void EndSource() {
    ReaderState& s = State();
    s.File.reset();
    s.Decoder.reset();
    s.Window.clear();
    s.Kind = s.RawKind = SourceKind::None;
}

void SetAttributeList(TAttributeList* attributes) { State().Attributes = attributes; }
void SetRawScript(bool raw) { State().RawScript = raw; }
void SetPreformatted(bool preformatted) { State().Preformatted = preformatted; }

char ReadSourceChar() {
    ReaderState& s = State();
    switch (s.Kind) {
        case SourceKind::File:
            return FromFile(s);
        case SourceKind::Buffer:
            return s.BufferPosition < s.BufferEnd ? *s.BufferPosition++ : NextWindow(s);
        case SourceKind::Strings:
        case SourceKind::Stream:
            return FromPending(s);
        case SourceKind::None:
            break;
    }
    return kEndOfText;
}

void NextChar() { Advance(); }

void SkipWhiteSpace() { SkipBlanks(); }

void NextSymbol() {
    ReaderState& s = State();
    s.SymText.clear();
    if (s.Ch == kEndOfText) {
        s.Sym = EndOfText;
    } else if (s.Ch == '<') {
        ReadTag();
    } else if (s.Ch == '&') {
        s.SymText = ReadEntityText().substr(0, kMaxSymText);
        s.Sym = TextRun;
    } else {
        ReadTextRun();
        if (!s.SymText.empty()) {
            s.Sym = TextRun;
        } else {
            s.Sym = LoneChar;
            s.SymText.assign(1, s.Ch);
            Advance();
        }
    }
}

void NextTextAreaSymbol() {
    NextRawSymbol([](ReaderState& s) {
        // Held to the symbol's room like every other reader; the rest comes as text.
        while (s.SymText.size() < kMaxSymText && s.Ch != ' ' && s.Ch != kCR && s.Ch != '>' &&
               s.Ch != kEndOfText) {
            s.SymText += s.Ch;
            Advance();
        }
        if (LowerCaseOf(s.SymText) == "</textarea") s.Sym = TextareaEndSy;
    });
}

void NextScriptSymbol() {
    NextRawSymbol([](ReaderState& s) {
        for (int i = 0; i < 7 && (s.UpCh == '/' || IsLetter(s.UpCh)); ++i) {
            s.SymText += s.Ch;
            Advance();
        }
        if (s.Ch == '>') {
            s.SymText += '>';
            Advance();
        }
        if (LowerCaseOf(s.SymText) == "</script>") s.Sym = ScriptEndSy;
    });
}

char Ch() { return State().Ch; }
bool ChIsTab() { return State().ChIsTab; }
char UpCh() { return State().UpCh; }
THtmlSymbol Sym() { return State().Sym; }
const std::string& SymText() { return State().SymText; }
int HeadingLevel() { return State().HeadingLevel; }
TAttributeList& Attributes() { return *State().Attributes; }
