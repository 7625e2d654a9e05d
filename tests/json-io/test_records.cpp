#include "json-io/test_records.hpp"

namespace kelvra::test {

const jio::Table<Fuel>& Fuel::json_table() {
    static const auto table = jio::strict<Fuel>("Fuel", {
        jio::optional("trip_kg", &Fuel::trip_kg),
        jio::optional("ramp_kg", &Fuel::ramp_kg),
        jio::optional("taxi_kg", &Fuel::taxi_kg),
        jio::optional("landing_kg", &Fuel::landing_kg),
    });
    return table;
}

const jio::Table<Source>& Source::json_table() {
    static const auto table = jio::strict<Source>("Source", {
        jio::required("source", &Source::source),
    });
    return table;
}

const jio::Table<Leg>& Leg::json_table() {
    static const auto table = jio::lenient<Leg>("Leg", {
        jio::required("code", &Leg::code),
        jio::required("minutes", &Leg::minutes),
        jio::required("released", &Leg::released),
        jio::required("tags", &Leg::tags),
        jio::optional("note", &Leg::note),
    });
    return table;
}

const jio::Table<Flight>& Flight::json_table() {
    static const auto table = jio::strict<Flight>("Flight", {
        jio::required("id", &Flight::id),
        jio::required("seats", &Flight::seats),
        jio::required("legs_count", &Flight::legs_count),
        jio::required("total", &Flight::total, jio::usize),
        jio::optional("delay", &Flight::delay),
        jio::required("fuel", &Flight::fuel),
        jio::optional("spare", &Flight::spare),
        jio::defaulted("legs", &Flight::legs),
        jio::defaulted("sources", &Flight::sources),
        jio::defaulted("unit", &Flight::unit, "kg"),
        jio::optional_tail("remark", &Flight::remark),
    });
    return table;
}

const jio::Table<FuelDay>& FuelDay::json_table() {
    static const auto table = jio::strict<FuelDay>("FuelDay", {
        jio::required("day", &FuelDay::day),
        jio::flatten(&FuelDay::fuel),
    });
    return table;
}

const jio::Table<KeyRequest>& KeyRequest::json_table() {
    static const auto table = jio::strict<KeyRequest>("KeyRequest", {
        jio::required("name", &KeyRequest::name),
        jio::optional("label", &KeyRequest::label, jio::null_when_absent),
        jio::optional("scope", &KeyRequest::scope),
        jio::optional("reason", &KeyRequest::reason, jio::omit_when_absent),
    });
    return table;
}

const jio::Table<Stamp>& Stamp::json_table() {
    static const auto table = jio::strict<Stamp>("Stamp", {
        jio::required("id", &Stamp::id),
        jio::required("at", &Stamp::at),
        jio::optional("day", &Stamp::day),
        jio::defaulted("extra", &Stamp::extra),
        jio::defaulted("count", &Stamp::count, jio::usize),
    });
    return table;
}

const jio::Table<Gap>& Gap::json_table() {
    static const auto table = jio::strict<Gap>("Gap", {
        jio::required("a", &Gap::a),
        jio::defaulted("b", &Gap::b, 9),
        jio::required("c", &Gap::c),
    });
    return table;
}

}  // namespace kelvra::test
