/*
 * Maps one canonical flight to the JSON object of a tool result. shape_get_flight first builds the
 * source list and the status history through the small helpers above it, then fills the members
 * one by one and moves both lists in. Optional values become null, so the set of members does not
 * depend on what is known about the flight. Nothing is filtered, sorted or computed apart from the
 * crew count.
 */
#include "mcp/shape/get_flight.hpp"

#include <nlohmann/json.hpp>

#include "json-io/json_value.hpp"
#include "mcp/shape/result_helpers.hpp"
#include "mcp/shape/value_rules.hpp"
#include "text-fmt/time_text.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;

json flight_source_object(const FlightSource& source) {
    return json{{"id", source.source_id},
                {"last_synced_at", format_utc_instant(source.last_synced_at)},
                {"name", source.source_name},
                {"primary", source.is_primary}};
}

// The old status may be absent and is then null, while the new status is copied directly.
json status_change_object(const PlanStatusChange& change) {
    return json{{"at", utc_time_or_null(change.detected_at)},
                {"event", change.event},
                {"from", text_or_null(change.old_status)},
                {"to", change.new_status}};
}

// Without block times the whole member is null; when they are present, single unknown durations
// are null inside the object.
json block_times_object(const std::optional<BlockTimeDurations>& block) {
    if (!block) return nullptr;
    return json{{"block_time_min", integer_or_null(block->block_time_min)},
                {"taxi_in_min", integer_or_null(block->taxi_in_min)},
                {"taxi_out_min", integer_or_null(block->taxi_out_min)},
                {"trip_time_min", integer_or_null(block->trip_time_min)}};
}

// The plan's crew list, counted; any other value the hub sent counts as not known.
json crew_count_value(const jio::RawJson& crew) {
    // An absent crew value is answered before any parsing is done.
    if (crew.is_null()) return nullptr;
    const json value = jio::read_json(crew);
    // An empty list is still an array and gives 0, which says "no crew listed"; null says "not
    // known". An object or a text gives null too.
    if (!value.is_array()) return nullptr;
    // The list's length alone is passed on, so the entries themselves do not reach the result.
    return static_cast<std::uint64_t>(value.size());
}

}  // namespace

json shape_get_flight(const CanonicalFlightDetail& flight,
                      const std::optional<std::vector<PlanStatusChange>>& status_changes) {
    json sources = json::array();
    for (const auto& source : flight.sources) sources.push_back(flight_source_object(source));

    // Starts as null and becomes an array once changes were given, even an empty one. That keeps
    // "could not be read" (null) apart from "no changes" ([]).
    json history = nullptr;
    if (status_changes) {
        history = json::array();
        for (const auto& change : *status_changes) history.push_back(status_change_object(change));
    }

    json out = json::object();
    out["aircraft_type"] = text_or_null(flight.aircraft_type);
    out["block_times"] = block_times_object(flight.block_time_durations);
    out["callsign"] = text_or_null(flight.callsign);
    out["crew_count"] = crew_count_value(flight.crew);
    out["dep"] = text_or_null(flight.dep);
    out["dest"] = text_or_null(flight.dest);
    out["eta"] = utc_time_or_null(flight.eta);
    out["flight_number"] = text_or_null(flight.flight_number);
    out["id"] = flight.id.to_string();
    out["phase"] = flight.phase;
    out["phase_since"] = format_utc_instant(flight.phase_updated_at);
    out["plan_status"] = text_or_null(flight.plan_status);
    out["planned_fuel"] = json{{"landing", number_or_null(flight.planned_fuel.landing_kg)},
                               {"ramp", number_or_null(flight.planned_fuel.ramp_kg)},
                               {"taxi", number_or_null(flight.planned_fuel.taxi_kg)},
                               {"trip", number_or_null(flight.planned_fuel.trip_kg)}};
    out["planned_weights"] = json{{"tow", number_or_null(flight.planned_weights.tow_kg)},
                                  {"zfw", number_or_null(flight.planned_weights.zfw_kg)}};
    out["registration"] = text_or_null(flight.aircraft_reg);
    out["released"] = flight.released;
    // The shorter output names sid, star and registration are fed from sid_name, star_name and
    // aircraft_reg.
    out["sid"] = text_or_null(flight.sid_name);
    out["sources"] = std::move(sources);
    out["sta"] = utc_time_or_null(flight.sta);
    out["star"] = text_or_null(flight.star_name);
    out["status_history"] = std::move(history);
    out["std"] = utc_time_or_null(flight.std);
    out["weight_unit"] = flight.weight_unit;
    return out;
}

}  // namespace kelvra::mcp
