#pragma once
// The reader's words: tags, attributes, character entities and colour names.
#include <optional>
#include <string_view>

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
// The character a named entity stands for (case counts); none for an unknown name.
std::optional<char> LookUpEntity(std::string_view name);

// A colour name or a hexadecimal RRGGBB value ("#" anywhere is dropped), as a TColor.
bool ParseColor(std::string_view text, platform::TColor& color);
