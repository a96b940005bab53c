#pragma once
// The reader's words: tags, attributes and character entities (colour names are the support
// library's, shared with the tables).
#include <optional>
#include <string_view>

#include "HTMLUn2/ColorNames.h"
#include "HtmlSymbols.h"
#include "platform/draw/Color.h"

struct TTagWord {
    THtmlSymbol Start;
    std::optional<THtmlSymbol> End;  // none: its end tag reads as an unknown tag
    bool KeepsAttributes;
};

// By the whole upper-cased word.
std::optional<TTagWord> LookUpTag(std::string_view word);
// UnknownAttribute when the word is not an attribute word.
THtmlSymbol LookUpAttribute(std::string_view word);
// The character a named entity of HTML 4 stands for (case counts), '?' when Windows-1252 lacks
// it; none for an unknown name.
std::optional<char> LookUpEntity(std::string_view name);
