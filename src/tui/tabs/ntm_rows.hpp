#pragma once
// The NTM tab's pure pieces: the order of its live rows, the short day-and-time text of the
// flight view, and the codes typed into its prompt.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/flight/notams.hpp"
#include "values/utc_time.hpp"

namespace kelvra {

// What the live NOTAM tab knows of the selected flight when it orders its rows.
struct LiveNotamContext {
    bool airport_source = false;  // the airport source is shown (else the FIR source)
    std::optional<std::string> departure, destination;
    std::optional<UtcTime> std_time;
    std::optional<UtcTime> arrival;  // ETA, else STA
};

enum class NotamTimeStatus { Active, Scheduled, Outside, Unknown };

// Where a NOTAM's validity lies against the flight's time at its place: the departure's
// NOTAMs at STD, the destination's at the arrival, others over the whole flight; bounds count
// as inside.
NotamTimeStatus notam_time_status(const Notam& notam, const LiveNotamContext& context);

// Location class (0 destination, 1 departure, 2 elsewhere under the airport source; 0 under
// the FIR source), then outside the flight's time, then not high-impact; ascending.
struct LiveNotamRank {
    std::uint8_t location = 0;
    std::uint8_t outside = 0;
    std::uint8_t low_impact = 0;
    friend auto operator<=>(const LiveNotamRank&, const LiveNotamRank&) = default;
};

LiveNotamRank live_notam_rank(const LiveNotamContext& context, const Notam& notam);

// Stable sorts by live_notam_rank.
void insert_sort_notam_rows(std::vector<const Notam*>& rows, const LiveNotamContext& context);
void sort_notam_rows(std::vector<const Notam*>& rows, const LiveNotamContext& context);

// The day of the month and the UTC clock ("05 06:00Z"), or the fallback when there is no time.
std::string day_time_text(const std::optional<UtcTime>& time, std::string_view fallback);

// Split at commas and spaces, pieces trimmed, empty ones dropped, ASCII letters upper-cased,
// repeats dropped; in the order of first appearance.
std::vector<std::string> parse_code_list(std::string_view text);

}  // namespace kelvra
