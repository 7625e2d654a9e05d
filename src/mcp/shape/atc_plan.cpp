/*
 * Flattens a filed ATC flight plan, its supplementary part included, into one JSON object. The
 * keys are the same for every plan, with null where a value is absent.
 */
#include "mcp/shape/atc_plan.hpp"

#include <nlohmann/json.hpp>

#include "mcp/shape/result_helpers.hpp"
#include "mcp/shape/value_rules.hpp"

namespace kelvra::mcp {

using nlohmann::json;

json shape_atc_plan(const AtcFlightPlan& plan, const Uuid& flight_id, bool include_message) {
    json out = json::object();
    out["aircraft_type"] = text_or_null(plan.aircraft_type);
    out["alternates"] = text_array(plan.alternates);
    out["callsign"] = text_or_null(plan.aircraft_identification);
    out["ctot"] = utc_time_or_null(plan.ctot);
    out["departure"] = text_or_null(plan.departure);
    out["destination"] = text_or_null(plan.destination);
    out["endurance"] = text_or_null(plan.supplementary.endurance);
    // The off-block time is passed on as the plan's text, whereas ctot above is an instant and
    // goes through the time formatter.
    out["eobt"] = text_or_null(plan.off_block_time);
    out["equipment"] = text_or_null(plan.equipment);
    out["flight_id"] = flight_id.to_string();
    out["flight_rules"] = text_or_null(plan.flight_rules);
    out["flight_type"] = text_or_null(plan.flight_type);
    out["level"] = text_or_null(plan.cruising_level);
    // Null has two meanings here: the message was not asked for, or the plan holds none.
    out["message"] = include_message ? text_or_null(plan.message) : json(nullptr);
    out["other_information"] = text_or_null(plan.other_information);
    out["persons_on_board"] = text_or_null(plan.supplementary.persons_on_board);
    out["route"] = text_or_null(plan.route);
    // The source name is a plain string, so emptiness is its sign of absence and is turned into
    // null.
    out["source"] = plan.source.name.empty() ? json(nullptr) : json(plan.source.name);
    out["speed"] = text_or_null(plan.cruising_speed);
    out["surveillance"] = text_or_null(plan.surveillance_equipment);
    out["total_eet"] = text_or_null(plan.total_eet);
    out["wake_category"] = text_or_null(plan.wake_turbulence_category);
    return out;
}

}  // namespace kelvra::mcp
