#pragma once
// Texts about NOTAMs that every face shows alike: a live NOTAM's Q-code abbreviation, the
// tag of an assessed NOTAM and the wording of a briefing's exclusion reasons. Pure.
#include <optional>
#include <string>
#include <string_view>

#include "models/flight/notam_briefing.hpp"
#include "models/flight/notams.hpp"

namespace kelvra {

// The NOTAM's own `q_code` unchanged; without one, the abbreviation derived from an FAA
// domestic text ("!..."); else none.
std::optional<std::string> notam_abbreviation(const Notam& notam);

// "[QMRLC | NEW TODAY]", "[QMRLC | 3]", "[QMRLC]", "[NEW TODAY]", "[3]", or none. Being new
// today hides the day count.
std::optional<std::string> notam_tag_cell(const AssessedNotam& notam);

// The wording of a briefing rule that left a NOTAM out; an unknown reason as it came.
std::string exclusion_reason_text(std::string_view reason);

}  // namespace kelvra
