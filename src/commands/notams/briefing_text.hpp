#pragma once
// The text of a flight's NOTAM briefing (`notams flight`): a header line, then the briefing
// listing when the hub sent its rules, else one table per section.
#include <optional>
#include <string>
#include <string_view>

#include "models/flight/notam_briefing.hpp"
#include "values/utc_time.hpp"

namespace kelvra {

// "DEP  EDDF  refreshed", "ALTN LKPR  not fetched": the role padded to 4, the code, the
// freshness of the place's stored NOTAMs. An unknown phase gives four spaces.
std::string notam_section_title(std::string_view phase, std::string_view code, const NotamLocation* location);

// "2026-06-15 05:30" (UTC, no zone letter), or the fallback.
std::string notam_time_text(const std::optional<UtcTime>& time, std::string_view fallback);

// The whole text output; `briefed_asked` chooses the header of an answer without revision.
std::string flight_notams_text(const FlightNotams& answer, bool briefed_asked);

// The whole output: the text, or with `json` the answer in declared order.
std::string flight_notams_output(const FlightNotams& answer, bool briefed_asked, bool json);

}  // namespace kelvra
