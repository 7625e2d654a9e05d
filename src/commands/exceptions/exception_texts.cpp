/*
 * Formats the hub's exception rows as text: a table with a page line for the list, one sentence
 * for an acknowledgement. The hub's strings pass through the terminal_safe functions before they
 * are placed in either.
 */
#include "commands/exceptions/exception_texts.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "core/terminal_safe.hpp"

namespace kelvra {

ExceptionTableRow exception_table_row(const FlightExceptionRow& row) {
    return {terminal_safe(row.exception_type), terminal_safe(row.severity), terminal_safe(route_text(row)),
            row.detected_at.to_rfc3339_offset(), row.acknowledged_at ? "yes" : "no"};
}

std::string exceptions_list_text(const ExceptionListResponse& answer, bool all) {
    if (answer.exceptions.empty()) return fmt::format("No exceptions{}.\n", all ? "" : " (unacknowledged)");
    std::vector<ExceptionTableRow> rows;
    rows.reserve(answer.exceptions.size());
    for (const auto& row : answer.exceptions) rows.push_back(exception_table_row(row));
    const auto& p = answer.pagination;
    // A page count of 0 is shown as 1: page 1 with total_pages 0 and total 3 ends in "Page 1 of 1
    // (3 total)". The explicit type argument is needed because the literal 1 may differ from the
    // field's type.
    return fmt::format("{}\nPage {} of {} ({} total)\n", render_rows(rows), p.page,
                       std::max<decltype(p.total_pages)>(p.total_pages, 1), p.total);
}

std::string exception_ack_text(const FlightExceptionRow& row) {
    return fmt::format("Acknowledged {} exception for {} ({})\n", terminal_safe_line(row.exception_type),
                       terminal_safe_line(route_text(row)),
                       terminal_safe_line(row.acknowledged_by.value_or("unspecified")));
}

}  // namespace kelvra
