#pragma once
// The answer of the flight list request: one page of rows with the hub's page counters.
#include <vector>

#include "json-io/record.hpp"
#include "models/flight/flight_list.hpp"
#include "models/ops/paging.hpp"

namespace kelvra {

struct FlightListResponse {
    std::vector<CanonicalFlightListItem> flights;
    Pagination pagination;
    static const jio::Table& json_table();
};

}  // namespace kelvra
