/*
 * Turns hub events into JSON rows and shapes them into one result, newest first, with counts per
 * type. event_row builds a row from an event's payload, and shape_recent_events gathers the rows.
 * The later steps edit that result in place: id_only_flight_ids names the flights still lacking a
 * number, event_flights_map fills them from a lookup, and event_flight_key moves the flight
 * objects into a shared map. That last step must follow the other two, since they act only on rows
 * whose flight is still an object.
 */
#include "mcp/shape/recent_events.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <limits>
#include <map>
#include <string_view>
#include <utility>

#include "json-io/json_value.hpp"
#include "mcp/shape/result_helpers.hpp"
#include "models/ops/events.hpp"
#include "text-fmt/time_text.hpp"

namespace kelvra::mcp {

using nlohmann::json;

namespace {

struct EventDetailKeys {
    std::string_view type;
    // Types with fewer than four keys leave the remaining slots as empty views, which event_detail
    // skips. A type that needs a fifth key needs a larger array.
    std::array<std::string_view, 4> keys;
};

// Payload members copied into a row's detail, by event type. A type not listed here still gets a
// row, but its detail is an empty object.
constexpr EventDetailKeys kEventDetailKeys[] = {
    {"flight.phase_changed", {"old_phase", "new_phase"}},
    {"eff.package_stale", {"package_id", "reasons"}},
    {"eff.build_finished", {"state", "package_id"}},
    {"exception.raised", {"exception_type", "severity", "resurfaced"}},
    {"exception.acknowledged", {"exception_type", "severity"}},
    {"notam.high_impact", {"notam_number", "location", "q_code", "severity"}},
    {"sync.failed", {"source", "reason", "consecutive_failures"}},
    {"sync.recovered", {"source", "failing_since"}},
};

// An integer that fits a signed 64-bit value, as JSON reads it.
std::optional<std::int64_t> event_int64(const json& value) {
    // is_number_integer() is also true for unsigned values, so those are excluded here and get the
    // range check below.
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        // 9223372036854775807 passes; one more gives nullopt instead of wrapping to a negative
        // number.
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(u);
        }
    }
    return std::nullopt;
}

// Returns a pointer into the object, or nullptr when the member is missing; a member that is
// present but JSON null gives a valid pointer, so callers test the type as well. The pointer must
// not be used after the object is changed or destroyed.
const json* event_member(const json& object, const char* name) {
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

json event_detail(const std::string& type, const json& payload) {
    json detail = json::object();
    if (!payload.is_object()) return detail;
    for (const EventDetailKeys& entry : kEventDetailKeys) {
        if (entry.type != type) continue;
        for (const std::string_view key : entry.keys) {
            if (key.empty()) continue;
            const auto it = payload.find(key);
            // Values are copied whatever their type, and a missing key is left out of detail
            // rather than set to null.
            if (it != payload.end()) detail[std::string(key)] = *it;
        }
    }
    return detail;
}

json event_flight_object(const std::string& type, const json& payload) {
    if (!payload.is_object()) return nullptr;
    const json* canonical_id = event_member(payload, "canonical_id");
    const bool has_id = canonical_id && canonical_id->is_string();
    std::optional<std::int64_t> halvo_id;
    // flight_id is read as the halvo id for this event type only; other types can identify their
    // flight by canonical_id alone.
    if (type == "flight.released") {
        if (const json* flight_id = event_member(payload, "flight_id")) halvo_id = event_int64(*flight_id);
    }
    // Without either id, event_flight_key could not form a key, so the row has no flight even if
    // the payload holds a flight number.
    if (!has_id && !halvo_id) return nullptr;
    json flight = json::object();
    flight["id"] = has_id ? *canonical_id : json(nullptr);
    flight["halvo_id"] = halvo_id ? json(*halvo_id) : json(nullptr);
    const json* number = event_member(payload, "flight_number");
    flight["flight_number"] = number && number->is_string() ? *number : json(nullptr);
    const json* dep = event_member(payload, "dep");
    const json* dest = event_member(payload, "dest");
    // Both ends are needed: "ENGM" and "EGLL" give "ENGM-EGLL", while one alone gives null.
    flight["route"] = dep && dest && dep->is_string() && dest->is_string()
                          ? json(dep->get<std::string>() + "-" + dest->get<std::string>())
                          : json(nullptr);
    flight["std"] = nullptr;
    if (const json* std_value = event_member(payload, "std"); std_value && std_value->is_string()) {
        const auto& text = std_value->get_ref<const std::string&>();
        const auto parsed = parse_rfc3339(text);
        // A time that parses is rewritten as a UTC instant like the other times in the result; one
        // that does not is passed on as received.
        flight["std"] = parsed ? format_utc_instant(parsed->utc) : text;
    }
    return flight;
}

// Tells a named flight from one known only by id; a null number counts as missing. The lookup
// steps and the merge in event_flight_key all rely on this test.
bool event_flight_has_number(const json& flight) {
    if (!flight.is_object()) return false;
    const json* number = event_member(flight, "flight_number");
    return number && !number->is_null();
}

}  // namespace

json event_row(const EventRecord& event) {
    // Parsed once, then used for both the detail and the flight.
    const json payload = jio::read_json(event.payload);
    json row = json::object();
    row["at"] = format_utc_instant(event.occurred_at);
    row["cursor"] = event.id;
    row["detail"] = event_detail(event.type, payload);
    row["flight"] = event_flight_object(event.type, payload);
    row["type"] = event.type;
    return row;
}

