/*
 * Maps the loadsheet and its sections to JSON member names, one table per type. Each table pairs a
 * quoted JSON name with a pointer to a field, and the WeightAndBalance table ties the section
 * types together through its own fields. Every table here is built with lenient, where the tenant,
 * analytics and package models use strict. The using-directive makes a bare optional mean
 * jio::optional; the struct fields spell std::optional in full.
 */
#include "models/flight/weight_and_balance.hpp"

namespace kelvra {

using namespace jio;

const Table& DryOperating::json_table() {
    // The entries read the same as CenteredMass's. Whether "cg" is text or a number comes only
    // from the type of the field pointed to, so sharing one struct between the two would change
    // what "cg" accepts.
    static constexpr Member members[] = {
        optional<&DryOperating::mass>("mass"),
        optional<&DryOperating::cg>("cg"),
    };
    static constexpr auto table = lenient("DryOperating", members);
    return table;
}

const Table& CenteredMass::json_table() {
    static constexpr Member members[] = {
        optional<&CenteredMass::mass>("mass"),
        optional<&CenteredMass::cg>("cg"),
    };
    static constexpr auto table = lenient("CenteredMass", members);
    return table;
}

const Table& WbFuel::json_table() {
    // The four are independent and nothing here derives one from another. An absent fuel figure
    // stays an empty optional and is distinct from a reported 0.
    static constexpr Member members[] = {
        optional<&WbFuel::on_board>("on_board"),
        optional<&WbFuel::taxi>("taxi"),
        optional<&WbFuel::trip>("trip"),
        optional<&WbFuel::density>("density"),
    };
    static constexpr auto table = lenient("WbFuel", members);
    return table;
}

const Table& WbPayload::json_table() {
    static constexpr Member members[] = {
        optional<&WbPayload::passengers>("passengers"),
        optional<&WbPayload::passenger_mass>("passenger_mass"),
        optional<&WbPayload::cargo_mass>("cargo_mass"),
        optional<&WbPayload::traffic_load>("traffic_load"),
    };
    static constexpr auto table = lenient("WbPayload", members);
    return table;
}

const Table& CrewCount::json_table() {
    static constexpr Member members[] = {
        optional<&CrewCount::cockpit>("cockpit"),
        optional<&CrewCount::cabin>("cabin"),
        optional<&CrewCount::cabin_male>("cabin_male"),
        optional<&CrewCount::cabin_female>("cabin_female"),
    };
    static constexpr auto table = lenient("CrewCount", members);
    return table;
}

const Table& WeightAndBalance::json_table() {
    using W = WeightAndBalance;
    // The six sections and the source are required, while each value inside a section is optional.
    // A loadsheet with no fuel figures thus still has a "fuel" object, and its four fields stay
    // empty. Test the inner values, not the section, before using them.
    static constexpr Member members[] = {
        optional<&W::flight_id>("flight_id"),
        required<&W::source>("source"),
        optional<&W::mass_unit>("mass_unit"),
        optional<&W::registration>("registration"),
        optional<&W::scheduled_departure>("scheduled_departure"),
        optional<&W::edition>("edition"),
        optional<&W::checked_by>("checked_by"),
        required<&W::dry_operating>("dry_operating"),
        required<&W::zero_fuel>("zero_fuel"),
        required<&W::takeoff>("takeoff"),
        required<&W::fuel>("fuel"),
        required<&W::payload>("payload"),
        required<&W::crew>("crew"),
        optional<&W::cg_unit>("cg_unit"),
        optional<&W::volume_unit>("volume_unit"),
        optional<&W::balance_seating>("balance_seating"),
        optional<&W::additional_info>("additional_info"),
        optional<&W::loadsheet_text>("loadsheet_text"),
    };
    static constexpr auto table = lenient("WeightAndBalance", members);
    return table;
}

}  // namespace kelvra
