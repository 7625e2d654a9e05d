#include "models/flight/flight_data.hpp"

namespace kelvra {

using namespace jio;

const Table<ValueSource>& ValueSource::json_table() {
    static const auto table = strict<ValueSource>("ValueSource", {
        required("source", &ValueSource::source),
    });
    return table;
}

const Table<DelayCode>& DelayCode::json_table() {
    static const auto table = strict<DelayCode>("DelayCode", {
        optional("code", &DelayCode::code),
        optional("duration_min", &DelayCode::duration_min),
    });
    return table;
}

void PirepCount::json_read(Reader& r, PirepCount& out) {
    out.count = 0;
    r.begin_array("a sequence");
    while (r.has_element()) {
        r.skip_value();
        ++out.count;
    }
}

void PirepCount::json_write(Writer& w, const PirepCount& v) { w.integer(v.count); }

const Table<PostFlightData>& PostFlightData::json_table() {
    using P = PostFlightData;
    static const auto table = strict<P>("PostFlightData", {
        optional("aobt", &P::aobt),
        optional("atot", &P::atot),
        optional("aldt", &P::aldt),
        optional("aibt", &P::aibt),
        optional("fuel_burn_kg", &P::fuel_burn_kg),
        optional("fuel_remaining_kg", &P::fuel_remaining_kg),
        optional("actual_taxi_fuel_kg", &P::actual_taxi_fuel_kg),
        defaulted("delay_codes", &P::delay_codes),
        optional("total_delay_min", &P::total_delay_min),
        defaulted("pireps", &P::pireps),
        defaulted("value_sources", &P::value_sources),
    });
    return table;
}

const Table<PreFlightData>& PreFlightData::json_table() {
    using P = PreFlightData;
    static const auto table = strict<P>("PreFlightData", {
        optional("uplift_kg", &P::uplift_kg),
        optional("planned_landing_fuel_kg", &P::planned_landing_fuel_kg),
        optional("actual_zfw_kg", &P::actual_zfw_kg),
        optional("actual_tow_kg", &P::actual_tow_kg),
        optional("actual_pax", &P::actual_pax),
        optional("actual_cargo_kg", &P::actual_cargo_kg),
        defaulted("value_sources", &P::value_sources),
    });
    return table;
}

}  // namespace kelvra
