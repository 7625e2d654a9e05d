/*
 * Renders NOTAMs as JSON rows and builds the flight briefing result from them. shape_flight_notams
 * walks the sections, drops those of other phases, tests each NOTAM with passes_min_severity and
 * lists the passing ones until the limit is used up. flight_notam_row extends the plain row of
 * notam_rows with the assessment. Two counters run across the sections and feed the totals at the
 * end.
 */
#include "mcp/shape/flight_notams.hpp"
#include "mcp/shape/value_rules.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

#include "mcp/shape/result_helpers.hpp"
#include "models/flight/notam_briefing.hpp"
#include "models/flight/notams.hpp"

namespace kelvra::mcp {

using nlohmann::json;

namespace {

// A level of 0 stays the number 0; null is kept for a level that is absent.
json notam_level_or_null(const std::optional<std::int32_t>& level) {
    if (!level) return nullptr;
    return static_cast<std::int64_t>(*level);
}

// Serves both the floor and a NOTAM's own severity, so the two are compared on one scale. An
// unknown word ranks 0, the same as "all".
int severity_floor_rank(std::string_view word) {
    if (word == "critical") return 2;
    if (word == "warn") return 1;
    return 0;
}

}  // namespace

json notam_rows(const Notam& notam) {
    json row = json::object();
    row["number"] = text_or_null(notam.number);
    row["location"] = text_or_null(notam.location);
    row["q_code"] = text_or_null(notam.q_code);
    row["valid_from"] = utc_time_or_null(notam.valid_from);
    row["valid_to"] = utc_time_or_null(notam.valid_to);
    row["schedule"] = text_or_null(notam.schedule);
    row["lower_level"] = notam_level_or_null(notam.lower_level);
    row["upper_level"] = notam_level_or_null(notam.upper_level);
    row["text"] = text_or_null(notam.text);
    return row;
}

json flight_notam_row(const AssessedNotam& notam) {
    json row = notam_rows(notam.notam);
    row["category"] = text_or_null(notam.category);
    row["new_today"] = notam.new_today;
    row["severity"] = text_or_null(notam.severity);
    row["status"] = text_or_null(notam.relevance.status);
    return row;
}

bool passes_min_severity(std::string_view min_severity, std::optional<std::string_view> severity) {
    const int floor = severity_floor_rank(min_severity);
    // Floor 0 must be answered first, because the test below rejects a NOTAM that has no severity.
    if (floor == 0) return true;
    // For "warn" the floor is 1: critical (2) and warn (1) pass, while a missing or unknown
    // severity fails.
    return severity && severity_floor_rank(*severity) >= floor;
}

json shape_flight_notams(const FlightNotams& briefing, std::optional<std::string_view> phase,
                         std::string_view min_severity, std::uint64_t limit) {
    // Declared outside the loop because the limit applies to the whole result, not to one section.
    std::uint64_t total = 0, below = 0;
    json sections = json::array();
    for (const NotamSection& section : briefing.sections) {
        // Sections of another phase are left before counting, so their NOTAMs appear in neither
        // total nor below_min_severity.
        if (phase && section.phase != *phase) continue;
        json rows = json::array();
        for (const AssessedNotam& notam : section.notams) {
            const auto severity = notam.severity ? std::optional<std::string_view>(*notam.severity) : std::nullopt;
            if (!passes_min_severity(min_severity, severity)) {
                ++below;
                continue;
            }
            // Counting goes on past the limit. With limit 3 and two sections of 2 and 4 passing
            // NOTAMs, the first shows 2 rows, the second 1, total is 6 and truncated is true.
            ++total;
            if (total <= limit) rows.push_back(flight_notam_row(notam));
        }
        // A section vanishes when it is empty, when its NOTAMs are all below the floor, or when
        // earlier sections used up the limit; the counters still include its NOTAMs.
        if (rows.empty()) continue;
        json out = json::object();
        out["location"] = section.code;
        out["notams"] = std::move(rows);
        out["phase"] = section.phase;
        sections.push_back(std::move(out));
    }
    json result = json::object();
    result["below_min_severity"] = below;
    result["flight_id"] = briefing.flight_id ? json(briefing.flight_id->to_string()) : json(nullptr);
    result["min_severity"] = std::string(min_severity);
    if (briefing.revision) {
        result["plan_revision"] = json{{"briefed", briefing.revision->briefed},
                                       {"revision", briefing.revision->source_revision},
                                       {"source_id", briefing.revision->source_id}};
    } else {
        result["plan_revision"] = nullptr;
    }
    result["sections"] = std::move(sections);
    result["total"] = total;
    result["truncated"] = limit < total;
    return result;
}

}  // namespace kelvra::mcp
