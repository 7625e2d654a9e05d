/*
 * Formats the position under a paged table: page 2 of 3 with 41 flights gives "  Page 2/3 — 41
 * flights".
 */
#include "commands/output/page_line.hpp"

#include "text-fmt/number_text.hpp"

namespace kelvra {

std::string page_line(std::int64_t page, std::int64_t total_pages, std::int64_t total, std::string_view what) {
    // A single page, or none, yields an empty text that can be printed as it is.
    if (total_pages < 2) return {};
    return "  Page " + integer_text(page) + "/" + integer_text(total_pages) + " — " + integer_text(total) + " " +
           std::string(what) + "\n";
}

}  // namespace kelvra