json event_flight_info(const std::optional<std::string>& flight_number, const std::optional<std::string>& dep,
                       const std::optional<std::string>& dest, const std::optional<UtcTime>& std_time) {
    json info = json::object();
    info["flight_number"] = flight_number ? json(*flight_number) : json(nullptr);
    info["route"] = dep && dest ? json(*dep + "-" + *dest) : json(nullptr);
    info["std"] = utc_time_or_null(std_time);
    return info;
}

json shape_recent_events(std::vector<json> rows, const std::optional<UtcTime>& from, const UtcTime& to,
                         std::uint64_t limit, std::int64_t next_cursor, const std::optional<std::string>& note) {
    std::map<std::string, std::uint64_t> by_type;
    // Counting comes before the loop that moves rows out, and covers all rows, so by_type can add
    // up to more than the number of events listed.
    for (const json& row : rows) {
        if (!row.is_object()) continue;
        const json* type = event_member(row, "type");
        if (type && type->is_string()) ++by_type[type->get<std::string>()];
    }
    const std::uint64_t total = rows.size();
    std::vector<json> listed;
    // Walks from the end because the rows arrive oldest first. With 5 rows and a limit of 2, it
    // lists the fifth, then the fourth, and total stays 5.
    for (auto it = rows.rbegin(); it != rows.rend() && listed.size() < limit; ++it) listed.push_back(std::move(*it));
    json result = list_envelope("events", std::move(listed), total);
    json window = json::object();
    window["from"] = utc_time_or_null(from);
    window["to"] = format_utc_instant(to);
    result["window"] = std::move(window);
    json counts = json::object();
    for (const auto& [type, count] : by_type) counts[type] = count;
    result["by_type"] = std::move(counts);
    result["next_cursor"] = next_cursor;
    result["note"] = note ? json(*note) : json(nullptr);
    return result;
}

std::vector<std::string> id_only_flight_ids(const json& result) {
    std::vector<std::string> ids;
    if (!result.is_object()) return ids;
    const json* events = event_member(result, "events");
    if (!events || !events->is_array()) return ids;
    for (const json& event : *events) {
        if (!event.is_object()) continue;
        const json* flight = event_member(event, "flight");
        if (!flight || !flight->is_object() || event_flight_has_number(*flight)) continue;
        const json* id = event_member(*flight, "id");
        // A flight known only by its halvo id has a null id here and is skipped, as the lookup is
        // keyed by hub id.
        if (id && id->is_string()) ids.push_back(id->get<std::string>());
    }
    return ids;
}

void event_flights_map(json& result, const json& lookup) {
    if (!result.is_object() || !lookup.is_object()) return;
    const auto events = result.find("events");
    if (events == result.end() || !events->is_array()) return;
    for (json& event : *events) {
        if (!event.is_object()) continue;
        const auto flight = event.find("flight");
        if (flight == event.end() || !flight->is_object() || event_flight_has_number(*flight)) continue;
        const json* id = event_member(*flight, "id");
        if (!id || !id->is_string()) continue;
        const auto entry = lookup.find(id->get<std::string>());
        // A flight the lookup did not find keeps what its payload gave.
        if (entry == lookup.end()) continue;
        for (const char* name : {"flight_number", "route", "std"}) {
            // A found entry replaces all three members, so one it lacks becomes null even if the
            // payload had supplied it.
            const json* value = entry->is_object() ? event_member(*entry, name) : nullptr;
            (*flight)[name] = value ? *value : json(nullptr);
        }
    }
}

// Run it once only: a second run would find strings where the flight objects were, set them to
// null and replace `flights` with an empty object.
void event_flight_key(json& result) {
    if (!result.is_object()) return;
    json flights = json::object();
    const auto events = result.find("events");
    if (events != result.end() && events->is_array()) {
        for (json& event : *events) {
            if (!event.is_object()) continue;
            const auto slot = event.find("flight");
            if (slot == event.end()) continue;
            // Takes the flight out and leaves null behind, so every early `continue` below ends
            // with a null flight in the row.
            json flight = std::exchange(*slot, json(nullptr));
            if (!flight.is_object()) continue;
            std::string key;
            if (const json* id = event_member(flight, "id"); id && id->is_string()) {
                key = id->get<std::string>();
            } else if (const json* halvo = event_member(flight, "halvo_id"); halvo && event_int64(*halvo)) {
                // The prefix keeps this number apart from hub ids, which share the same map.
                key = "halvo:" + std::to_string(*event_int64(*halvo));
            } else {
                continue;
            }
            // The id is already the key, or is null when the halvo id serves as key; halvo_id
            // itself stays in the object.
            flight.erase("id");
            const auto known = flights.find(key);
            // The first object seen for a key is kept, unless it has no flight number and a later
            // one does. Every row of that flight gets the same key either way.
            if (known == flights.end()) {
                flights[key] = std::move(flight);
            } else if (!event_flight_has_number(*known) && event_flight_has_number(flight)) {
                *known = std::move(flight);
            }
            *slot = key;
        }
    }
    result["flights"] = std::move(flights);
}

}  // namespace kelvra::mcp
