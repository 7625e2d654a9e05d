#pragma once
// The airport or FIR codes typed into the NOTAM tab's codes prompt.
#include <string>
#include <string_view>
#include <vector>

namespace kelvra {

// Split at commas and spaces, pieces trimmed, empty ones dropped, ASCII letters upper-cased,
// repeats dropped; in the order of first appearance.
std::vector<std::string> parse_code_list(std::string_view text);

}  // namespace kelvra
