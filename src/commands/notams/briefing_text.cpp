/*
 * Renders a flight's NOTAMs as text in one of two shapes. When the answer carries briefing rules,
 * the result is a full listing with the rules, a total, the complete NOTAM texts and the ones left
 * out, grouped by reason. Otherwise each section becomes a compact table with shortened texts.
 * Both shapes follow one header line that says which plan the NOTAMs belong to, and both use
 * notam_section_title for their headings. Nothing is fetched or printed here.
 */
#include "commands/notams/briefing_text.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "commands/output/tables.hpp"
#include "core/terminal_safe.hpp"
#include "text-fmt/join_texts.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/truncation.hpp"
#include "text-fmt/utf8.hpp"
#include "text-fmt/whitespace.hpp"
#include "views/notam_labels.hpp"

namespace kelvra {
namespace {

// Shared by the separator lines and the NOTAM title lines, so that the right-hand tags end where
// the dashes end.
constexpr std::size_t kListingWidth = 84;

// The order in `columns` sets the order on screen, while the member order has to match the
// initialiser in table_row. All members are strings, so a swap there would still compile.
struct BriefingNotamTableRow {
    std::string rel, sev, now, number, category, q, part, text;
    static constexpr std::array<Column<BriefingNotamTableRow>, 8> columns() {
        return {{{"Rel", &BriefingNotamTableRow::rel},
                 {"Sev", &BriefingNotamTableRow::sev},
                 {"Now", &BriefingNotamTableRow::now},
                 {"Number", &BriefingNotamTableRow::number},
                 {"Category", &BriefingNotamTableRow::category},
                 {"Q", &BriefingNotamTableRow::q},
                 {"Part", &BriefingNotamTableRow::part},
                 {"Text", &BriefingNotamTableRow::text}}};
    }
};

std::string_view role_label(std::string_view phase) {
    if (phase == "departure") return "DEP";
    if (phase == "destination") return "ARR";
    if (phase == "alternate") return "ALTN";
    if (phase == "en_route") return "FIR";
    // An unknown phase gives an empty label, which notam_section_title pads to blanks, so the
    // heading keeps its layout.
    return "";
}

std::string_view route_part_text(const std::optional<std::string>& part) {
    // An empty optional compares unequal to every literal, so a missing part falls through to the
    // empty text without a check of its own.
    if (part == "Cruise") return "cruise";
    if (part == "EntireRoute") return "route";
    if (part == "ClimbOrDescent") return "climb/desc";
    return "";
}

std::string header_line(const FlightNotams& answer, bool briefed_asked) {
    // A known revision wins over `briefed_asked`. The "Not briefed yet" text thus appears only
    // when the briefing was asked for and the answer has no revision.
    if (answer.revision) {
        const auto& r = *answer.revision;
        return "Plan " + terminal_safe_line(r.source_id) + " as of " + terminal_safe_line(r.source_revision) +
               (r.briefed ? " (the briefing)" : "") + ": its NOTAMs, fixed when HALVO calculated it";
    }
    if (briefed_asked) return "Not briefed yet: the flight has no plan taken at release.";
    return "The flight's briefing (" + terminal_safe_line(answer.source) + "); no plan revision";
}

BriefingNotamTableRow table_row(const AssessedNotam& n) {
    const auto& v = n.relevance.verdict;
    // Any verdict other than the two known ones shows as "?", so an unexpected value is not passed
    // off as irrelevant.
    return {v == "relevant" ? "REL" : v == "not_relevant" ? "-" : "?",
            n.severity.value_or(""),
            n.relevance.status.value_or(""),
            n.notam.number.value_or(""),
            n.category.value_or(""),
            n.notam.q_code.value_or(""),
            std::string(route_part_text(n.route_part)),
            truncate_chars(collapse_ws(n.notam.text.value_or("")), 50)};
}

std::string section_tables(const FlightNotams& answer) {
    std::string out;
    for (const auto& section : answer.sections) {
        // A section without a location passes a null pointer, which the title shows as "not
        // fetched".
        out += notam_section_title(section.phase, section.code, section.location ? &*section.location : nullptr);
        out += '\n';
        if (section.notams.empty()) {
            out += "  (none)\n\n";
            continue;
        }
        std::vector<BriefingNotamTableRow> rows;
        rows.reserve(section.notams.size());
        for (const auto& n : section.notams) rows.push_back(table_row(n));
        out += render_rows(rows);
        out += "\n\n";
    }
    return out;
}

std::string title_line(const AssessedNotam& n) {
    std::string left = terminal_safe(n.notam.number.value_or(""));
    // Any severity other than "critical" is shown as WARN; a NOTAM without one gets no mark.
    if (n.severity) left += *n.severity == "critical" ? "  CRIT" : "  WARN";
    if (n.relevance.verdict == "unknown") left += "  (relevance unknown)";
    if (n.relevance.status == "ended") left += "  ENDED since";
    const std::string tag = terminal_safe(notam_tag_cell(n).value_or(""));
    // Counts characters rather than bytes, so multi-byte text does not upset the alignment.
    const std::size_t used = utf8::length(left) + utf8::length(tag);
    // With 14 characters on the left and a tag of 10, 60 blanks fill the line to 84. When the two
    // already reach the width, one blank still separates them and the line runs over.
    left.append(used < kListingWidth ? kListingWidth - used : 1, ' ');
    return left + tag;
}

// Splits at line feeds and drops a carriage return before one: "A\r\n\r\nB\n" adds "A", an empty
// line and "B". The final line feed adds no empty line, and an empty text adds nothing.
void add_text_lines(std::vector<std::string>& lines, std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(terminal_safe(line));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

// The views point into the excluded NOTAMs they were built from, so a group must not outlive that
// list. The reason is an owned string because it is made during grouping.
struct ExclusionGroup {
    std::string_view phase, code;
    std::string reason;
    std::vector<std::string_view> labels;
};

// Groups by phase, code and reason text with a linear search, which keeps groups and labels in the
// order they first appear. Labels are not made unique.
std::vector<ExclusionGroup> exclusion_groups(const std::vector<ExcludedNotam>& excluded) {
    std::vector<ExclusionGroup> groups;
    for (const auto& e : excluded) {
        std::string reason = exclusion_reason_text(e.reason);
        // Falls back from the number to the Q code and then to a fixed text, so every excluded
        // NOTAM leaves a visible label.
        const std::string_view label = e.number ? std::string_view(*e.number)
                                       : e.q_code ? std::string_view(*e.q_code)
                                                  : std::string_view("(no number)");
        auto it = std::find_if(groups.begin(), groups.end(), [&](const ExclusionGroup& g) {
            return g.phase == e.phase && g.code == e.code && g.reason == reason;
        });
        // `reason` is moved only after the search has compared it. The iterator returned by insert
        // points at the new group even if the vector had to grow.
        if (it == groups.end()) it = groups.insert(groups.end(), {e.phase, e.code, std::move(reason), {}});
        it->labels.push_back(label);
    }
    return groups;
}

std::string exclusion_line(const ExclusionGroup& g) {
    const std::string title = notam_section_title(g.phase, g.code, nullptr);
    // The title was built without a location and so ends in "not fetched", which says nothing
    // about an excluded group; it is cut off before the reason follows.
    std::string line(utf8::trim_end(trim_not_fetched(title)));
    line += "  " + terminal_safe(g.reason) + ": ";
    line += join_texts(g.labels, "; ", [](std::string_view label) { return terminal_safe(label); });
    return line;
}

std::string briefing_listing(const FlightNotams& answer) {
    // Requires `answer.briefing` to be set; flight_notams_text checks that before calling.
    const auto& rules = *answer.briefing;
    std::vector<std::string> lines;
    lines.push_back("NOTAMs valid between " + notam_time_text(rules.window_from, "?") + " and " +
                    notam_time_text(rules.window_to, "?") +
                    " UTC (2 hours before STD to ETD + EET + 3 hours).");
    lines.emplace_back(
        "Cruise FIRs limited to the cruise levels; climb and descent FIRs to the cruise levels and the legs.");
    lines.emplace_back("Checklists (QKKKK) left out. Each NOTAM series newest first.");
    lines.push_back("[abbreviation | days in force] counted to " + notam_time_text(rules.generated_at, "?") +
                    "; NEW TODAY enters in force that day.");
    std::size_t total = 0;
    // Counts the NOTAMs listed in the sections; the excluded ones are not part of the total.
    for (const auto& s : answer.sections) total += s.notams.size();
    lines.push_back("Total number of NOTAMs: " + std::to_string(total));
    for (const auto& section : answer.sections) {
        lines.emplace_back();
        lines.push_back(
            notam_section_title(section.phase, section.code, section.location ? &*section.location : nullptr));
        if (section.notams.empty()) lines.emplace_back("  (none)");
        // Numbering restarts at 1 in every section.
        for (std::size_t i = 0; i < section.notams.size(); ++i) {
            lines.emplace_back();
            std::string separator = "|#" + std::to_string(i + 1) + "|";
            // "|#7|" has 4 characters and gets 80 dashes; "|#12|" has 5 and gets 79, so all
            // separators come out at the same width.
            if (separator.size() < kListingWidth) separator.append(kListingWidth - separator.size(), '-');
            lines.push_back(std::move(separator));
            lines.push_back(title_line(section.notams[i]));
            add_text_lines(lines, section.notams[i].notam.text.value_or(""));
        }
    }
    // Without exclusions the heading is dropped along with its blank line.
    if (!answer.excluded.empty()) {
        lines.emplace_back();
        lines.emplace_back("NOTAMs left out by the briefing rules");
        for (const auto& group : exclusion_groups(answer.excluded)) lines.push_back(exclusion_line(group));
    }
    std::string out;
    for (const auto& line : lines) out.append(line).append("\n");
    return out;
}

}  // namespace

std::string notam_section_title(std::string_view phase, std::string_view code, const NotamLocation* location) {
    std::string title(role_label(phase));
    // Pads the label to four characters, the length of "ALTN", so the codes start in the same
    // column: "DEP  EGLL" and "ALTN EGLL".
    title.resize(4, ' ');
    title += ' ';
    title += terminal_safe(code);
    title += "  ";
    title += location ? freshness_label(*location) : "not fetched";
    return title;
}

// The caller chooses the text for a missing time; the briefing listing passes "?".
std::string notam_time_text(const std::optional<UtcTime>& time, std::string_view fallback) {
    return time ? format_date_minute(*time) : std::string(fallback);
}

std::string flight_notams_text(const FlightNotams& answer, bool briefed_asked) {
    std::string out = header_line(answer, briefed_asked) + "\n\n";
    // The presence of briefing rules picks the shape, not `briefed_asked`, which affects just the
    // header line.
    out += answer.briefing ? briefing_listing(answer) : section_tables(answer);
    return out;
}

std::string flight_notams_output(const FlightNotams& answer, bool briefed_asked, bool json) {
    // `briefed_asked` has no effect on the JSON, which is built from the answer alone.
    return json ? flight_notams_json(answer) : flight_notams_text(answer, briefed_asked);
}

}  // namespace kelvra
