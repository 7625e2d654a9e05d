/*
 * Describes one page of flights as a JSON object whose two members, the rows and the page
 * counters, are both required.
 */
#include "models/flight/flight_list_response.hpp"

namespace kelvra {

using namespace jio;

const Table& FlightListResponse::json_table() {
    static constexpr Member members[] = {
        required<&FlightListResponse::flights>("flights"),
        required<&FlightListResponse::pagination>("pagination"),
    };
    static constexpr auto table = strict("FlightListResponse", members);
    return table;
}

}  // namespace kelvra
