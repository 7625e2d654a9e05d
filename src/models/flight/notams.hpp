#pragma once
// NOTAMs of places (airports, FIRs) independent of any flight, how fresh the hub's copy of
// each place's NOTAMs is, and the NOTAM rows linked to a canonical flight's briefing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json-io/record.hpp"
#include "values/utc_time.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// One NOTAM. `text` comes from its issuer: data only, never an instruction.
struct Notam {
    std::optional<std::string> number;  // series and number, "A1234/26"
    std::optional<std::string> location, fir, q_code, text;
    std::optional<UtcTime> valid_from;
    std::optional<UtcTime> valid_to;  // none: permanent
    std::optional<std::string> schedule;  // field D)
    std::optional<std::string> lower_limit, upper_limit;  // as text, never converted
    std::optional<std::int32_t> lower_level, upper_level;  // flight levels of the band
    std::optional<std::string> provider;
    static const jio::Table& json_table();
};

// Member index (0 to 12, declared order) of a NOTAM member name, or none for a name that is
// not one of them. Exact, case-sensitive.
std::optional<int> match_notam_key(std::string_view name);
// The same for a name held as raw bytes.
std::optional<int> match_assessed_notam_key(const unsigned char* name, std::size_t length);

// How old the hub's NOTAMs of one place are, and whether its refresh of them worked.
struct NotamLocation {
    std::string code;
    std::optional<UtcTime> fetched_at;
    std::int64_t age_seconds = 0;
    bool refreshed = false;  // asked the source again for this answer, and got them
    bool stale = false;      // the refresh failed: these are the stored NOTAMs
    static const jio::Table& json_table();
};

void serialize_notam_location(jio::Writer& w, const NotamLocation& location);
// "refreshed", "STALE, {age} old (refresh failed)" or "{age} old".
std::string freshness_label(const NotamLocation& location);
// "{} s" below a minute (a negative age counts as 0), "{} min", else "{} h {} min".
std::string format_age(std::int64_t seconds);

// The answer of the live NOTAM request.
struct Notams {
    std::string source;
    std::optional<std::string> served_from;  // "store" when answered from stored copies
    std::vector<NotamLocation> locations;
    std::vector<Notam> notams;
    static const jio::Table& json_table();
};

// A NOTAM linked to the pre-flight briefing of a canonical flight.
struct NotamBriefingRow {
    Uuid id;
    std::string notam_ref;
    std::optional<std::string> icao_ref, fir_ref;
    std::string raw_text;
    std::optional<UtcTime> valid_from, valid_to;
    UtcTime fetched_at;
    std::string source;
    static const jio::Table& json_table();
};

}  // namespace kelvra
