/*
 * Checks the paging options, asks the hub for one page of its flight history and prints it as a
 * table with a paging line or as JSON. run_history drives the steps: the check comes first, so a
 * bad page number fails before the hub is asked, then the query is built from the options and the
 * answer goes to history_json or history_text. One run shows one page; further pages need another
 * run with a different --page.
 */
#include "commands/flight/history.hpp"

#include <array>
#include <string>
#include <vector>

#include "client/endpoints/flight_history_endpoints.hpp"
#include "commands/output/json_output.hpp"
#include "commands/output/page_line.hpp"
#include "commands/output/tables.hpp"
#include "core/failure.hpp"
#include "json-io/record.hpp"
#include "text-fmt/number_text.hpp"
#include "text-fmt/time_text.hpp"

namespace kelvra {
namespace {

// Used by the check and its message. The help text of --per-page spells the same number out and
// has to change with it.
constexpr std::uint32_t kHistoryPageSizeLimit = 200;

struct HistoryTableRow {
    std::string halvo_id, dep, dest, std_time, released, status, last_edit;
    static constexpr std::array<Column<HistoryTableRow>, 7> columns() {
        using R = HistoryTableRow;
        return {{{"HALVO ID", &R::halvo_id}, {"DEP", &R::dep}, {"DEST", &R::dest}, {"STD", &R::std_time},
                 {"Released", &R::released}, {"Status", &R::status}, {"Last Edit", &R::last_edit}}};
    }
};

// released has three states: true gives "yes", false gives "no" and an absent value an empty cell.
// The departure time and the last edit are already texts in the answer and are passed on without
// reformatting.
HistoryTableRow history_row(const FlightHistoryRow& row) {
    const auto text = [](const std::optional<std::string>& value) { return value.value_or(std::string()); };
    return {integer_text(row.halvo_id), text(row.dep), text(row.dest), text(row.std),
            row.released ? (*row.released ? "yes" : "no") : "", row.status, text(row.last_edit)};
}

}  // namespace

// Both values are unsigned, so 0 is the only value below the range; a page size of 200 passes and
// 201 fails. The page number has no upper bound here.
void check_history_page(std::uint32_t page, std::uint32_t per_page) {
    if (page == 0) throw Failure(FailureKind::Usage, "page must be ≥ 1");
    if (per_page == 0 || per_page > kHistoryPageSizeLimit)
        throw Failure(FailureKind::Usage,
                      "per-page must be between 1 and " + std::to_string(kHistoryPageSizeLimit));
}

std::string history_json(const HistoryResponse& answer) { return jio::write_record(answer.flights); }

// An answer without rows returns early, so it has no paging line either, whatever totals its
// pagination carries.
std::string history_text(const HistoryResponse& answer) {
    if (answer.flights.empty()) return "No flights found.\n";
    std::vector<HistoryTableRow> rows;
    rows.reserve(answer.flights.size());
    for (const auto& row : answer.flights) rows.push_back(history_row(row));
    std::string text = render_rows(rows) + "\n";
    const auto& p = answer.pagination;
    return text + page_line(p.page, p.total_pages, p.total, "flights total");
}

// The defaults "1" and "50" stand here as texts and again as numbers in HistoryOptions; keep them
// equal, since code that fills the struct directly gets the struct's values.
cli::CommandSpec history_command() {
    using O = HistoryOptions;
    using K = cli::ValueKind;
    using cli::option;
    return leaf_command<O>(
        {.name = "history",
         .about = "Query the cached flight history with status tracking",
         .args = {option("from", "from", "FROM", K::Text).required().to(&O::from),
                  option("to", "to", "TO", K::Text).required().to(&O::to),
                  option("status", "status", "STATUS", K::Text,
                         "Filter by status: planned | released | modified | recalculated")
                      .to(&O::status),
                  option("dep", "dep", "DEP", K::Text, "Filter by ICAO departure airport").to(&O::dep),
                  option("dest", "dest", "DEST", K::Text, "Filter by ICAO destination airport").to(&O::dest),
                  option("page", "page", "PAGE", K::U32, "Page number (default: 1)").with_default("1").to(&O::page),
                  option("per_page", "per-page", "PER_PAGE", K::U32, "Results per page (default: 50, max: 200)")
                      .with_default("50")
                      .to(&O::per_page)}},
        Need::tenant_key, &run_history);
}

void run_history(const HistoryOptions& options, Io& io, const Session& session) {
    check_history_page(options.page, options.per_page);
    // Filled by position. status, dep and dest share one type, so a swapped pair would compile and
    // filter by the wrong field.
    FlightHistoryQuery query{ensure_zone(options.from), ensure_zone(options.to), options.status, options.dep,
                             options.dest, options.page, options.per_page};
    const HistoryResponse answer = get_flight_history(session.hub(), query);
    if (session.json)
        print_json_document(io, history_json(answer));
    else
        io.out(history_text(answer));
}

}  // namespace kelvra
