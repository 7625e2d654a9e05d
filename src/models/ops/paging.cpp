/*
 * Describes the hub's page counters to the JSON layer and writes them as a named member.
 */
#include "models/ops/paging.hpp"

namespace kelvra {

const jio::Table& Pagination::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&Pagination::page>("page"),
        jio::required<&Pagination::per_page>("per_page"),
        jio::required<&Pagination::total>("total"),
        jio::required<&Pagination::total_pages>("total_pages"),
    };
    static constexpr auto table = jio::strict("Pagination", members);
    return table;
}

void serialize_pagination_field(jio::Writer& w, const Pagination& p) {
    // The key must come directly before its value, inside the caller's open object.
    w.key("pagination");
    jio::write_value(w, p);
}

}  // namespace kelvra
