#pragma once
// Hub text on its way into a table cell, a card value, a line or a note.
#include <optional>
#include <string>
#include <string_view>

#include "text-fmt/absent_mark.hpp"

namespace kelvra {

// One line: white space runs (line breaks included) become one space, the ends are
// trimmed, control characters are blanked.
std::string hub_line(std::string_view text);

// Shown as received: line breaks kept (a table splits them into lines within the row),
// every other control character blanked.
std::string as_received(std::string_view text);

// hub_line of the text, or kAbsent when it is absent or blank.
std::string line_or_absent(const std::optional<std::string>& text);

}  // namespace kelvra
