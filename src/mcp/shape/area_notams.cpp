/*
 * Filters NOTAMs by severity, then builds rows for as many as the limit allows. Each NOTAM is
 * judged once in a first pass, and the abbreviation and severity found there are kept for the row
 * pass. Place freshness and the SIGMET outcome are added beside the list, unaffected by the limit.
 */
#include "mcp/shape/area_notams.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "mcp/shape/flight_notams.hpp"
#include "mcp/shape/result_helpers.hpp"
#include "models/flight/notams.hpp"
#include "models/flight/weather.hpp"
#include "notam-triage/classification.hpp"
#include "views/notam_labels.hpp"
#include "views/weather_labels.hpp"

namespace kelvra::mcp {

using nlohmann::json;

namespace {

struct PassingAreaNotam {
    // Points into the answer's own list, which must stay alive and unchanged until the rows are
    // built.
    const Notam* notam;
    std::optional<std::string> abbreviation;
    std::optional<notam::Severity> severity;
};

// The view borrows the string, so the optional passed in must outlive its use.
std::optional<std::string_view> optional_view(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return std::string_view(*text);
}

json place_object(const NotamLocation& place) {
    json out = json::object();
    out["age_seconds"] = place.age_seconds;
    out["code"] = place.code;
    out["fetched_at"] = utc_time_or_null(place.fetched_at);
    out["stale"] = place.stale;
    return out;
}

}  // namespace

json shape_area_notams(const Notams& answer, const SigmetOutcome& sigmets, std::string_view min_severity,
                       std::uint64_t limit) {
    std::vector<PassingAreaNotam> passing;
    for (const Notam& notam : answer.notams) {
        PassingAreaNotam judged{&notam, notam_abbreviation(notam), std::nullopt};
        judged.severity = notam::notam_severity(optional_view(judged.abbreviation));
        // A NOTAM without a severity is passed on as nullopt, leaving passes_min_severity to
        // decide whether it stays.
        const auto word = judged.severity ? std::optional<std::string_view>(notam::severity_name(*judged.severity))
                                          : std::nullopt;
        if (passes_min_severity(min_severity, word)) passing.push_back(std::move(judged));
    }
    // Counted before the limit applies. With 12 NOTAMs, 9 passing and a limit of 5, there are 5
    // rows, a total of 9 and 3 below the minimum.
    const std::uint64_t total = passing.size();
    const std::size_t shown = static_cast<std::size_t>(std::min<std::uint64_t>(limit, total));
    std::vector<json> rows;
    rows.reserve(shown);
    for (std::size_t i = 0; i < shown; ++i) {
        const PassingAreaNotam& judged = passing[i];
        json row = notam_rows(*judged.notam);
        // The category plays no part in the filter, so it is worked out for shown rows only.
        const auto category = notam::notam_category(optional_view(judged.abbreviation));
        row["category"] = category ? json(std::string(notam::category_name(*category))) : json(nullptr);
        row["severity"] = judged.severity ? json(std::string(notam::severity_name(*judged.severity))) : json(nullptr);
        rows.push_back(std::move(row));
    }
    json result = list_envelope("notams", std::move(rows), total);
    result["min_severity"] = std::string(min_severity);
    result["below_min_severity"] = static_cast<std::uint64_t>(answer.notams.size()) - total;
    json places = json::array();
    for (const NotamLocation& place : answer.locations) places.push_back(place_object(place));
    result["places"] = std::move(places);
    // Both stay null when SIGMETs were not asked for, and also when the outcome holds a null list
    // pointer; otherwise just one of them is filled.
    result["sigmets"] = nullptr;
    result["sigmets_unavailable"] = nullptr;
    if (const auto* list = std::get_if<const SigmetList*>(&sigmets); list && *list) {
        result["sigmets"] = sigmets_to_json_value((*list)->sigmets);
    } else if (const auto* failed = std::get_if<SigmetsFailed>(&sigmets)) {
        result["sigmets_unavailable"] = failed->text;
    }
    return result;
}

}  // namespace kelvra::mcp
