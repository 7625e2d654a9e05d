#include "models/flight/airport.hpp"

namespace kelvra {

using namespace jio;

const Table<AirportResponse>& AirportResponse::json_table() {
    using A = AirportResponse;
    static const auto table = strict<A>("AirportResponse", {
        required("icao", &A::icao),
        optional("iata", &A::iata),
        optional("name", &A::name),
        optional("country", &A::country),
        optional("lat", &A::lat),
        optional("lon", &A::lon),
        optional("elevation_ft", &A::elevation_ft),
        optional("timezone", &A::timezone),
    });
    return table;
}

}  // namespace kelvra
