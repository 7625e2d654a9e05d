#pragma once
// The recent_events result: event rows built from the hub's events, the newest of them up to
// the limit with counts per type, and each row's flight named once in `flights`.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "values/utc_time.hpp"

namespace kelvra {
struct EventRecord;
}  // namespace kelvra

namespace kelvra::mcp {

// {at, cursor, detail, flight, type}; `flight` is a flight object or null.
nlohmann::json event_row(const EventRecord& event);

// {flight_number, route, std} of a flight the lookup found; absent parts are null.
nlohmann::json event_flight_info(const std::optional<std::string>& flight_number,
                                 const std::optional<std::string>& dep, const std::optional<std::string>& dest,
                                 const std::optional<UtcTime>& std_time);

// `rows` oldest first; the result lists the newest `limit` of them, newest first.
nlohmann::json shape_recent_events(std::vector<nlohmann::json> rows, const std::optional<UtcTime>& from,
                                   const UtcTime& to, std::uint64_t limit, std::int64_t next_cursor,
                                   const std::optional<std::string>& note);

// Hub ids of the listed rows' flights that have no flight number, in row order, repeats kept.
std::vector<std::string> id_only_flight_ids(const nlohmann::json& result);

// Fills flight_number, route and std of those flights from `lookup` (hub id -> flight info).
void event_flights_map(nlohmann::json& result, const nlohmann::json& lookup);

// Replaces each row's flight object by its key (hub id, else "halvo:N") and gathers the
// flights, without their id, into `flights`. Runs last.
void event_flight_key(nlohmann::json& result);

}  // namespace kelvra::mcp
