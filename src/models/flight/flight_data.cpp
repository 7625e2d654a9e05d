/*
 * Maps the values recorded before and after a flight to JSON through constant member tables, with
 * a hand-written reader and writer for the pilot reports. The pre-flight and post-flight tables
 * both carry a map whose entries use the ValueSource table. `pireps` goes through PirepCount,
 * which turns an array into its length.
 */
#include "models/flight/flight_data.hpp"

namespace kelvra {

using namespace jio;

const Table& ValueSource::json_table() {
    static constexpr Member members[] = {
        required<&ValueSource::source>("source"),
    };
    static constexpr auto table = strict("ValueSource", members);
    return table;
}

const Table& DelayCode::json_table() {
    static constexpr Member members[] = {
        optional<&DelayCode::code>("code"),
        optional<&DelayCode::duration_min>("duration_min"),
    };
    static constexpr auto table = strict("DelayCode", members);
    return table;
}

void PirepCount::json_read(Reader& r, PirepCount& out) {
    // Starting from zero keeps a reused object from adding to its old number. `[{}, "x", 7]` gives
    // 3 and `[]` gives 0.
    out.count = 0;
    r.begin_array("a sequence");
    while (r.has_element()) {
        // Moves the reader past the element, which the loop needs to get on to the next one.
        r.skip_value();
        ++out.count;
    }
}

void PirepCount::json_write(Writer& w, const PirepCount& v) { w.integer(v.count); }

const Table& PostFlightData::json_table() {
    using P = PostFlightData;
    // The three defaulted members are the ones that are not std::optional: with nothing recorded
    // they are an empty list, a count of 0 and an empty map.
    static constexpr Member members[] = {
        optional<&P::aobt>("aobt"),
        optional<&P::atot>("atot"),
        optional<&P::aldt>("aldt"),
        optional<&P::aibt>("aibt"),
        optional<&P::fuel_burn_kg>("fuel_burn_kg"),
        optional<&P::fuel_remaining_kg>("fuel_remaining_kg"),
        optional<&P::actual_taxi_fuel_kg>("actual_taxi_fuel_kg"),
        defaulted<&P::delay_codes>("delay_codes"),
        optional<&P::total_delay_min>("total_delay_min"),
        defaulted<&P::pireps>("pireps"),
        defaulted<&P::value_sources>("value_sources"),
    };
    static constexpr auto table = strict("PostFlightData", members);
    return table;
}

const Table& PreFlightData::json_table() {
    using P = PreFlightData;
    static constexpr Member members[] = {
        optional<&P::uplift_kg>("uplift_kg"),
        optional<&P::planned_landing_fuel_kg>("planned_landing_fuel_kg"),
        optional<&P::actual_zfw_kg>("actual_zfw_kg"),
        optional<&P::actual_tow_kg>("actual_tow_kg"),
        optional<&P::actual_pax>("actual_pax"),
        optional<&P::actual_cargo_kg>("actual_cargo_kg"),
        defaulted<&P::value_sources>("value_sources"),
    };
    static constexpr auto table = strict("PreFlightData", members);
    return table;
}

}  // namespace kelvra
