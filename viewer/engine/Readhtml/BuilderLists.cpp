// Lists and block quotations: UL, OL, DIR, MENU and DL with their items, nested by list level;
// a BLOCKQUOTE is read as a list one level deeper.
#include <algorithm>
#include <limits>

#include "Htmlsubs/ListItems.h"
#include "Readhtml/BuildContext.h"
#include "Readhtml/Tokenizer.h"

namespace {

bool IsListEnd(THtmlSymbol sym) {
    switch (sym) {
        case OlEndSy:
        case UlEndSy:
        case DirEndSy:
        case MenuEndSy:
        case DlEndSy:
        case BlockquoteEndSy:
            return true;
        default:
            return false;
    }
}

// The item's paragraph takes the current style; a script position holds for one paragraph.
template <class Item, class... Numbers>
void StartItem(std::int32_t level, Numbers... number) {
    TBuildContext& build = Build();
    CloseSection();
    build.CurrentSection =
        std::make_unique<Item>(level, number..., TopFont(), OpenLink(), build.Style);
    build.Style.ScriptPos = TScriptPosition::Normal;
}

struct TListState {
    std::int32_t Level;
    THtmlSymbol Kind;
    std::int32_t Number = 1;
    bool Plain = false;
    std::int32_t TextLevel;  // the level of text paragraphs of the list
};

void StartListItem(TListState& list) {
    if (list.Kind == OlSy) {
        StartItem<TOListItem>(list.Level, list.Number);
        if (list.Number < std::numeric_limits<std::int32_t>::max()) ++list.Number;
    } else {
        StartItem<TUListItem>(list.Level);
        static_cast<TUListItem&>(*Build().CurrentSection).MarkerHidden = list.Plain;
    }
    SkipWhiteSpace();
    NextSymbol();
    if (Sym() == PSy) NextSymbol();  // a P right after LI makes no paragraph space
    list.TextLevel = list.Level;
}

// One symbol inside a list; false when it is a stop symbol of the enclosing block loop.
bool HandleListSymbol(TListState& list, const std::vector<THtmlSymbol>& stopSet) {
    TBuildContext& build = Build();
    switch (Sym()) {
        case LiSy:
            StartListItem(list);
            return true;
        case DtSy:
        case DdSy:
            list.TextLevel = Sym() == DtSy ? list.Level - 1 : list.Level;
            StartItem<TDListItem>(list.TextLevel);
            NextSymbol();
            return true;
        case HrSy:
            CloseSection();
            build.CurrentCell->AddSection(std::make_unique<THorzLine>(Attributes()));
            NextSymbol();
            return true;
        case TableSy:
            if (build.CurrentSection) build.CurrentSection->Finish();
            ParseTable();
            return true;
        default:
            break;
    }
    if (ParseNestedList(list.Level + 1, stopSet) || HandleElement(list.TextLevel)) return true;
    if (std::find(stopSet.begin(), stopSet.end(), Sym()) != stopSet.end()) return false;
    NextSymbol();  // TITLE, BODY, BASE and the like mean nothing in a list
    return true;
}

}  // namespace

bool ParseList(std::int32_t level, THtmlSymbol kind, const std::vector<THtmlSymbol>& stopSet) {
    TBuildContext& build = Build();
    TListState list{level, kind, 1, false, level};
    TAttribute* attribute = nullptr;
    if (kind == OlSy && Attributes().Find(StartSy, attribute) && attribute->NumValue >= 0)
        list.Number = attribute->NumValue;
    if (kind == UlSy) list.Plain = Attributes().Find(PlainSy, attribute);
    CloseSection();
    NextSymbol();
    if (IsListEnd(Sym())) return true;
    ++build.Nesting;
    while (!IsListEnd(Sym()) && Sym() != EndOfText)
        if (!HandleListSymbol(list, stopSet)) {
            --build.Nesting;
            return false;  // the enclosing reader goes on with the item's paragraph
        }
    --build.Nesting;
    CloseSection();
    return true;
}

bool ParseNestedList(std::int32_t level, const std::vector<THtmlSymbol>& stopSet) {
    const THtmlSymbol sym = Sym();
    const bool opens = sym == OlSy || sym == UlSy || sym == DirSy || sym == MenuSy || sym == DlSy ||
                       sym == BlockquoteSy;
    // Nested past the limit, the list is read as if its tag were absent.
    if (!opens || Build().Nesting >= kMaxNesting) return false;
    // A list cut short by the end of a table cell leaves that end to the cell's reader.
    if (ParseList(level, sym, stopSet)) NextSymbol();
    return true;
}
