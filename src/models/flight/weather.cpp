/*
 * Binds the weather types to their JSON member names: airport reports, SIGMETs and the report of a
 * whole flight. Each table is a static compile-time constant returned by reference. The flight
 * report is the one built with lenient; the others use strict.
 */
#include "models/flight/weather.hpp"

namespace kelvra {

using namespace jio;

const Table& Metar::json_table() {
    // The report text is required while its time is optional, so code that sorts by time must
    // handle a METAR without one.
    static constexpr Member members[] = {
        required<&Metar::text>("text"),
        optional<&Metar::observed_at>("observed_at"),
    };
    static constexpr auto table = strict("Metar", members);
    return table;
}

const Table& Taf::json_table() {
    // The two ends of the validity period are optional separately, so one can be present without
    // the other.
    static constexpr Member members[] = {
        optional<&Taf::kind>("kind"),
        required<&Taf::text>("text"),
        optional<&Taf::issued_at>("issued_at"),
        optional<&Taf::valid_from>("valid_from"),
        optional<&Taf::valid_to>("valid_to"),
    };
    static constexpr auto table = strict("Taf", members);
    return table;
}

const Table& AirportWeather::json_table() {
    // Either report may be absent by itself; role and code are required, so an airport without
    // weather can still be listed.
    static constexpr Member members[] = {
        required<&AirportWeather::role>("role"),
        required<&AirportWeather::icao>("icao"),
        optional<&AirportWeather::taf>("taf"),
        optional<&AirportWeather::metar>("metar"),
    };
    static constexpr auto table = strict("AirportWeather", members);
    return table;
}

const Table& FlightWeatherReport::json_table() {
    using R = FlightWeatherReport;
    // `flight_id` is the only optional entry; the three lists and the source are required.
    static constexpr Member members[] = {
        optional<&R::flight_id>("flight_id"),
        required<&R::source>("source"),
        required<&R::airports>("airports"),
        required<&R::firs>("firs"),
        required<&R::adequate_airports>("adequate_airports"),
    };
    static constexpr auto table = lenient("FlightWeatherReport", members);
    return table;
}

const Table& Sigmet::json_table() {
    static constexpr Member members[] = {
        required<&Sigmet::fir>("fir"),
        required<&Sigmet::message>("message"),
    };
    static constexpr auto table = strict("Sigmet", members);
    return table;
}

const Table& SigmetList::json_table() {
    // The list is a named member of an object, not a bare array at the top level.
    static constexpr Member members[] = {
        required<&SigmetList::sigmets>("sigmets"),
    };
    static constexpr auto table = strict("SigmetList", members);
    return table;
}

}  // namespace kelvra
