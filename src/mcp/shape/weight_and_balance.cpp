/*
 * Copies a loadsheet into a JSON object with a fixed set of keys. A figure the sheet lacks becomes
 * null through the value_rules helpers, so the keys are the same for a sparse sheet as for a full
 * one. The flight id and the fallback mass unit come from the caller, the rest from the sheet.
 */
#include "mcp/shape/weight_and_balance.hpp"

#include <nlohmann/json.hpp>

#include <string>

#include "mcp/shape/result_helpers.hpp"
#include "mcp/shape/value_rules.hpp"

namespace kelvra::mcp {

using nlohmann::json;

json shape_weight_and_balance(const WeightAndBalance& sheet, const Uuid& flight_id, std::string_view asked_unit) {
    json out = json::object();
    out["cg_unit"] = text_or_null(sheet.cg_unit);
    // Braced pairs that start with a string make nlohmann::json build an object here, not an
    // array.
    out["crew"] = json{{"cabin", integer_or_null(sheet.crew.cabin)}, {"cockpit", integer_or_null(sheet.crew.cockpit)}};
    out["dry_operating"] =
        json{{"cg", text_or_null(sheet.dry_operating.cg)}, {"mass", number_or_null(sheet.dry_operating.mass)}};
    out["edition"] = integer_or_null(sheet.edition);
    out["flight_id"] = flight_id.to_string();
    out["fuel"] = json{{"density", number_or_null(sheet.fuel.density)},
                       {"on_board", number_or_null(sheet.fuel.on_board)},
                       {"taxi", number_or_null(sheet.fuel.taxi)},
                       {"trip", number_or_null(sheet.fuel.trip)}};
    // Not null like the other absent texts: the masses would have no meaning without a unit. The
    // sheet's own unit wins over the asked one, because nothing here converts the figures.
    out["mass_unit"] = sheet.mass_unit ? *sheet.mass_unit : std::string(asked_unit);
    out["payload"] = json{{"cargo_mass", number_or_null(sheet.payload.cargo_mass)},
                          {"passenger_mass", number_or_null(sheet.payload.passenger_mass)},
                          {"passengers", integer_or_null(sheet.payload.passengers)},
                          {"traffic_load", number_or_null(sheet.payload.traffic_load)}};
    out["registration"] = text_or_null(sheet.registration);
    out["revision"] = utc_time_or_null(sheet.source.revision);
    out["takeoff"] = json{{"cg", number_or_null(sheet.takeoff.cg)}, {"mass", number_or_null(sheet.takeoff.mass)}};
    out["zero_fuel"] =
        json{{"cg", number_or_null(sheet.zero_fuel.cg)}, {"mass", number_or_null(sheet.zero_fuel.mass)}};
    return out;
}

}  // namespace kelvra::mcp
