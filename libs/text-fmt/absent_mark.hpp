#pragma once
// The mark every face shows where a value is absent.
#include <string_view>

namespace kelvra {

// "—" (U+2014).
inline constexpr std::string_view kAbsent = "\u2014";

}  // namespace kelvra
