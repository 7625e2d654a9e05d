#include "models/flight/weight_and_balance.hpp"

namespace kelvra {

using namespace jio;

const Table<DryOperating>& DryOperating::json_table() {
    static const auto table = lenient<DryOperating>("DryOperating", {
        optional("mass", &DryOperating::mass),
        optional("cg", &DryOperating::cg),
    });
    return table;
}

const Table<CenteredMass>& CenteredMass::json_table() {
    static const auto table = lenient<CenteredMass>("CenteredMass", {
        optional("mass", &CenteredMass::mass),
        optional("cg", &CenteredMass::cg),
    });
    return table;
}

const Table<WbFuel>& WbFuel::json_table() {
    static const auto table = lenient<WbFuel>("WbFuel", {
        optional("on_board", &WbFuel::on_board),
        optional("taxi", &WbFuel::taxi),
        optional("trip", &WbFuel::trip),
        optional("density", &WbFuel::density),
    });
    return table;
}

const Table<WbPayload>& WbPayload::json_table() {
    static const auto table = lenient<WbPayload>("WbPayload", {
        optional("passengers", &WbPayload::passengers),
        optional("passenger_mass", &WbPayload::passenger_mass),
        optional("cargo_mass", &WbPayload::cargo_mass),
        optional("traffic_load", &WbPayload::traffic_load),
    });
    return table;
}

const Table<CrewCount>& CrewCount::json_table() {
    static const auto table = lenient<CrewCount>("CrewCount", {
        optional("cockpit", &CrewCount::cockpit),
        optional("cabin", &CrewCount::cabin),
        optional("cabin_male", &CrewCount::cabin_male),
        optional("cabin_female", &CrewCount::cabin_female),
    });
    return table;
}

const Table<WeightAndBalance>& WeightAndBalance::json_table() {
    using W = WeightAndBalance;
    static const auto table = lenient<W>("WeightAndBalance", {
        optional("flight_id", &W::flight_id),
        required("source", &W::source),
        optional("mass_unit", &W::mass_unit),
        optional("registration", &W::registration),
        optional("scheduled_departure", &W::scheduled_departure),
        optional("edition", &W::edition),
        optional("checked_by", &W::checked_by),
        required("dry_operating", &W::dry_operating),
        required("zero_fuel", &W::zero_fuel),
        required("takeoff", &W::takeoff),
        required("fuel", &W::fuel),
        required("payload", &W::payload),
        required("crew", &W::crew),
        optional("cg_unit", &W::cg_unit),
        optional("volume_unit", &W::volume_unit),
        optional("balance_seating", &W::balance_seating),
        optional("additional_info", &W::additional_info),
        optional("loadsheet_text", &W::loadsheet_text),
    });
    return table;
}

}  // namespace kelvra
