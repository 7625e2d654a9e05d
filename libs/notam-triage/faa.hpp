#pragma once
// The Q-code abbreviation of a US domestic NOTAM, derived from its FAA text by keywords:
// "!JFK 06/123 JFK RWY 04L/22R CLSD" gives QMRLC.
#include <optional>
#include <string>
#include <string_view>

namespace kelvra::notam {

// "Q" and four upper-case letters, or none when the text is no FAA domestic text (it must
// begin with "!" after white space) or names no known keyword. Never fails.
std::optional<std::string> faa_abbreviation(std::string_view text);

}  // namespace kelvra::notam
