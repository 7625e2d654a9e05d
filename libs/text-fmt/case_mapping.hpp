#pragma once
// Letter case by utf8proc's simple per-character mappings (no full case folding: "ß" stays
// "ß", the character count never changes).
#include <string>
#include <string_view>

namespace kelvra {

std::string lowercase_simple(std::string_view text);
std::string uppercase_simple(std::string_view text);

}  // namespace kelvra
