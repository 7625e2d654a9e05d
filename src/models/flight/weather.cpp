#include "models/flight/weather.hpp"

#include <nlohmann/json.hpp>

namespace kelvra {

using namespace jio;

const Table<Metar>& Metar::json_table() {
    static const auto table = strict<Metar>("Metar", {
        required("text", &Metar::text),
        optional("observed_at", &Metar::observed_at),
    });
    return table;
}

const Table<Taf>& Taf::json_table() {
    static const auto table = strict<Taf>("Taf", {
        optional("kind", &Taf::kind),
        required("text", &Taf::text),
        optional("issued_at", &Taf::issued_at),
        optional("valid_from", &Taf::valid_from),
        optional("valid_to", &Taf::valid_to),
    });
    return table;
}

const Table<AirportWeather>& AirportWeather::json_table() {
    static const auto table = strict<AirportWeather>("AirportWeather", {
        required("role", &AirportWeather::role),
        required("icao", &AirportWeather::icao),
        optional("taf", &AirportWeather::taf),
        optional("metar", &AirportWeather::metar),
    });
    return table;
}

const Table<FlightWeatherReport>& FlightWeatherReport::json_table() {
    using R = FlightWeatherReport;
    static const auto table = lenient<R>("FlightWeatherReport", {
        optional("flight_id", &R::flight_id),
        required("source", &R::source),
        required("airports", &R::airports),
        required("firs", &R::firs),
        required("adequate_airports", &R::adequate_airports),
    });
    return table;
}

const Table<Sigmet>& Sigmet::json_table() {
    static const auto table = strict<Sigmet>("Sigmet", {
        required("fir", &Sigmet::fir),
        required("message", &Sigmet::message),
    });
    return table;
}

const Table<SigmetList>& SigmetList::json_table() {
    static const auto table = strict<SigmetList>("SigmetList", {
        required("sigmets", &SigmetList::sigmets),
    });
    return table;
}

nlohmann::json sigmets_to_json_value(const std::vector<Sigmet>& sigmets) {
    auto out = nlohmann::json::array();
    for (const auto& s : sigmets) out.push_back({{"fir", s.fir}, {"message", s.message}});
    return out;
}

}  // namespace kelvra
