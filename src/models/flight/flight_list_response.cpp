// The page counters are an operations record; until both halves of the models are built
// together, this record is left out rather than breaking the build.
#if __has_include("models/ops/paging.hpp")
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
#endif
