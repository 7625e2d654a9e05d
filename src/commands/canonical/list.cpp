/*
 * Turns the list options into one hub query, fetches a single page of flights and prints it as
 * JSON or as a table with a page line. Each flight becomes a row of ready texts, with blanks for
 * missing values, so the table code deals with strings only. The JSON path serialises the whole
 * response and does not touch the rows.
 */
#include "commands/canonical/list.hpp"

#include <array>
#include <vector>

#include "client/endpoints/flight_endpoints.hpp"
#include "commands/canonical/canonical.hpp"
#include "commands/output/json_output.hpp"
#include "commands/output/page_line.hpp"
#include "commands/output/tables.hpp"
#include "json-io/record.hpp"

namespace kelvra {
namespace {

// One table line, filled by position in canonical_flight_row. All members are strings, so a
// changed order would still compile but put values under the wrong headings.
struct CanonicalFlightTableRow {
    std::string id, dep, dest, std_time, sta, flight_number, phase, rel;
    static constexpr std::array<Column<CanonicalFlightTableRow>, 8> columns() {
        using R = CanonicalFlightTableRow;
        return {{{"ID", &R::id}, {"DEP", &R::dep}, {"DEST", &R::dest}, {"STD", &R::std_time}, {"STA", &R::sta},
                 {"Flight No", &R::flight_number}, {"Phase", &R::phase}, {"Rel", &R::rel}}};
    }
};

CanonicalFlightTableRow canonical_flight_row(const CanonicalFlightListItem& f) {
    const auto text = [](const std::optional<std::string>& value) { return value.value_or(std::string()); };
    // Only the first group of the UUID is shown, so an id starting 3f2b8c1e-77a0 reads
    // "3f2b8c1e…". A flight that is not released gets a blank Rel cell rather than a "no".
    return {f.id.to_string().substr(0, 8) + "…", text(f.dep), text(f.dest), canonical_time_cell(f.std),
            canonical_time_cell(f.sta), text(f.flight_number), f.phase, f.released ? "✓" : ""};
}

}  // namespace

std::string canonical_list_json(const FlightListResponse& page) { return jio::write_record(page); }

std::string canonical_list_text(const FlightListResponse& page) {
    // This returns before the page line is built, so asking for a page that holds no flights gives
    // this message without any totals.
    if (page.flights.empty()) return "No flights found.\n";
    std::vector<CanonicalFlightTableRow> rows;
    rows.reserve(page.flights.size());
    for (const auto& flight : page.flights) rows.push_back(canonical_flight_row(flight));
    const auto& p = page.pagination;
    // The totals come from the hub's pagination data, not from the rows: a table of 50 rows can
    // stand above a total of 120.
    return render_rows(rows) + "\n" + page_line(p.page, p.total_pages, p.total, "total flights");
}

cli::CommandSpec canonical_list_command() {
    using O = CanonicalListOptions;
    using K = cli::ValueKind;
    using cli::option;
    // The defaults for page and per_page repeat those in CanonicalListOptions and must change with
    // them. The phase words are help text; the option itself takes any text.
    return leaf_command<O>(
        {.name = "list",
         .about = "List canonical flights (source-agnostic, populated by sync)",
         .args = {option("from", "from", "FROM", K::Text,
                         "Start of the STD window (ISO 8601 UTC). Example: 2026-06-11T00:00:00Z")
                      .to(&O::from),
                  option("to", "to", "TO", K::Text,
                         "End of the STD window (ISO 8601 UTC). Example: 2026-06-14T23:59:59Z")
                      .to(&O::to),
                  option("dep", "dep", "DEP", K::Text, "Filter by ICAO departure airport").to(&O::dep),
                  option("dest", "dest", "DEST", K::Text, "Filter by ICAO destination airport").to(&O::dest),
                  option("phase", "phase", "PHASE", K::Text,
                         "Filter by phase: scheduled | pre_flight | airborne | landed | completed | cancelled")
                      .to(&O::phase),
                  option("page", "page", "PAGE", K::U32, "Page number (default: 1)").with_default("1").to(&O::page),
                  option("per_page", "per-page", "PER_PAGE", K::U32, "Results per page (default: 50, max: 200)")
                      .with_default("50")
                      .to(&O::per_page)}},
        Need::tenant_key, &run_canonical_list);
}

void run_canonical_list(const CanonicalListOptions& options, Io& io, const Session& session) {
    FlightListQuery query;
    // A filter that was not given is copied as an empty optional, while page and per_page have a
    // value in every query.
    query.from = options.from;
    query.to = options.to;
    query.dep = options.dep;
    query.dest = options.dest;
    query.phase = options.phase;
    query.page = options.page;
    query.per_page = options.per_page;
    const FlightListResponse page = list_flights(session.hub(), query);
    if (session.json)
        print_json_document(io, canonical_list_json(page));
    else
        io.out(canonical_list_text(page));
}

}  // namespace kelvra
