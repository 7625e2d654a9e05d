/*
 * Describes the test records to the JSON reader and writer. A json_table() lists the struct's
 * members with their JSON names and presence rules, then wraps the list as strict or lenient. The
 * tables are static because callers get a reference that must outlive the call. The order of
 * entries matters: it is the order in which members are written and, for records with an array
 * form, the position of their elements.
 */
#include "json-io/test_records.hpp"

namespace kelvra::test {

const jio::Table& Fuel::json_table() {
    static constexpr jio::Member members[] = {
        jio::optional<&Fuel::trip_kg>("trip_kg"),
        jio::optional<&Fuel::ramp_kg>("ramp_kg"),
        jio::optional<&Fuel::taxi_kg>("taxi_kg"),
        jio::optional<&Fuel::landing_kg>("landing_kg"),
    };
    static constexpr auto table = jio::strict("Fuel", members);
    return table;
}

const jio::Table& Source::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&Source::source>("source"),
    };
    static constexpr auto table = jio::strict("Source", members);
    return table;
}

// Four members are declared required, but the lenient table lets them be missing too; they then
// keep the struct's initial values, so `{}` reads as a Leg with no code and 0 minutes.
const jio::Table& Leg::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&Leg::code>("code"),
        jio::required<&Leg::minutes>("minutes"),
        jio::required<&Leg::released>("released"),
        jio::required<&Leg::tags>("tags"),
        jio::optional<&Leg::note>("note"),
    };
    static constexpr auto table = jio::lenient("Leg", members);
    return table;
}

// Defaulted members keep the struct's initializer when missing, such as "kg" for unit. The usize
// mark on total shows in error messages, which say "expected usize". remark stands last, so an
// array may end before it.
const jio::Table& Flight::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&Flight::id>("id"),
        jio::required<&Flight::seats>("seats"),
        jio::required<&Flight::legs_count>("legs_count"),
        jio::required<&Flight::total>("total", jio::usize),
        jio::optional<&Flight::delay>("delay"),
        jio::required<&Flight::fuel>("fuel"),
        jio::optional<&Flight::spare>("spare"),
        jio::defaulted<&Flight::legs>("legs"),
        jio::defaulted<&Flight::sources>("sources"),
        jio::defaulted<&Flight::unit>("unit"),
        jio::optional_tail<&Flight::remark>("remark"),
    };
    static constexpr auto table = jio::strict("Flight", members);
    return table;
}

// The flattened entry has no name of its own: Fuel's four names are read and written beside `day`.
const jio::Table& FuelDay::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&FuelDay::day>("day"),
        jio::flatten<&FuelDay::fuel>(),
    };
    static constexpr auto table = jio::strict("FuelDay", members);
    return table;
}

// The marks on label and reason hold in both write modes; scope has none, so the mode decides
// whether its absence is written as null.
const jio::Table& KeyRequest::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&KeyRequest::name>("name"),
        jio::optional<&KeyRequest::label>("label", jio::null_when_absent),
        jio::optional<&KeyRequest::scope>("scope"),
        jio::optional<&KeyRequest::reason>("reason", jio::omit_when_absent),
    };
    static constexpr auto table = jio::strict("KeyRequest", members);
    return table;
}

const jio::Table& Stamp::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&Stamp::id>("id"),
        jio::required<&Stamp::at>("at"),
        jio::optional<&Stamp::day>("day"),
        jio::defaulted<&Stamp::extra>("extra"),
        jio::defaulted<&Stamp::count>("count", jio::usize),
    };
    static constexpr auto table = jio::strict("Stamp", members);
    return table;
}

// The default 9 differs from the struct's 0 on purpose of the check: a missing `b` that reads as 9
// must have got it from this table.
const jio::Table& Gap::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&Gap::a>("a"),
        jio::defaulted<&Gap::b, 9>("b"),
        jio::required<&Gap::c>("c"),
    };
    static constexpr auto table = jio::strict("Gap", members);
    return table;
}

}  // namespace kelvra::test
