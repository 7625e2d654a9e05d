#pragma once
// Long hub texts broken into lines before a pane draws them, and NOTAM lines with their
// operationally critical words set off.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tui-kit/widgets.hpp"

namespace kelvra {

// Greedy word wrap at Unicode white space; widths count bytes. A word longer than the width
// stands alone on its line; the text's own line breaks are white space like any other.
std::vector<std::string> wrap_words(std::string_view text, std::size_t width);

// The line as spans: plain text in the text colour, and each space-separated piece whose core
// (without surrounding punctuation other than "/") is "U/S", "CLSD", "OBST", "DANGER",
// "SUSPENDED" or "UNSERVICEABLE" in the critical colour and bold. Every piece is followed by
// one space.
Line highlight_notam_keywords(std::string_view line);

}  // namespace kelvra
