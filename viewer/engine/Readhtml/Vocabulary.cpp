/*
 * Maps tag, attribute and entity words to the reader's symbols and characters through three fixed
 * tables, each searched by its own WordIndex. Each lookup function builds its index the first time
 * it is called, as a function-local static, from the table it serves. It then answers by hashing
 * the word into that index and reading the table entry at the place found. Words match byte for
 * byte, so tags and attributes must arrive upper-cased while entity names keep their case.
 */
#include "Readhtml/Vocabulary.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>

#include "HTMLUn2/StringHelpers.h"
#include "platform/core/Numbers.h"

namespace {

// A tag's word beside what it reads as: its start and end symbols and whether its attributes are
// kept.
struct TagEntry {
    std::string_view Word;
    TTagWord Tag;
};

// The End of a tag that has no end symbol, such as LI or BR.
constexpr std::optional<THtmlSymbol> kNone = std::nullopt;

// SELECTED is both a tag here and an attribute in kAttributes; each table has its own index, so
// the two never meet.
const std::array<TagEntry, 60> kTags = {{
    {"HTML", {HtmlSy, HtmlEndSy, false}},
    {"TITLE", {TitleSy, TitleEndSy, false}},
    {"BODY", {BodySy, BodyEndSy, true}},
    {"HEAD", {HeadSy, HeadEndSy, false}},
    {"B", {BSy, BEndSy, false}},
    {"I", {ISy, IEndSy, false}},
    {"H", {HSy, HEndSy, true}},
    {"EM", {EmSy, EmEndSy, false}},
    {"STRONG", {StrongSy, StrongEndSy, false}},
    {"U", {USy, UEndSy, false}},
    {"CITE", {CiteSy, CiteEndSy, false}},
    {"VAR", {VarSy, VarEndSy, false}},
    {"TT", {TtSy, TtEndSy, false}},
    {"CODE", {CodeSy, CodeEndSy, false}},
    {"KBD", {KbdSy, KbdEndSy, false}},
    {"SAMP", {SampSy, SampEndSy, false}},
    {"OL", {OlSy, OlEndSy, true}},
    {"UL", {UlSy, UlEndSy, true}},
    {"DIR", {DirSy, DirEndSy, false}},
    {"MENU", {MenuSy, MenuEndSy, false}},
    {"DL", {DlSy, DlEndSy, false}},
    {"A", {ASy, AEndSy, true}},
    {"ADDRESS", {AddressSy, AddressEndSy, false}},
    {"BLOCKQUOTE", {BlockquoteSy, BlockquoteEndSy, false}},
    {"PRE", {PreSy, PreEndSy, false}},
    {"CENTER", {CenterSy, CenterEndSy, false}},
    {"TABLE", {TableSy, TableEndSy, true}},
    {"TD", {TdSy, TdEndSy, true}},
    {"TH", {ThSy, ThEndSy, true}},
    {"CAPTION", {CaptionSy, CaptionEndSy, true}},
    {"FORM", {FormSy, FormEndSy, true}},
    {"TEXTAREA", {TextareaSy, TextareaEndSy, true}},
    {"SELECT", {SelectSy, SelectEndSy, true}},
    {"OPTION", {OptionSy, OptionEndSy, true}},
    {"FONT", {FontSy, FontEndSy, true}},
    {"SUB", {SubSy, SubEndSy, false}},
    {"SUP", {SupSy, SupEndSy, false}},
    {"BIG", {BigSy, BigEndSy, false}},
    {"SMALL", {SmallSy, SmallEndSy, false}},
    {"P", {PSy, PEndSy, true}},
    {"MAP", {MapSy, MapEndSy, true}},
    {"FRAMESET", {FramesetSy, FramesetEndSy, true}},
    {"NOFRAMES", {NoframesSy, NoframesEndSy, false}},
    {"SCRIPT", {ScriptSy, ScriptEndSy, true}},
    {"DIV", {DivSy, DivEndSy, true}},
    {"LI", {LiSy, kNone, false}},
    {"BR", {BrSy, kNone, true}},
    {"HR", {HrSy, kNone, true}},
    {"DD", {DdSy, kNone, false}},
    {"DT", {DtSy, kNone, false}},
    {"IMG", {ImgSy, kNone, true}},
    {"BASE", {BaseSy, kNone, true}},
    {"TR", {TrSy, kNone, true}},
    {"BUTTON", {ButtonSy, kNone, false}},
    {"INPUT", {InputSy, kNone, true}},
    {"SELECTED", {SelectedSy, kNone, false}},
    {"BASEFONT", {BasefontSy, kNone, true}},
    {"AREA", {AreaSy, kNone, true}},
    {"FRAME", {FrameSy, kNone, true}},
    {"PAGE", {PageSy, kNone, false}},
}};

// Attribute words in upper case beside their symbols; a word missing here reads as
// UnknownAttribute.
const std::array<std::pair<std::string_view, THtmlSymbol>, 47> kAttributes = {{
    {"HREF", HrefSy},
    {"NAME", NameSy},
    {"SRC", SrcSy},
    {"ALT", AltSy},
    {"ALIGN", AlignSy},
    {"TEXT", TextSy},
    {"BGCOLOR", BgcolorSy},
    {"LINK", LinkSy},
    {"BACKGROUND", BackgroundSy},
    {"COLSPAN", ColspanSy},
    {"ROWSPAN", RowspanSy},
    {"BORDER", BorderSy},
    {"CELLPADDING", CellpaddingSy},
    {"CELLSPACING", CellspacingSy},
    {"VALIGN", ValignSy},
    {"WIDTH", WidthSy},
    {"START", StartSy},
    {"VALUE", ValueSy},
    {"TYPE", TypeSy},
    {"CHECKBOX", CheckboxSy},
    {"RADIO", RadioSy},
    {"METHOD", MethodSy},
    {"ACTION", ActionSy},
    {"CHECKED", CheckedSy},
    {"SIZE", SizeSy},
    {"MAXLENGTH", MaxlengthSy},
    {"COLS", ColsSy},
    {"ROWS", RowsSy},
    {"MULTIPLE", MultipleSy},
    {"SELECTED", SelectedSy},
    {"FACE", FaceSy},
    {"COLOR", ColorSy},
    {"TRANSP", TranspSy},
    {"CLEAR", ClearSy},
    {"ISMAP", IsmapSy},
    {"BORDERCOLOR", BordercolorSy},
    {"USEMAP", UsemapSy},
    {"SHAPE", ShapeSy},
    {"COORDS", CoordsSy},
    {"NOHREF", NohrefSy},
    {"HEIGHT", HeightSy},
    {"PLAIN", PlainSy},
    {"TARGET", TargetSy},
    {"NORESIZE", NoresizeSy},
    {"SCROLLING", ScrollingSy},
    {"HSPACE", HspaceSy},
    {"LANGUAGE", LanguageSy},
}};

// Entries 5 to 100 are the characters 160 to 255; the slots of 215 and 247 have no name.
const std::array<std::string_view, 100> kEntities = {
    "amp",    "lt",     "gt",     "quot",   "nbsp",   "iexcl",  "cent",   "pound",  "curren",
    "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",   "laquo",  "not",    "shy",
    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",  "para",
    "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest",
    "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave",
    "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
    "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "",       "Oslash", "Ugrave", "Uacute",
    "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde",
    "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde",
    "ouml",   "",       "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",
    "yuml",
};

// Every tag, attribute and entity of a page is looked up: a word of at most 16 bytes becomes two
// numbers (zero-padded) and is found by its hash among the words of one table.
class WordIndex {
  public:
    // wordOf takes the word out of one table entry, so one index type serves the tag entries, the
    // attribute pairs and the bare entity names alike.
    template <class Words, class WordOf>
    WordIndex(const Words& words, WordOf wordOf) {
        // An Index of -1 marks an empty slot; both the insertion probe and Find stop at one.
        FSlots.fill({{}, -1});
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string_view word = wordOf(words[i]);
            if (word.empty()) continue;  // a slot without a name
            const Packed key = Pack(word);
            std::size_t slot = Hash(key);
            // Linear probing: a taken slot holding another word sends the search on to the next
            // slot, wrapping from 255 to 0.
            while (FSlots[slot].Index >= 0 && !(FSlots[slot].Key == key))
                slot = (slot + 1) % kSlots;
            if (FSlots[slot].Index < 0) FSlots[slot] = {key, static_cast<int>(i)};  // first wins
        }
    }

