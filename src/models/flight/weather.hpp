#pragma once
// The weather the hub holds for a flight (METAR and TAF per airport) and SIGMETs of FIRs.
// Report times are texts as the hub gives them, never parsed.
#include <optional>
#include <string>
#include <vector>

#include "json-io/record.hpp"
#include "models/flight/document_source.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct Metar {
    std::string text;
    std::optional<std::string> observed_at;
    static const jio::Table& json_table();
};

struct Taf {
    std::optional<std::string> kind;
    std::string text;
    std::optional<std::string> issued_at, valid_from, valid_to;
    static const jio::Table& json_table();
};

struct AirportWeather {
    std::string role;  // "departure", "destination", "alternate_1", ...
    std::string icao;
    std::optional<Taf> taf;
    std::optional<Metar> metar;
    static const jio::Table& json_table();
};

struct FlightWeatherReport {
    std::optional<Uuid> flight_id;
    DocumentSource source;
    std::vector<AirportWeather> airports;
    std::vector<std::string> firs;               // along the route
    std::vector<std::string> adequate_airports;  // en-route
    static const jio::Table& json_table();
};

// A SIGMET (or AIRMET: nothing tells them apart) of one FIR.
struct Sigmet {
    std::string fir;
    std::string message;
    static const jio::Table& json_table();
};

struct SigmetList {
    std::vector<Sigmet> sigmets;
    static const jio::Table& json_table();
};


}  // namespace kelvra
