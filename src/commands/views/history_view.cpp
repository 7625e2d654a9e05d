/*
 * Checks the paging arguments of the history command and formats its answer as a table or JSON.
 * The check stands apart from the formatting, which trusts the page it is given; a caller has to
 * run it before asking the hub for a refusal to come first.
 */
#include "commands/views/flight_query_views.hpp"

#include <array>
#include <string>
#include <vector>

#include "client/endpoints/flight_history_endpoints.hpp"
#include "commands/output/tables.hpp"
#include "core/failure.hpp"
#include "json-io/record.hpp"
#include "text-fmt/number_text.hpp"

namespace kelvra {
namespace {

// Used by both the check and its message, so the two cannot drift apart.
constexpr std::uint32_t kHistoryPageSizeLimit = 200;

// All members are strings filled by position in history_row, so their order and the one there must
// change together.
struct HistoryTableRow {
    std::string halvo_id, dep, dest, std_time, released, status, last_edit;
    static constexpr std::array<Column<HistoryTableRow>, 7> columns() {
        using R = HistoryTableRow;
        return {{{"HALVO ID", &R::halvo_id}, {"DEP", &R::dep}, {"DEST", &R::dest}, {"STD", &R::std_time},
                 {"Released", &R::released}, {"Status", &R::status}, {"Last Edit", &R::last_edit}}};
    }
};

HistoryTableRow history_row(const FlightHistoryRow& row) {
    const auto text = [](const std::optional<std::string>& value) { return value.value_or(std::string()); };
    // The released flag has three states: yes, no, and an empty cell when the hub gave no value.
    return {integer_text(row.halvo_id), text(row.dep), text(row.dest), text(row.std),
            row.released ? (*row.released ? "yes" : "no") : "", row.status, text(row.last_edit)};
}

}  // namespace

void check_history_page(std::uint32_t page, std::uint32_t per_page) {
    if (page == 0) throw Failure(FailureKind::Usage, "page must be ≥ 1");
    // Both ends are allowed: 1 and 200 pass, 0 and 201 are refused.
    if (per_page == 0 || per_page > kHistoryPageSizeLimit)
        throw Failure(FailureKind::Usage,
                      "per-page must be between 1 and " + std::to_string(kHistoryPageSizeLimit));
}

std::string history_json(const HistoryResponse& answer) { return jio::write_record(answer.flights); }

std::string history_text(const HistoryResponse& answer) {
    if (answer.flights.empty()) return "No flights found.\n";
    std::vector<HistoryTableRow> rows;
    rows.reserve(answer.flights.size());
    for (const auto& row : answer.flights) rows.push_back(history_row(row));
    std::string text = render_rows(rows) + "\n";
    const auto& p = answer.pagination;
    // The page line appears from two pages up, and only under a table, because an empty answer has
    // returned already.
    if (p.total_pages >= 2)
        text += "  Page " + integer_text(p.page) + "/" + integer_text(p.total_pages) + " — " + integer_text(p.total) +
                " flights total\n";
    return text;
}

}  // namespace kelvra
