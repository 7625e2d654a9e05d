#pragma once
// Page counters that the hub's paged list answers carry beside their rows.
#include <cstdint>

#include "json-io/record.hpp"

namespace kelvra {

// Stored as sent: nothing relates the four numbers to each other or to the rows.
struct Pagination {
    std::int64_t page = 0;
    std::int64_t per_page = 0;
    std::int64_t total = 0;
    std::int64_t total_pages = 0;
    static const jio::Table& json_table();
};

// Writes the member "pagination" into an object the caller has open.
void serialize_pagination_field(jio::Writer& w, const Pagination& p);

}  // namespace kelvra