    // The word's place in its table, or -1.
    int Find(std::string_view word) const {
        // Two 64-bit halves hold 16 bytes, so a longer word can be in no table; the empty word is
        // never stored.
        if (word.empty() || word.size() > 16) return -1;
        const Packed key = Pack(word);
        // The tables have at most 100 words in 256 slots, so some slots stay empty and the probe
        // always reaches one and ends.
        for (std::size_t slot = Hash(key); FSlots[slot].Index >= 0; slot = (slot + 1) % kSlots)
            if (FSlots[slot].Key == key) return FSlots[slot].Index;
        return -1;
    }

  private:
    // The word as two integers, so comparing keys costs two integer compares instead of a string
    // compare.
    struct Packed {
        std::uint64_t Low = 0, High = 0;
        bool operator==(const Packed&) const = default;
    };
    struct Slot {
        Packed Key;
        int Index;
    };
    static constexpr std::size_t kSlots = 256;  // tables of at most 100 words stay sparse

    // Byte i goes to bit 8*i of Low for the first eight bytes and to the matching bit of High for
    // the rest, and unused bytes stay zero. For example, "BR" packs to Low 0x5242 and High 0.
    static Packed Pack(std::string_view word) {
        Packed packed;
        for (std::size_t i = 0; i < word.size(); ++i)
            (i < 8 ? packed.Low : packed.High) |= std::uint64_t{static_cast<unsigned char>(word[i])}
                                                  << (8 * (i % 8));
        return packed;
    }
    // Mixes High into Low by multiplication and keeps the top 8 bits of the 64-bit product, so the
    // result always lies from 0 to 255, a valid slot.
    static std::size_t Hash(const Packed& key) {
        return static_cast<std::size_t>(
            ((key.Low ^ (key.High * 0x9E3779B97F4A7C15u)) * 0x9E3779B97F4A7C15u) >> 56);
    }

