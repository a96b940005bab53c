// Client-side image maps and scripts: neither is shown; a map joins the document's maps when its
// end tag is found, a script's text goes to the script handler, if there is one.
#include "HTMLUn2/StringHelpers.h"
#include "Readhtml/BuildContext.h"
#include "Readhtml/Tokenizer.h"
#include "platform/core/ScopeExit.h"

namespace {

// A script longer than this is cut: its text is handed over, never run, and must not grow
// without bound.
constexpr std::size_t kMaxScriptLength = std::size_t{4} << 20;

void SkipScript() {
    NextScriptSymbol();
    while (Sym() != ScriptEndSy && Sym() != EndOfText) NextScriptSymbol();
}

}  // namespace

void ReadMap() {
    auto map = std::make_unique<TMapItem>();
    TAttribute* name = nullptr;
    if (Attributes().Find(NameSy, name)) map->Name = UpperCase(name->TextValue);
    NextSymbol();
    while (Sym() != MapEndSy && Sym() != EndOfText) {
        if (Sym() == AreaSy) map->AddArea(Attributes());
        NextSymbol();
    }
    if (Sym() == MapEndSy) Build().Document->Maps.Add(std::move(map));
    NextSymbol();
}

void ReadScript() {
    TSectionList& document = *Build().Document;
    if (!document.ScriptHandler) {
        SkipScript();
        return;
    }
    TAttribute* language = nullptr;
    const std::string languageText =
        Attributes().Find(LanguageSy, language) ? language->TextValue : std::string();
    SetRawScript(true);
    const platform::ScopeExit endRaw([] { SetRawScript(false); });
    std::string script;
    NextScriptSymbol();
    while (Sym() != ScriptEndSy && Sym() != EndOfText) {
        const std::string_view piece = Sym() == RawLineEnd ? "\r\n" : std::string_view(SymText());
        if (script.size() + piece.size() <= kMaxScriptLength) script += piece;
        NextScriptSymbol();
    }
    document.ScriptHandler(document, languageText, std::move(script));
}
