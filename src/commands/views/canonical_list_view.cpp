/*
 * Builds the text and JSON of the canonical flight list, a flight's phase line and the table of
 * its briefing NOTAMs. For the tables each hub record first becomes a row of plain strings, and
 * render_rows lays the rows out by the columns the row type declares. Empty lists return a
 * sentence before any table is built.
 */
#include "commands/views/flight_query_views.hpp"

#include <array>
#include <string>
#include <vector>

#include "client/endpoints/canonical_endpoints.hpp"
#include "client/endpoints/flight_endpoints.hpp"
#include "commands/output/hub_text.hpp"
#include "commands/output/tables.hpp"
#include "json-io/record.hpp"
#include "text-fmt/number_text.hpp"
#include "text-fmt/text_fmt.hpp"

namespace kelvra {
namespace {

constexpr const char* kCanonicalMinute = "%Y-%m-%d %H:%M";

// A missing time leaves the cell blank instead of showing a mark.
std::string canonical_time_cell(const std::optional<UtcTime>& time) {
    return time ? time->format(kCanonicalMinute) : std::string();
}

// Rows are filled by position and every member is a string, so a changed member order would
// compile and put values under the wrong heading. Change it together with canonical_flight_row,
// and keep the array size equal to the number of columns.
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
    // The table shows the first eight characters of the id and an ellipsis, so this cell is not a
    // complete id.
    return {f.id.to_string().substr(0, 8) + "…", text(f.dep), text(f.dest), canonical_time_cell(f.std),
            canonical_time_cell(f.sta), text(f.flight_number), f.phase, f.released ? "✓" : ""};
}

struct CanonicalNotamTableRow {
    std::string ref, icao, fir, valid_from, valid_to, text;
    static constexpr std::array<Column<CanonicalNotamTableRow>, 6> columns() {
        using R = CanonicalNotamTableRow;
        return {{{"Ref", &R::ref}, {"ICAO", &R::icao}, {"FIR", &R::fir}, {"Valid From", &R::valid_from},
                 {"Valid To", &R::valid_to}, {"Text", &R::text}}};
    }
};

constexpr std::size_t kNotamTextLimit = 60;

// Whitespace is collapsed so that a message of several lines stays in one table row. It happens
// before the cut, so the 60 characters are not spent on runs of blanks or line breaks.
CanonicalNotamTableRow canonical_notam_row(const NotamBriefingRow& n) {
    const auto collapsed = [](const std::optional<std::string>& value) {
        return value ? collapse_ws(*value) : std::string();
    };
    return {collapse_ws(n.notam_ref), collapsed(n.icao_ref), collapsed(n.fir_ref),
            canonical_time_cell(n.valid_from), canonical_time_cell(n.valid_to),
            truncate_chars(collapse_ws(n.raw_text), kNotamTextLimit)};
}

}  // namespace

// The whole response is written, pagination included.
std::string canonical_list_json(const FlightListResponse& page) { return jio::write_record(page); }

std::string canonical_list_text(const FlightListResponse& page) {
    if (page.flights.empty()) return "No flights found.\n";
    std::vector<CanonicalFlightTableRow> rows;
    rows.reserve(page.flights.size());
    for (const auto& flight : page.flights) rows.push_back(canonical_flight_row(flight));
    std::string text = render_rows(rows) + "\n";
    const auto& p = page.pagination;
    // A single page needs no page line. With page 2 of 3 and 45 flights it reads "Page 2/3 — 45
    // total flights". An empty page has already returned above, whatever its total.
    if (p.total_pages >= 2)
        text += "  Page " + integer_text(p.page) + "/" + integer_text(p.total_pages) + " — " + integer_text(p.total) +
                " total flights\n";
    return text;
}

std::string canonical_phase_text(const FlightPhaseResponse& phase) {
    return phase.id.to_string() + "  phase: " + as_received(phase.phase) +
           "  updated: " + phase.phase_updated_at.format("%Y-%m-%dT%H:%M:%SZ") + "\n";
}

std::string canonical_notams_text(std::string_view id, const std::vector<NotamBriefingRow>& notams) {
    // Prepared once, since both the empty message and the title use it.
    const std::string typed = as_received(id);
    if (notams.empty()) return "No NOTAMs in briefing for flight " + typed + ".\n";
    std::vector<CanonicalNotamTableRow> rows;
    rows.reserve(notams.size());
    for (const auto& notam : notams) rows.push_back(canonical_notam_row(notam));
    return "Briefing NOTAMs for " + typed + "  (" + std::to_string(notams.size()) + " items)\n" + render_rows(rows) +
           "\n";
}

}  // namespace kelvra
