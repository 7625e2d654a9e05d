/*
 * Binds the nested parts of a flight plan to their JSON member names, one static compile-time
 * table per type. Larger parts are composed of smaller ones: fuel of fuel figures, weights of mass
 * figures, overflight costs of costs per region. Nothing is calculated or cross-checked here, so
 * totals, legs and limits stand as independent values.
 */
#include "models/flight/ofp_parts.hpp"

namespace kelvra {

using namespace jio;

const Table& OfpTimes::json_table() {
    // Each entry is bound by member pointer, so this order need not follow the declaration order,
    // where `std` has to come last. The qualified `OfpTimes::std` names the field and not the
    // namespace.
    static constexpr Member members[] = {
        optional<&OfpTimes::std>("std"),
        optional<&OfpTimes::sta>("sta"),
        optional<&OfpTimes::eta>("eta"),
        optional<&OfpTimes::block_minutes>("block_minutes"),
    };
    static constexpr auto table = lenient("OfpTimes", members);
    return table;
}

const Table& FuelFigure::json_table() {
    // The two are independent: a figure may hold a mass without minutes, the reverse, or neither.
    static constexpr Member members[] = {
        optional<&FuelFigure::mass>("mass"),
        optional<&FuelFigure::minutes>("minutes"),
    };
    static constexpr auto table = lenient("FuelFigure", members);
    return table;
}

const Table& AdditionalFuel::json_table() {
    // Mass and minutes are fields of this type, not a nested FuelFigure, so they stand at the same
    // level as the reason and a change to FuelFigure does not reach them.
    static constexpr Member members[] = {
        optional<&AdditionalFuel::reason>("reason"),
        optional<&AdditionalFuel::mass>("mass"),
        optional<&AdditionalFuel::minutes>("minutes"),
    };
    static constexpr auto table = lenient("AdditionalFuel", members);
    return table;
}

const Table& OfpFuel::json_table() {
    // The eleven figures are plain members and so exist in each plan; an unknown amount is a
    // figure whose mass and minutes are both empty, not a missing figure. `additional` is a list,
    // and no additional fuel is an empty one.
    static constexpr Member members[] = {
        required<&OfpFuel::trip>("trip"),
        required<&OfpFuel::contingency>("contingency"),
        required<&OfpFuel::alternate>("alternate"),
        required<&OfpFuel::final_reserve>("final_reserve"),
        required<&OfpFuel::holding>("holding"),
        required<&OfpFuel::extra>("extra"),
        required<&OfpFuel::taxi>("taxi"),
        required<&OfpFuel::minimum>("minimum"),
        required<&OfpFuel::block>("block"),
        required<&OfpFuel::takeoff>("takeoff"),
        required<&OfpFuel::landing>("landing"),
        required<&OfpFuel::additional>("additional"),
    };
    static constexpr auto table = lenient("OfpFuel", members);
    return table;
}

const Table& MassFigure::json_table() {
    // Each value can be absent by itself, so a reader must test both `planned` and `limit` before
    // comparing them.
    static constexpr Member members[] = {
        optional<&MassFigure::planned>("planned"),
        optional<&MassFigure::limit>("limit"),
        optional<&MassFigure::structural_limit>("structural_limit"),
    };
    static constexpr auto table = lenient("MassFigure", members);
    return table;
}

const Table& OfpWeights::json_table() {
    // `dry_operating` is a bare optional number, while the other four are mass figures that carry
    // their own limits.
    static constexpr Member members[] = {
        required<&OfpWeights::zero_fuel>("zero_fuel"),
        required<&OfpWeights::takeoff>("takeoff"),
        required<&OfpWeights::landing>("landing"),
        required<&OfpWeights::ramp>("ramp"),
        optional<&OfpWeights::dry_operating>("dry_operating"),
    };
    static constexpr auto table = lenient("OfpWeights", members);
    return table;
}

const Table& OfpLoad::json_table() {
    // `passengers` is a whole number; the other three are masses with fractions.
    static constexpr Member members[] = {
        optional<&OfpLoad::passengers>("passengers"),
        optional<&OfpLoad::cargo>("cargo"),
        optional<&OfpLoad::traffic_load>("traffic_load"),
        optional<&OfpLoad::underload>("underload"),
    };
    static constexpr auto table = lenient("OfpLoad", members);
    return table;
}

const Table& OfpRoutePoint::json_table() {
    using P = OfpRoutePoint;
    // Leg and accumulated values are carried side by side. The accumulated distance is not summed
    // from the legs here, so the two may disagree or one may be absent.
    static constexpr Member members[] = {
        optional<&P::ident>("ident"),
        optional<&P::flight_level>("flight_level"),
        optional<&P::lat>("lat"),
        optional<&P::lon>("lon"),
        optional<&P::wind_component>("wind_component"),
        optional<&P::fuel_remaining>("fuel_remaining"),
        optional<&P::leg_distance_nm>("leg_distance_nm"),
        optional<&P::leg_minutes>("leg_minutes"),
        optional<&P::accumulated_distance_nm>("accumulated_distance_nm"),
        optional<&P::fir>("fir"),
        optional<&P::climb_descent>("climb_descent"),
    };
    static constexpr auto table = lenient("OfpRoutePoint", members);
    return table;
}

const Table& FirCost::json_table() {
    // An entry carries no currency of its own, so its cost means nothing once taken out of the
    // enclosing OverflightCosts.
    static constexpr Member members[] = {
        optional<&FirCost::fir>("fir"),
        optional<&FirCost::distance_nm>("distance_nm"),
        optional<&FirCost::cost>("cost"),
    };
    static constexpr auto table = lenient("FirCost", members);
    return table;
}

const Table& OverflightCosts::json_table() {
    // The totals are not derived from `by_fir`: they can be present while the list is empty, and
    // the list can be filled without them.
    static constexpr Member members[] = {
        optional<&OverflightCosts::currency>("currency"),
        optional<&OverflightCosts::total_overflight>("total_overflight"),
        optional<&OverflightCosts::total_terminal>("total_terminal"),
        required<&OverflightCosts::by_fir>("by_fir"),
    };
    static constexpr auto table = lenient("OverflightCosts", members);
    return table;
}

const Table& Procedure::json_table() {
    // Both fields can be absent, which leaves an empty Procedure that is still a present one.
    static constexpr Member members[] = {
        optional<&Procedure::name>("name"),
        optional<&Procedure::info>("info"),
    };
    static constexpr auto table = lenient("Procedure", members);
    return table;
}

const Table& OfpProcedures::json_table() {
    // Each entry has three states to tell apart: no Procedure, a Procedure without name and info,
    // and one with content. Testing only the outer optional does not prove that there is a name.
    static constexpr Member members[] = {
        optional<&OfpProcedures::sid>("sid"),
        optional<&OfpProcedures::star>("star"),
    };
    static constexpr auto table = lenient("OfpProcedures", members);
    return table;
}

const Table& OfpAirport::json_table() {
    // `fuel` is a plain mass beside `minutes`, not a nested FuelFigure. No field is sure to be
    // present, not even `icao`, so it cannot serve as a key without a check.
    static constexpr Member members[] = {
        optional<&OfpAirport::role>("role"),
        optional<&OfpAirport::icao>("icao"),
        optional<&OfpAirport::iata>("iata"),
        optional<&OfpAirport::name>("name"),
        optional<&OfpAirport::distance_nm>("distance_nm"),
        optional<&OfpAirport::minutes>("minutes"),
        optional<&OfpAirport::fuel>("fuel"),
        optional<&OfpAirport::elevation_ft>("elevation_ft"),
        optional<&OfpAirport::runway_length>("runway_length"),
    };
    static constexpr auto table = lenient("OfpAirport", members);
    return table;
}

const Table& OfpCrewMember::json_table() {
    // No field is required, so a crew entry may have a role and no name.
    static constexpr Member members[] = {
        optional<&OfpCrewMember::role>("role"),
        optional<&OfpCrewMember::name>("name"),
        optional<&OfpCrewMember::initials>("initials"),
    };
    static constexpr auto table = lenient("OfpCrewMember", members);
    return table;
}

}  // namespace kelvra
