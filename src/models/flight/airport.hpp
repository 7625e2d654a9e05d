#pragma once
// What the hub knows about one airport.
#include <cstdint>
#include <optional>
#include <string>

#include "json-io/record.hpp"

namespace kelvra {

struct AirportResponse {
    std::string icao;
    std::optional<std::string> iata, name;
    std::optional<std::string> country;  // derived by the hub from the ICAO prefix
    std::optional<double> lat, lon;
    std::optional<std::int32_t> elevation_ft;
    std::optional<std::string> timezone;  // IANA name, derived from the position
    static const jio::Table& json_table();
};

}  // namespace kelvra
