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
#include "Readhtml/Vocabulary.h"
#include "platform/core/Text.h"

namespace {

constexpr char kCR = 13;
constexpr char kLF = 10;
constexpr std::size_t kFileBufferSize = 2000;
constexpr std::size_t kStreamChunk = 250;
constexpr std::size_t kMaxTextRun = 100;

enum class SourceKind { None, File, Buffer, Strings, Stream };

struct ReaderState {
    SourceKind kind = SourceKind::None;
    std::unique_ptr<platform::FileStream> file;
    std::array<char, kFileBufferSize> fileBuffer{};
    std::size_t fileFill = 0, filePosition = 0;
    const char* bufferPosition = nullptr;
    const char* bufferEnd = nullptr;
    const platform::StringList* lines = nullptr;
    int lineIndex = 0;
    platform::Stream* stream = nullptr;
    std::string pending;
    std::size_t pendingPosition = 0;
    int pushedBack = -1;  // none
    char ch = kEndOfText;
    char upCh = kEndOfText;
    THtmlSymbol sym = EndOfText;
    std::string symText;
    int headingLevel = 0;
    TAttributeList* attributes = nullptr;
    bool rawScript = false;
    bool preformatted = false;
    bool skippingComment = false;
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
    s.kind = kind;
    s.pending.clear();
    s.pendingPosition = 0;
    s.pushedBack = -1;
    s.rawScript = false;
    s.skippingComment = false;
}

char FromFile(ReaderState& s) {
    if (s.filePosition == s.fileFill) {
        s.fileFill = s.file ? s.file->Read(s.fileBuffer.data(), s.fileBuffer.size()) : 0;
        s.filePosition = 0;
        if (s.fileFill == 0) return kEndOfText;
    }
    return s.fileBuffer[s.filePosition++];
}

// The strings and stream kinds hand out a pending piece; each call refills it when used up.
char FromPending(ReaderState& s) {
    while (s.pendingPosition >= s.pending.size()) {
        s.pendingPosition = 0;
        if (s.kind == SourceKind::Strings) {
            if (!s.lines || s.lineIndex >= s.lines->Count()) {
                s.pending.assign(1, kEndOfText);
            } else {
                s.pending = s.lines->Strings(s.lineIndex++);
                s.pending += kCR;
            }
        } else {
            s.pending.resize(kStreamChunk);
            const std::size_t read = s.stream ? s.stream->Read(s.pending.data(), kStreamChunk) : 0;
            s.pending.resize(read);
            if (read < kStreamChunk) s.pending += kEndOfText;
        }
    }
    return s.pending[s.pendingPosition++];
}

// The next source byte; a buffer, the common source, without a call.
inline char SourceChar(ReaderState& s) {
    if (s.kind == SourceKind::Buffer)
        return s.bufferPosition < s.bufferEnd ? *s.bufferPosition++ : kEndOfText;
    return ReadSourceChar();
}

// One character with line ends folded and tabs made spaces.
inline void GetChar() {
    ReaderState& s = State();
    char c;
    if (s.pushedBack >= 0) {
        c = static_cast<char>(s.pushedBack);
        s.pushedBack = -1;
    } else {
        c = SourceChar(s);
    }
    if (c == kLF || c == kCR) {
        const char next = SourceChar(s);
        const bool pair = (c == kLF && next == kCR) || (c == kCR && next == kLF);
        if (!pair) s.pushedBack = static_cast<unsigned char>(next);
        c = kCR;
    } else if (c == '\t') {
        c = ' ';
    }
    s.ch = c;
    s.upCh = Upper(c);
    if (c == kEndOfText && s.skippingComment) throw EParseError("Open Comment at End of HTML File");
}

// At the character after "<!": a comment or a declaration, skipped up to its end.
void SkipCommentOrDeclaration() {
    ReaderState& s = State();
    s.skippingComment = true;
    GetChar();
    bool comment = false;
    if (s.ch == '-') {
        GetChar();
        comment = s.ch == '-';
    }
    if (comment) {
        GetChar();
        for (;;) {
            while (s.ch != '-') GetChar();
            GetChar();
            if (s.ch != '-') continue;
            while (s.ch == '-') GetChar();
            while (s.ch == ' ' || s.ch == kCR) GetChar();
            if (s.ch == '>') break;
        }
    } else {
        while (s.ch != '>') GetChar();
    }
    s.skippingComment = false;
}

// The way of every character that NextChar cannot take at once: folding and comments.
[[gnu::noinline]] void NextCharSlowly() {
    ReaderState& s = State();
    for (;;) {
        GetChar();
        if (s.upCh != '<' || s.rawScript) return;
        const char next = SourceChar(s);
        if (next != '!') {
            s.pushedBack = static_cast<unsigned char>(next);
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
    if (s.kind == SourceKind::Buffer && s.pushedBack < 0 && s.bufferPosition < s.bufferEnd) {
        const char c = *s.bufferPosition;
        const bool plain = c != kLF && c != kCR && c != '\t' && c != kEndOfText &&
                           (c != '<' || s.rawScript || s.bufferPosition + 1 == s.bufferEnd ||
                            s.bufferPosition[1] != '!');
        if (plain) {
            ++s.bufferPosition;
            s.ch = c;
            s.upCh = Upper(c);
            return;
        }
    }
    NextCharSlowly();
}

// SkipWhiteSpace.
inline void SkipBlanks() {
    ReaderState& s = State();
    while (s.ch == ' ' || s.ch == '\t' || s.ch == kCR) Advance();
}

// A tag or attribute word, upper-cased: its first 150 letters; the letters after them are read
// and dropped. Valid until the next word is read.
std::string_view ReadWord() {
    ReaderState& s = State();
    static std::array<char, kMaxSymText> word;
    std::size_t length = 0;
    while (IsLetter(s.upCh)) {
        if (length < word.size()) word[length++] = s.upCh;
        Advance();
    }
    return {word.data(), length};
}

// At "&": the entity's text, decoded or as written.
std::string ReadEntityText() {
    ReaderState& s = State();
    Advance();
    if (s.upCh == '#') {
        Advance();
        std::string digits;
        while (digits.size() < 4 && IsDigit(s.ch)) {
            digits += s.ch;
            Advance();
        }
        if (IsDigit(s.ch)) return "&#" + digits;  // a fifth digit: the rest is text
        const bool semicolon = s.ch == ';';
        if (semicolon) Advance();
        const int n = digits.empty() ? -1 : std::stoi(digits);
        if (n == 9) return " ";
        if (n == 10 || (n >= 32 && n <= 255)) return std::string(1, static_cast<char>(n));
        return "&#" + digits + (semicolon ? ";" : "");
    }
    std::string name;
    while (name.size() < 7 && (IsLetter(s.upCh) || IsDigit(s.upCh))) {
        name += s.ch;
        Advance();
    }
    if (IsLetter(s.upCh) || IsDigit(s.upCh)) return "&" + name;  // too long to be a name
    const bool semicolon = s.ch == ';';
    if (semicolon) Advance();
    if (const std::optional<char> c = LookUpEntity(name)) return std::string(1, *c);
    return "&" + name + (semicolon ? ";" : "");
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char upper = Upper(c);
    return upper >= 'A' && upper <= 'F' ? upper - 'A' + 10 : -1;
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
    const char quote = s.ch;
    const THtmlSymbol sym = s.sym;
    Advance();
    while (s.ch != quote && s.ch != kEndOfText) {
        if (s.ch == kCR) {
            Advance();  // a value over several lines is joined without a space
        } else if (s.ch == '&') {
            text += ReadEntityText();
        } else {
            text += s.ch;
            // What follows in a buffer up to anything the reader would change, taken at once.
            if (s.kind == SourceKind::Buffer && s.pushedBack < 0) {
                const char* p = s.bufferPosition;
                while (p < s.bufferEnd && *p != quote && *p != '&' && *p != '<' && *p != kCR &&
                       *p != kLF && *p != '\t' && *p != kEndOfText)
                    ++p;
                text.append(s.bufferPosition, p);
                s.bufferPosition = p;
            }
            Advance();
        }
    }
    if (s.ch == quote) Advance();
    text = platform::Trim(text);
    number = NumberOf(text);
    s.sym = sym;
}

void ReadNumberValue(std::string& text, std::int32_t& number) {
    ReaderState& s = State();
    if (s.upCh == '+' || s.upCh == '-') {
        text += s.ch;
        Advance();
    }
    while (s.ch != ' ' && s.ch != kCR && s.ch != '%' && s.ch != '>' && s.ch != kEndOfText) {
        text += s.upCh;
        Advance();
    }
    SkipBlanks();
    number = NumberOf(text);
    if (s.ch == '%') {
        text += '%';
        Advance();
    }
}

void ReadPlainValue(std::string& text) {
    ReaderState& s = State();
    while (s.ch != ' ' && s.ch != kCR && s.ch != '>' && s.ch != kEndOfText) {
        text += s.ch;
        Advance();
    }
}

bool ReadAttribute(bool keep) {
    ReaderState& s = State();
    SkipBlanks();
    if (!IsLetter(s.upCh)) return false;
    const std::string_view word = ReadWord();
    const THtmlSymbol symbol = LookUpAttribute(word);
    SkipBlanks();
    std::string text;
    std::int32_t number = symbol == BorderSy ? 1 : 0;
    if (s.upCh == '=') {
        Advance();
        SkipBlanks();
        if (s.ch == '"' || s.ch == '\'')
            ReadQuotedValue(text, number);
        else if (s.upCh == '+' || s.upCh == '-' || IsDigit(s.upCh))
            ReadNumberValue(text, number);
        else
            ReadPlainValue(text);
    }
    if (keep && s.attributes)
        s.attributes->Add(std::make_unique<TAttribute>(symbol, std::move(text), number));
    return true;
}

void ReadTag() {
    ReaderState& s = State();
    Advance();
    const bool endTag = s.upCh == '/';
    if (endTag) Advance();
    s.sym = UnknownTag;
    const std::string_view word = ReadWord();
    const std::optional<TTagWord> tag = LookUpTag(word);
    if (tag) {
        if (!endTag)
            s.sym = tag->start;
        else if (tag->end)
            s.sym = *tag->end;
    }
    SkipBlanks();
    s.headingLevel = 0;
    if ((s.sym == HSy || s.sym == HEndSy) && s.upCh >= '1' && s.upCh <= '6') {
        s.headingLevel = s.upCh - '0';
        Advance();
    }
    const bool keep = tag && !endTag && tag->keepsAttributes;
    if (keep && s.attributes) s.attributes->Clear();
    while (ReadAttribute(keep)) {
    }
    while (s.ch != '>' && s.ch != kEndOfText) Advance();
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
    while (collected < kMaxTextRun && !EndsTextRun(s.ch)) {
        if ((s.ch == ' ' || s.ch == kCR) && !s.preformatted) {
            s.symText += ' ';
            SkipBlanks();
            ++collected;
            continue;
        }
        s.symText += s.ch;
        ++collected;
        // The plain bytes that follow in a buffer read as themselves, and so does a single space
        // between two of them outside PRE: taken in one step.
        if (s.kind == SourceKind::Buffer && s.pushedBack < 0) {
            const char* const start = s.bufferPosition;
            const char* const end =
                start + std::min<std::size_t>(kMaxTextRun - collected, s.bufferEnd - start);
            const std::size_t length = PlainStretch(start, end, s.preformatted);
            s.symText.append(start, length);
            collected += length;
            s.bufferPosition = start + length;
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
    s.symText.clear();
    if (s.ch == kEndOfText) {
        s.sym = EndOfText;
    } else if (s.ch == kCR) {
        s.sym = RawLineEnd;
        Advance();
    } else if (s.ch == '<') {
        s.symText.assign(1, '<');
        Advance();
        s.sym = UnknownTag;
        readTag(s);
    } else {
        s.sym = TextRun;
        while (s.symText.size() < kMaxTextRun && s.ch != kCR && s.ch != '<' && s.ch != kEndOfText) {
            s.symText += s.ch;
            Advance();
        }
    }
}

}  // namespace

void SetFileSource(const std::string& fileName) {
    ResetSource(SourceKind::File);
    ReaderState& s = State();
    s.file = std::make_unique<platform::FileStream>(fileName, platform::FileMode::OpenRead, false);
    s.fileFill = s.filePosition = 0;
}

void SetBufferSource(const char* buffer, std::size_t size) {
    ResetSource(SourceKind::Buffer);
    State().bufferPosition = buffer;
    State().bufferEnd = buffer + size;
}

void SetStringsSource(const platform::StringList& lines) {
    ResetSource(SourceKind::Strings);
    State().lines = &lines;
    State().lineIndex = 0;
}

void SetStreamSource(platform::Stream& stream) {
    ResetSource(SourceKind::Stream);
    State().stream = &stream;
    stream.Seek(0);
}

void EndSource() {
    ReaderState& s = State();
    s.file.reset();
    s.kind = SourceKind::None;
}

void SetAttributeList(TAttributeList* attributes) { State().attributes = attributes; }
void SetRawScript(bool raw) { State().rawScript = raw; }
void SetPreformatted(bool preformatted) { State().preformatted = preformatted; }

char ReadSourceChar() {
    ReaderState& s = State();
    switch (s.kind) {
        case SourceKind::File:
            return FromFile(s);
        case SourceKind::Buffer:
            return s.bufferPosition < s.bufferEnd ? *s.bufferPosition++ : kEndOfText;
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
    s.symText.clear();
    if (s.ch == kEndOfText) {
        s.sym = EndOfText;
    } else if (s.ch == '<') {
        ReadTag();
    } else if (s.ch == '&') {
        s.symText = ReadEntityText().substr(0, kMaxSymText);
        s.sym = TextRun;
    } else {
        ReadTextRun();
        if (!s.symText.empty()) {
            s.sym = TextRun;
        } else {
            s.sym = LoneChar;
            s.symText.assign(1, s.ch);
            Advance();
        }
    }
}

void NextTextAreaSymbol() {
    NextRawSymbol([](ReaderState& s) {
        // Held to the symbol's room like every other reader; the rest comes as text.
        while (s.symText.size() < kMaxSymText && s.ch != ' ' && s.ch != kCR && s.ch != '>' &&
               s.ch != kEndOfText) {
            s.symText += s.ch;
            Advance();
        }
        if (LowerCaseOf(s.symText) == "</textarea") s.sym = TextareaEndSy;
    });
}

void NextScriptSymbol() {
    NextRawSymbol([](ReaderState& s) {
        for (int i = 0; i < 7 && (s.upCh == '/' || IsLetter(s.upCh)); ++i) {
            s.symText += s.ch;
            Advance();
        }
        if (s.ch == '>') {
            s.symText += '>';
            Advance();
        }
        if (LowerCaseOf(s.symText) == "</script>") s.sym = ScriptEndSy;
    });
}

char Ch() { return State().ch; }
char UpCh() { return State().upCh; }
THtmlSymbol Sym() { return State().sym; }
const std::string& SymText() { return State().symText; }
int HeadingLevel() { return State().headingLevel; }
TAttributeList& Attributes() { return *State().attributes; }
