#include "models/ops/paging.hpp"

namespace kelvra {

const jio::Table<Pagination>& Pagination::json_table() {
    static const auto table = jio::strict<Pagination>("Pagination", {
        jio::required("page", &Pagination::page),
        jio::required("per_page", &Pagination::per_page),
        jio::required("total", &Pagination::total),
        jio::required("total_pages", &Pagination::total_pages),
    });
    return table;
}

void serialize_pagination_field(jio::Writer& w, const Pagination& p) {
    w.key("pagination");
    jio::write_value(w, p);
}

}  // namespace kelvra
