#pragma once
// What `exceptions list` and `exceptions ack` print without --json.
#include <array>
#include <string>

#include "commands/output/tables.hpp"
#include "models/ops/exceptions.hpp"

namespace kelvra {

struct ExceptionTableRow {
    std::string type, severity, flight, detected, acked;
    static constexpr std::array<Column<ExceptionTableRow>, 5> columns() {
        return {{{"Type", &ExceptionTableRow::type},
                 {"Severity", &ExceptionTableRow::severity},
                 {"Flight", &ExceptionTableRow::flight},
                 {"Detected", &ExceptionTableRow::detected},
                 {"Acked", &ExceptionTableRow::acked}}};
    }
};

ExceptionTableRow exception_table_row(const FlightExceptionRow& row);

// The table and "Page {} of {} ({} total)", or "No exceptions{}." with " (unacknowledged)"
// unless every exception was asked for.
std::string exceptions_list_text(const ExceptionListResponse& answer, bool all);

// "Acknowledged {type} exception for {flight} ({who})", "unspecified" when the hub
// recorded no name.
std::string exception_ack_text(const FlightExceptionRow& row);

}  // namespace kelvra
