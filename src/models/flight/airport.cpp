/*
 * Binds the JSON names of an airport answer to its struct members in one constant table; `icao`, a
 * plain string, is required, while the other seven are std::optional and may stay empty.
 */
#include "models/flight/airport.hpp"

namespace kelvra {

using namespace jio;

const Table& AirportResponse::json_table() {
    using A = AirportResponse;
    static constexpr Member members[] = {
        required<&A::icao>("icao"),
        optional<&A::iata>("iata"),
        optional<&A::name>("name"),
        optional<&A::country>("country"),
        optional<&A::lat>("lat"),
        optional<&A::lon>("lon"),
        optional<&A::elevation_ft>("elevation_ft"),
        optional<&A::timezone>("timezone"),
    };
    static constexpr auto table = strict("AirportResponse", members);
    return table;
}

}  // namespace kelvra
