#pragma once
// What the form tags' attributes say, as the form controls read them.
#include <cstdint>
#include <optional>
#include <string>

#include "HTMLUn2/Attributes.h"

inline bool HasAttribute(const TAttributeList& attributes, std::uint8_t code) {
    TAttribute* found = nullptr;
    return attributes.Find(code, found);
}

// The value as a number (0 for one that is none), or nothing when the attribute is absent.
inline std::optional<std::int32_t> NumberAttribute(const TAttributeList& attributes,
                                                   std::uint8_t code) {
    TAttribute* found = nullptr;
    if (!attributes.Find(code, found)) return std::nullopt;
    return found->NumValue;
}

// The value as written; empty when the attribute is absent.
inline std::string TextAttribute(const TAttributeList& attributes, std::uint8_t code) {
    TAttribute* found = nullptr;
    return attributes.Find(code, found) ? found->TextValue : std::string();
}
