#include "models/flight/flight_list_response.hpp"

namespace kelvra {

using namespace jio;

const Table<FlightListResponse>& FlightListResponse::json_table() {
    static const auto table = strict<FlightListResponse>("FlightListResponse", {
        required("flights", &FlightListResponse::flights),
        required("pagination", &FlightListResponse::pagination),
    });
    return table;
}

}  // namespace kelvra
