/*
 * Checks a flight number given as a search filter, and turns one page of flights into the JSON
 * result. flight_list_rows shapes each item through flight_list_row, wraps the rows with
 * list_envelope and adds the searched window beside them. The filter check shares no state with
 * the shaping: it returns silently or throws.
 */
#include "mcp/shape/list_flights.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <utility>
#include <vector>

#include "core/failure.hpp"
#include "mcp/shape/result_helpers.hpp"
#include "mcp/shape/value_rules.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra::mcp {

using nlohmann::json;

void check_flight_number_filter(std::string_view number) {
    constexpr std::size_t kMaxChars = 10;
    constexpr std::size_t kQuotedChars = 20;
    bool valid = !number.empty() && number.size() <= kMaxChars;
    // Explicit ranges keep the test to ASCII whatever the locale, and bytes of a multi-byte
    // character fail it.
    for (char c : number) {
        const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        valid = valid && alnum;
    }
    if (valid) return;
    std::size_t end = 0;
    // Steps by UTF-8 character, not by byte, so the quote is not cut inside one; 25 letters are
    // quoted as the first 20.
    for (std::size_t n = 0; n < kQuotedChars && end < number.size(); ++n) utf8::next(number, end);
    throw Failure(FailureKind::Usage, "flight_number: '" + std::string(number.substr(0, end)) +
                                          "' is not a flight number (letters and digits, at most 10)");
}

json flight_list_row(const CanonicalFlightListItem& item) {
    json row = json::object();
    row["aircraft_type"] = text_or_null(item.aircraft_type);
    row["dep"] = text_or_null(item.dep);
    row["dest"] = text_or_null(item.dest);
    row["flight_number"] = text_or_null(item.flight_number);
    row["halvo_id"] = integer_or_null(item.halvo_id);
    row["id"] = item.id.to_string();
    row["open_exceptions"] = json{{"critical", item.exceptions_critical}, {"warn", item.exceptions_warn}};
    row["phase"] = item.phase;
    row["plan_status"] = text_or_null(item.plan_status);
    row["registration"] = text_or_null(item.aircraft_reg);
    row["released"] = item.released;
    row["sta"] = utc_time_or_null(item.sta);
    row["std"] = utc_time_or_null(item.std);
    return row;
}

json flight_list_rows(const FlightListResponse& answer, const UtcTime& from, const UtcTime& to) {
    std::vector<json> rows;
    rows.reserve(answer.flights.size());
    for (const auto& item : answer.flights) rows.push_back(flight_list_row(item));
    const std::int64_t total = answer.pagination.total;
    // A negative total becomes 0, because the cast would turn -1 into a huge number and mark the
    // list truncated. A total of 120 over 50 rows does set truncated.
    json result = list_envelope("flights", std::move(rows), total < 0 ? 0 : static_cast<std::uint64_t>(total));
    result["window"] = json{{"from", format_utc_instant(from)}, {"to", format_utc_instant(to)}};
    return result;
}

}  // namespace kelvra::mcp
