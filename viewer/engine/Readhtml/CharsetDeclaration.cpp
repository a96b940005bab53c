/*
 * Finds the first character set that a META tag in the start of an HTML document names.
 * DeclaredCharset steps from one "<" to the next and jumps over comments. It hands the text after
 * each "<meta" to a MetaReader, whose one position moves through the attributes and ends on the
 * tag's ">". A charset attribute wins over a content attribute, which counts only when http-equiv
 * is content-type.
 */
#include "Readhtml/CharsetDeclaration.h"

#include <optional>

#include "HTMLUn2/StringHelpers.h"
#include "platform/core/Text.h"

namespace {

constexpr std::string_view kSpaces = " \t\r\n\f";

bool IsSpace(char c) { return kSpaces.find(c) != std::string_view::npos; }

// Reads a META tag's attributes, from after the word META up to its ">".
class MetaReader {
  public:
    explicit MetaReader(std::string_view text) : FText(text) {}

    // The charset the tag gives; none when it gives none, or when the text ends inside it.
    std::optional<std::string> Charset() {
        std::string charset, httpEquiv, content;
        for (;;) {
            SkipSpacesAndSlashes();
            // Text that ends before ">" means the tag is cut off, and the caller stops scanning.
            if (FAt >= FText.size()) return std::nullopt;
            if (FText[FAt] == '>') break;
            const std::string name = LowerCase(Name());
            const std::string value = Value();
            // A repeated attribute keeps its last value.
            if (name == "charset") charset = value;
            if (name == "http-equiv") httpEquiv = LowerCase(value);
            if (name == "content") content = value;
        }
        if (!charset.empty()) return charset;
        if (httpEquiv == "content-type") return CharsetOfContent(content);
        // Empty rather than none: the tag is complete but names nothing, so the caller goes on
        // past it.
        return std::string();
    }
    // Where the tag ends.
    std::size_t End() const { return FAt; }

  private:
    void SkipSpacesAndSlashes() {
        while (FAt < FText.size() && (IsSpace(FText[FAt]) || FText[FAt] == '/')) ++FAt;
    }
    std::string Name() {
        const std::size_t start = FAt;
        // A stray "=" gives an empty name, and Value then consumes it, so the loop still moves
        // forward.
        while (FAt < FText.size() && !IsSpace(FText[FAt]) && FText[FAt] != '=' &&
               FText[FAt] != '>' && FText[FAt] != '/')
            ++FAt;
        return std::string(FText.substr(start, FAt - start));
    }
    // After a name: "=" and a value, quoted or not; empty when there is none.
    std::string Value() {
        while (FAt < FText.size() && IsSpace(FText[FAt])) ++FAt;
        if (FAt >= FText.size() || FText[FAt] != '=') return {};
        ++FAt;
        while (FAt < FText.size() && IsSpace(FText[FAt])) ++FAt;
        if (FAt >= FText.size()) return {};
        const char quote = FText[FAt];
        if (quote == '"' || quote == '\'') {
            const std::size_t close = FText.find(quote, FAt + 1);
            const std::size_t end = close == std::string_view::npos ? FText.size() : close;
            const std::string value(FText.substr(FAt + 1, end - FAt - 1));
            // An unclosed quote takes the rest of the text and leaves FAt at its end, which makes
            // Charset give none.
            FAt = end == FText.size() ? end : end + 1;
            return value;
        }
        const std::size_t start = FAt;
        while (FAt < FText.size() && !IsSpace(FText[FAt]) && FText[FAt] != '>') ++FAt;
        return std::string(FText.substr(start, FAt - start));
    }
    // "text/html; charset=koi8-r": the name after "charset=", quoted or not.
    static std::string CharsetOfContent(const std::string& content) {
        const std::string lower = LowerCase(content);
        for (std::size_t at = lower.find("charset"); at != std::string::npos;
             at = lower.find("charset", at + 1)) {
            // Seven is the length of "charset". An occurrence with no "=" after it, as in
            // "charsets", lets the search go on to the next one.
            std::size_t i = at + 7;
            while (i < lower.size() && IsSpace(lower[i])) ++i;
            if (i >= lower.size() || lower[i] != '=') continue;
            ++i;
            while (i < lower.size() && IsSpace(lower[i])) ++i;
            if (i < lower.size() && (lower[i] == '"' || lower[i] == '\'')) ++i;
            const std::size_t end = lower.find_first_of(" \t\r\n\f;\"'", i);
            // For example, "text/html; charset=\"KOI8-R\"" skips the opening quote and stops at
            // the closing one, giving "koi8-r".
            return lower.substr(i, end == std::string::npos ? std::string::npos : end - i);
        }
        return {};
    }

    std::string_view FText;
    std::size_t FAt = 0;
};

bool StartsWithMeta(std::string_view text) {
    // Position 0 holds the "<". The fifth character must be a space or a slash, so "<metadata"
    // does not match.
    return text.size() > 5 && LowerCase(std::string(text.substr(1, 4))) == "meta" &&
           (IsSpace(text[5]) || text[5] == '/');
}

}  // namespace

std::string DeclaredCharset(std::string_view head) {
    std::size_t at = 0;
    while ((at = head.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = head.substr(at);
        if (rest.substr(0, 4) == "<!--") {
            const std::size_t close = head.find("-->", at + 4);
            // An unclosed comment ends the scan.
            if (close == std::string_view::npos) break;
            at = close + 3;
        } else if (StartsWithMeta(rest)) {
            // The reader starts after the five characters of "<meta", so its End is counted from
            // there, as used below.
            MetaReader meta(rest.substr(5));
            const std::optional<std::string> charset = meta.Charset();
            if (!charset) break;
            // A value of only spaces counts as no name, and the scan continues.
            const std::string name = platform::Trim(*charset);
            if (!name.empty()) return LowerCase(name);
            at += 5 + meta.End();
        } else {
            ++at;
        }
    }
    return {};
}