    std::array<Slot, kSlots> FSlots;
};

}  // namespace

// The index is built from kTags on the first call and reused; a found place reads back the whole
// TTagWord.
std::optional<TTagWord> LookUpTag(std::string_view word) {
    static const WordIndex kIndex(kTags, [](const TagEntry& entry) { return entry.Word; });
    const int found = kIndex.Find(word);
    if (found < 0) return std::nullopt;
    return kTags[static_cast<std::size_t>(found)].Tag;
}

// Same scheme over kAttributes; a miss gives UnknownAttribute rather than an empty optional.
THtmlSymbol LookUpAttribute(std::string_view word) {
    static const WordIndex kIndex(kAttributes, [](const auto& entry) { return entry.first; });
    const int found = kIndex.Find(word);
    return found < 0 ? UnknownAttribute : kAttributes[static_cast<std::size_t>(found)].second;
}

// Entity names are matched with their case, so "Agrave" and "agrave" are two words, at places 36
// and 68.
std::optional<char> LookUpEntity(std::string_view name) {
    // The first four places name the characters HTML markup itself uses, which lie outside 160 to
    // 255.
    static constexpr char kFirstFour[] = {'&', '<', '>', '"'};
    static const WordIndex kIndex(kEntities, [](std::string_view entity) { return entity; });
    const int found = kIndex.Find(name);
    if (found < 0) return std::nullopt;
    // Places 4 to 99 run in step with the bytes 160 to 255. "copy" is place 13 and gives byte 160
    // + 9 = 169; "amp", at place 0, gives '&'.
    return found < 4 ? kFirstFour[found] : static_cast<char>(160 + (found - 4));
}
