// The character reader and the tokenizer: line ends, comments, text runs, tags, attributes,
// entities and the raw readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Readhtml/Tokenizer.h"
#include "Readhtml/Vocabulary.h"

namespace {

// The symbols of a document as "name:text" strings, up to the end.
std::vector<std::string> Symbols(const std::string& html) {
    // The tokenizer fills this list with each tag's attributes; null is handed back at the end
    // because the list dies with the call.
    TAttributeList attributes;
    SetAttributeList(&attributes);
    SetBufferSource(html.data(), html.size());
    // The reader must hold its first character before the first NextSymbol, so each source here is
    // followed by NextChar.
    NextChar();
    std::vector<std::string> symbols;
    for (NextSymbol(); Sym() != EndOfText; NextSymbol()) {
        std::string text = SymText();
        // Each line end reaches the tokenizer as character 13; it is shown as '|' so expected
        // strings stay on one line.
        for (char& c : text)
            if (c == 13) c = '|';
        // A symbol reads as its code in decimal, a colon and its text, for example "70:a b c", or
        // "6:" for a tag with no text.
        symbols.push_back(std::to_string(Sym()) + ":" + text);
    }
    SetAttributeList(nullptr);
    return symbols;
}

std::string Text(const std::string& html) {
    std::string text;
    for (const std::string& symbol : Symbols(html))
        if (symbol.rfind("70:", 0) == 0) text += symbol.substr(3);
    return text;
}

// The characters NextChar gives, carriage returns as "|".
std::string Chars(const std::string& source, bool rawScript = false) {
    SetBufferSource(source.data(), source.size());
    // Set on every call, false by default, so the raw mode one case asks for does not carry into
    // the next call.
    SetRawScript(rawScript);
    std::string chars;
    for (NextChar(); Ch() != kEndOfText; NextChar()) chars += Ch() == 13 ? '|' : Ch();
    return chars;
}

TEST(Tokenizer, LineEndsFoldIntoOneCarriageReturnAndTabsBecomeSpaces) {
    // CR LF, LF, CR and LF CR each become one carriage return, but two CRs are two line ends; byte
    // 0x1A ends the text, so "x\x1Ay" gives just "x".
    const std::pair<std::string, std::string> cases[] = {
        {"a\r\nb", "a|b"},  {"a\nb", "a|b"}, {"a\rb", "a|b"},  {"a\n\rb", "a|b"},
        {"a\r\rb", "a||b"}, {"a\tb", "a b"}, {"a\n\n", "a||"}, {"x\x1Ay", "x"},
    };
    for (const auto& [source, chars] : cases) EXPECT_EQ(Chars(source), chars) << source;
}

TEST(Tokenizer, CommentsAndDeclarationsDisappear) {
    // A comment ends at "--", optional blanks and ">", so "-- >" closes it and "-- b" does not; in
    // "<!--->" the opening dashes do not close it. Declarations vanish up to their ">", while "<"
    // before a letter passes through.
    const std::pair<std::string, std::string> cases[] = {
        {"a<!-- x -->b", "ab"}, {"a<!-- x -- >b", "ab"},      {"a<!-- a -- b -->c", "ac"},
        {"a<!---->b", "ab"},    {"a<!--->b-->c", "ac"},       {"<!DOCTYPE x>a", "a"},
        {"a<!-x>b", "ab"},      {"a<!--x--><!--y-->b", "ab"}, {"a<b", "a<b"},
    };
    for (const auto& [source, chars] : cases) EXPECT_EQ(Chars(source), chars) << source;
    // A comment or declaration still open at the end raises EParseError.
    EXPECT_THROW(Chars("a<!-- never closed"), EParseError);
    EXPECT_THROW(Chars("a<!DOCTYPE"), EParseError);
    EXPECT_EQ(Chars("a<!-- b", true), "a<!-- b");  // a script's text kept for its handler
}

TEST(Tokenizer, TextRunsCollapseWhiteSpaceAndStopAtMarkup) {
    // Blanks and a CR LF between words shrink to one space; a ">" outside any tag is a
    // one-character symbol of code 67, and the blank after it starts the next run.
    EXPECT_EQ(Symbols("a  b\r\n  c<B>d> e"),
              (std::vector<std::string>{"70:a b c", "6:", "70:d", "67:>", "70: e"}));
    // 250 letters come as runs of 100, 100 and 50.
    EXPECT_EQ(Symbols(std::string(250, 'x')).size(), 3u);  // runs of at most 100
    // Byte 1 is not text: it splits the run as its own code-67 symbol.
    EXPECT_EQ(Symbols("a\x01"
                      "b"),
              (std::vector<std::string>{"70:a", "67:\x01", "70:b"}));
    SetPreformatted(true);
    EXPECT_EQ(Symbols("a  b"), (std::vector<std::string>{"70:a  b"}));
    SetPreformatted(false);
}

TEST(Tokenizer, EntitiesDecodeOrStayAsWritten) {
    // Named entities are case-sensitive and may end at a blank without ";"; a numeric reference
    // gives a blank for 9 and a line end for 10, but 7 stays as written, as does an unknown
    // eight-letter name.
    const std::pair<std::string, std::string> cases[] = {
        {"&amp;&lt;&gt;&quot;", "&<>\""},
        {"&AMP;", "&AMP;"},
        {"&copy x", "\xA9 x"},
        {"&#215;", "\xD7"},
        {"&#9;", " "},
        {"&#10;", "\n"},
        {"&#7;", "&#7;"},
        {"&#12345;", "&#12345;"},  // "&#1234" and then the text "5;"
        {"&", "&"},
        {"&abcdefgh;", "&abcdefgh;"},
        {"&yuml;&nbsp;", "\xFF\xA0"},
    };
    for (const auto& [html, text] : cases) EXPECT_EQ(Text(html), text) << html;
    EXPECT_EQ(Symbols("&#12345;")[0], "70:&#1234");
}

// The entities of HTML 4 and references above 255 give their Windows-1252 character, or "?"
// where it has none; the rules for malformed and over-long forms hold for them as for the rest.
TEST(Tokenizer, Html4EntitiesAndReferencesBeyondLatin1) {
    // Hexadecimal references take "x" or "X" and need no ";" before a blank. References to 7 or 0,
    // with no digits, or with a non-hex digit stay as written.
    const std::pair<std::string, std::string> cases[] = {
        {"&ndash;&mdash;&lsquo;&rsquo;&ldquo;&rdquo;", "\x96\x97\x91\x92\x93\x94"},
        {"&hellip;&trade;&euro;&bull;&sbquo;&bdquo;", "\x85\x99\x80\x95\x82\x84"},
        {"&OElig;&scaron;&Yuml;&circ;&tilde;&permil;&fnof;", "\x8C\x9A\x9F\x88\x98\x89\x83"},
        {"&dagger;&Dagger;", "\x86\x87"},  // case counts
        {"&times;&divide;", "\xD7\xF7"},
        {"&alpha;&Omega;&rarr;&spades;&ensp;", "?????"},
        {"&thetasym;", "?"},  // the longest name, eight letters
        {"&thetasyms;", "&thetasyms;"},
        {"&Ndash;", "&Ndash;"},
        {"&hellip x", "\x85 x"},
        {"&#8212;&#x2014;&#X2014;&#x41;",
         "\x97\x97\x97"
         "A"},
        {"&#8364 x", "\x80 x"},
        {"&#150;&#x96;", "\x96\x96"},  // 128 to 159 keep their Windows-1252 meaning
        {"&#256;&#x3A9;&#xD800;&#xFFFF;", "????"},
        {"&#x9;&#xA;", " \n"},
        {"&#x7;&#0;&#x;&#xZ;", "&#x7;&#0;&#x;&#xZ;"},
        {"&#x1F600;", "&#x1F600;"},  // "&#x1F60" and then the text "0;"
        {"&#99999999999;", "&#99999999999;"},
    };
    for (const auto& [html, text] : cases) EXPECT_EQ(Text(html), text) << html;
    EXPECT_EQ(Symbols("&#x1F600;")[0], "70:&#x1F60");
    // Only four digits of "99999999999" are read, giving "&#9999", and the rest follows as text.
    EXPECT_EQ(Symbols("&#99999999999;")[0], "70:&#9999");
}

TEST(Tokenizer, TagsTakeTheirSymbolsHeadingLevelsAndAttributes) {
    TAttributeList attributes;
    SetAttributeList(&attributes);
    const std::string html =
        "<H3 ALIGN=center></TR></BR><img src=\"a b.gif\" width=50% border nowrap height='5\"'"
        " alt=x&amp;y><font size=+2 color=#ff0000 face=\"Arial\">";
    SetBufferSource(html.data(), html.size());
    NextChar();
    NextSymbol();
    EXPECT_EQ(Sym(), HSy);
    EXPECT_EQ(HeadingLevel(), 3);
    TAttribute* attribute = nullptr;
    ASSERT_TRUE(Attributes().Find(AlignSy, attribute));
    EXPECT_EQ(attribute->TextValue, "center");
    NextSymbol();
    EXPECT_EQ(Sym(), UnknownTag);  // TR has no end tag
    NextSymbol();
    EXPECT_EQ(Sym(), UnknownTag);
    NextSymbol();
    EXPECT_EQ(Sym(), ImgSy);
    // In source order, a quoted value keeps its blank, "50%" gives 50, a bare BORDER gets empty
    // text and 1, NOWRAP is kept as UnknownAttribute, single quotes may hold a double quote, and
    // ALT keeps "&amp;" undecoded.
    const struct {
        std::uint8_t Code;
        std::string Text;
        std::int32_t Number;
    } expected[] = {{SrcSy, "a b.gif", 0},     {WidthSy, "50%", 50}, {BorderSy, "", 1},
                    {UnknownAttribute, "", 0}, {HeightSy, "5\"", 0}, {AltSy, "x&amp;y", 0}};
    // Six entries, not seven: H3's ALIGN is gone, so each tag starts the list afresh.
    ASSERT_EQ(attributes.Count(), std::size(expected));
    for (std::size_t i = 0; i < attributes.Count(); ++i) {
        EXPECT_EQ(attributes[i]->Code, expected[i].Code) << i;
        EXPECT_EQ(attributes[i]->TextValue, expected[i].Text) << i;
        EXPECT_EQ(attributes[i]->NumValue, expected[i].Number) << i;
    }
    NextSymbol();
    EXPECT_EQ(Sym(), FontSy);
    ASSERT_TRUE(Attributes().Find(SizeSy, attribute));
    EXPECT_EQ(attribute->TextValue, "+2");
    EXPECT_EQ(attribute->NumValue, 2);
    NextSymbol();
    EXPECT_EQ(Sym(), EndOfText);
    NextSymbol();
    EXPECT_EQ(Sym(), EndOfText);  // and again
    SetAttributeList(nullptr);
}

TEST(Tokenizer, NumbersAndQuotedValuesReadAsWritten) {
    TAttributeList attributes;
    SetAttributeList(&attributes);
    const std::string html =
        "<td width=50px height=50 % colspan=\" 7 \" rowspan=\"$1F\" valign='a\r\nb'>";
    SetBufferSource(html.data(), html.size());
    NextChar();
    NextSymbol();
    // An unquoted value is upper-cased, and "50PX" is no number, so its NumValue is 0. The blank
    // in "50 %" is dropped, giving 50. Blanks inside quotes are trimmed, "$1F" is 31, and a quoted
    // line end disappears, giving "ab".
    ASSERT_EQ(attributes.Count(), 5u);
    EXPECT_EQ(attributes[0]->TextValue, "50PX");
    EXPECT_EQ(attributes[0]->NumValue, 0);
    EXPECT_EQ(attributes[1]->TextValue, "50%");
    EXPECT_EQ(attributes[1]->NumValue, 50);
    EXPECT_EQ(attributes[2]->TextValue, "7");
    EXPECT_EQ(attributes[2]->NumValue, 7);
    EXPECT_EQ(attributes[3]->NumValue, 31);
    EXPECT_EQ(attributes[4]->TextValue, "ab");
    SetAttributeList(nullptr);
}

// An attribute's number: a sign and decimal digits, or "$" and hexadecimal ones; nothing else.
TEST(Tokenizer, AttributeNumbersTakeDecimalOrDollarHexadecimalOnly) {
    // "$FFFFFFFF" wraps to -1. The "0x" prefix, a sign before "$", an exponent and a lone "$" give
    // 0. "2147483648" overflows to 0, while "-2147483648" still fits.
    const std::pair<std::string, std::int32_t> cases[] = {
        {"\"12\"", 12},
        {"\" -7\"", -7},
        {"+3", 3},
        {"\"$1f\"", 31},
        {"\"$FFFFFFFF\"", -1},
        {"\"0x20\"", 0},
        {"0X3", 0},
        {"\"+$10\"", 0},
        {"\"-$10\"", 0},
        {"\"1e3\"", 0},
        {"\"99999999999\"", 0},
        {"\"-2147483648\"", INT32_MIN},
        {"\"2147483648\"", 0},
        {"\"50%\"", 50},
        {"\"$\"", 0},
    };
    TAttributeList attributes;
    SetAttributeList(&attributes);
    // One list serves every case; a Count of 1 each time shows the previous tag's entry was
    // dropped.
    for (const auto& [value, number] : cases) {
        const std::string html = "<FONT SIZE=" + value + ">";
        SetBufferSource(html.data(), html.size());
        NextChar();
        NextSymbol();
        ASSERT_EQ(attributes.Count(), 1u) << value;
        EXPECT_EQ(attributes[0]->NumValue, number) << value;
    }
    SetAttributeList(nullptr);
}

TEST(Tokenizer, ALessThanSignAlwaysOpensATag) {
    // Any "<" starts a tag: "<y z>" is code 69 with no text, and in "a < b" the tag runs to the
    // end, leaving only "a ".
    EXPECT_EQ(Symbols("x<y z>w"), (std::vector<std::string>{"70:x", "69:", "70:w"}));
    EXPECT_EQ(Symbols("a < b"), (std::vector<std::string>{"70:a ", "69:"}));  // to the end
}

TEST(Tokenizer, RawReadersKeepMarkupAsTextAndHoldTagsToTheSymbolsRoom) {
    // The text-area reader keeps markup as text: "<b" is code 69 with its name, "&amp;" stays
    // undecoded, the CR LF is a code-156 symbol, and the 300-letter tag is cut to kMaxSymText
    // characters.
    const std::string html = "a <b>&amp;\r\n<x" + std::string(300, 'y') + "></TEXTAREA>";
    SetBufferSource(html.data(), html.size());
    NextChar();
    std::vector<std::string> symbols;
    for (NextTextAreaSymbol(); Sym() != TextareaEndSy && Sym() != EndOfText; NextTextAreaSymbol())
        symbols.push_back(std::to_string(Sym()) + ":" + SymText());
    ASSERT_GE(symbols.size(), 6u);
    EXPECT_EQ(symbols[0], "70:a ");
    EXPECT_EQ(symbols[1], "69:<b");
    EXPECT_EQ(symbols[2], "70:>&amp;");
    EXPECT_EQ(symbols[3], "156:");
    EXPECT_EQ(symbols[4].size(), 3 + kMaxSymText);  // held to the room; the rest is text
    EXPECT_EQ(Sym(), TextareaEndSy);

    // The two literals join, so "</SCRIPT" with a blank before its ">" comes back as script text,
    // and the reader stops at the "</script>" after it.
    const std::string script =
        "if (a<b) x();</SCRIPT ><"
        "/script>";
    SetBufferSource(script.data(), script.size());
    NextChar();
    std::vector<std::string> parts;
    for (NextScriptSymbol(); Sym() != ScriptEndSy && Sym() != EndOfText; NextScriptSymbol())
        parts.push_back(SymText());
    EXPECT_EQ(parts, (std::vector<std::string>{"if (a", "<b", ") x();", "</SCRIPT", " >"}));
    EXPECT_EQ(Sym(), ScriptEndSy);
}

TEST(Tokenizer, SourcesAllReadTheSameDocument) {
    platform::StringList lines;
    lines.Add("a<B>b");
    lines.Add("c");
    // Each line of the list ends with a carriage return, the last one included.
    SetStringsSource(lines);
    std::string fromLines;
    for (NextChar(); Ch() != kEndOfText; NextChar()) fromLines += Ch() == 13 ? '|' : Ch();
    EXPECT_EQ(fromLines, "a<B>b|c|");
    std::string big(1000, 'q');
    big += "end";
    platform::MemoryStream stream(std::vector<std::uint8_t>(big.begin(), big.end()));
    // The stream is left at 500, yet all 1003 bytes come back, so reading begins at the stream's
    // start, not its position.
    stream.Seek(500);
    SetStreamSource(stream);
    std::string fromStream;
    for (NextChar(); Ch() != kEndOfText; NextChar()) fromStream += Ch();
    EXPECT_EQ(fromStream, big);
}

// Symbols with their attributes, read from a source already set up, and whether a comment was
// left open.
std::vector<std::string> AllSymbols() {
    TAttributeList attributes;
    SetAttributeList(&attributes);
    std::vector<std::string> symbols;
    // Catching EParseError records "open comment", so a buffer and a stream failing on the same
    // prefix still compare equal.
    try {
        NextChar();
        // A do-while, so the EndOfText symbol itself is recorded too.
        do {
            NextSymbol();
            std::string symbol = std::to_string(Sym()) + ":" + SymText();
            for (std::size_t i = 0; i < attributes.Count(); ++i)
                symbol += " " + std::to_string(attributes[i]->Code) + "=" +
                          attributes[i]->TextValue + "/" + std::to_string(attributes[i]->NumValue);
            symbols.push_back(symbol);
        } while (Sym() != EndOfText);
    } catch (const EParseError&) {
        symbols.push_back("open comment");
    }
    SetAttributeList(nullptr);
    return symbols;
}

// A buffer takes plain stretches of text and values in one step; a stream goes character by
// character. Each document, and each of its beginnings, must read the same from both.
TEST(Tokenizer, ABufferReadsAsAStreamOfTheSameBytes) {
    std::string words;
    for (int i = 0; i < 70; ++i) words += i % 3 ? "ab " : "c  ";
    // Every kind of byte that ends or continues a stretch, at every offset of a long run.
    std::string mixed;
    const char alphabet[] = "aaaaab \xE9 \xFF  >&\x01\t\x7F";
    // A fixed seed gives the same 600 bytes on every run; sizeof minus one leaves out the closing
    // zero.
    for (unsigned state = 7; mixed.size() < 600;) {
        state = state * 1103515245u + 12345u;
        mixed += alphabet[(state >> 16) % (sizeof alphabet - 1)];
    }
    // The second document puts runs of 99 and 98 letters around the limit of 100.
    const std::string documents[] = {
        mixed,
        words + "<P>" + std::string(99, 'x') + " y " + std::string(98, 'z') + "  w",
        "a<!-- c -->b <!x>c<!-- d -- >e\t f\r\ng\n\rh&amp;i&copy j>k<",
        "<A HREF=\"x<!-- y -->z&lt;\tw\r\nv\" NAME='q\"r' TARGET=\"open",
        "<FONT SIZE=+2 COLOR=#FF0000 FACE=\"Times&#32;Roman\">t</FONT><IMG SRC=a.gif ALT=\"\">",
    };
    for (const bool preformatted : {false, true}) {
        SetPreformatted(preformatted);
        for (const std::string& document : documents) {
            // Every prefix, from empty to whole, so the source also ends inside each tag, entity,
            // comment and run.
            for (std::size_t length = 0; length <= document.size(); ++length) {
                const std::string bytes = document.substr(0, length);
                SetBufferSource(bytes.data(), bytes.size());
                const std::vector<std::string> fromBuffer = AllSymbols();
                platform::MemoryStream stream(
                    std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
                SetStreamSource(stream);
                ASSERT_EQ(fromBuffer, AllSymbols()) << bytes << (preformatted ? " in PRE" : "");
            }
        }
    }
    SetPreformatted(false);
}

TEST(Colours, NamesAndHexadecimalValues) {
    const struct {
        const char* Text;
        bool Ok;
        platform::TColor Colour;
    } cases[] = {{"Red", true, platform::kClRed},
                 {"#00ff00", true, platform::kClLime},
                 {"00FF00", true, platform::kClLime},
                 {"#FFF", true, 0xFF0F00},
                 {"orange", false, 0},
                 {"", false, 0},
                 {"navy", true, platform::kClNavy}};
    for (const auto& c : cases) {
        platform::TColor colour = 0;
        // Names match regardless of case, and hexadecimal comes with or without "#"; the colour is
        // only compared when parsing succeeds.
        EXPECT_EQ(ParseColor(c.Text, colour), c.Ok) << c.Text;
        if (c.Ok) {
            EXPECT_EQ(colour, c.Colour) << c.Text;
        }
    }
}

}  // namespace
