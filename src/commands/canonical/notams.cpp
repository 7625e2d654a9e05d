/*
 * Fetches the NOTAMs tied to a flight's briefing and prints them as JSON or as a titled table. For
 * the table each NOTAM is cut down to a row: whitespace is collapsed, times become cells and the
 * text is shortened. The JSON path gets the list as fetched, without that shortening.
 */
#include "commands/canonical/notams.hpp"

#include <array>
#include <vector>

#include "client/endpoints/canonical_endpoints.hpp"
#include "commands/canonical/canonical.hpp"
#include "commands/output/hub_text.hpp"
#include "commands/output/json_output.hpp"
#include "commands/output/tables.hpp"
#include "text-fmt/truncation.hpp"
#include "text-fmt/whitespace.hpp"

namespace kelvra {
namespace {

struct CanonicalNotamTableRow {
    std::string ref, icao, fir, valid_from, valid_to, text;
    static constexpr std::array<Column<CanonicalNotamTableRow>, 6> columns() {
        using R = CanonicalNotamTableRow;
        return {{{"Ref", &R::ref}, {"ICAO", &R::icao}, {"FIR", &R::fir}, {"Valid From", &R::valid_from},
                 {"Valid To", &R::valid_to}, {"Text", &R::text}}};
    }
};

// Counted on the text after its whitespace is collapsed, and used for the Text column only.
constexpr std::size_t kNotamTextLimit = 60;

CanonicalNotamTableRow canonical_notam_row(const NotamBriefingRow& n) {
    const auto collapsed = [](const std::optional<std::string>& value) {
        return value ? collapse_ws(*value) : std::string();
    };
    // Collapsing comes before truncating, so that runs of spaces do not use up the 60 characters;
    // the other way round, less of the message would be left. Cells go in by position, in the
    // member order of the row type.
    return {collapse_ws(n.notam_ref), collapsed(n.icao_ref), collapsed(n.fir_ref),
            canonical_time_cell(n.valid_from), canonical_time_cell(n.valid_to),
            truncate_chars(collapse_ws(n.raw_text), kNotamTextLimit)};
}

}  // namespace

std::string canonical_notams_text(std::string_view id, const std::vector<NotamBriefingRow>& notams) {
    // Prepared once, because both the empty message and the title name the flight by it. The
    // request in run_canonical_notams uses the id as typed.
    const std::string typed = as_received(id);
    // An empty briefing is a normal answer here, not a failure.
    if (notams.empty()) return "No NOTAMs in briefing for flight " + typed + ".\n";
    std::vector<CanonicalNotamTableRow> rows;
    rows.reserve(notams.size());
    for (const auto& notam : notams) rows.push_back(canonical_notam_row(notam));
    return "Briefing NOTAMs for " + typed + "  (" + std::to_string(notams.size()) + " items)\n" + render_rows(rows) +
           "\n";
}

cli::CommandSpec canonical_notams_command() {
    using O = CanonicalNotamsOptions;
    using K = cli::ValueKind;
    using cli::positional;
    return leaf_command<O>(
        {.name = "notams",
         .about = "Show NOTAMs linked to the pre-flight briefing for a flight",
         .args = {positional("id", "ID", K::Text, "Canonical flight UUID").non_empty().required().to(&O::id)}},
        Need::tenant_key, &run_canonical_notams);
}

void run_canonical_notams(const CanonicalNotamsOptions& options, Io& io, const Session& session) {
    const std::vector<NotamBriefingRow> notams = list_briefing_notams(session.hub(), options.id);
    if (session.json)
        print_json(io, notams);
    else
        io.out(canonical_notams_text(options.id, notams));
}

}  // namespace kelvra
