/*
 * Prepares what the live NOTAM commands send and shapes what they get back. Before the request,
 * split_code_list and live_valid_time turn the user's text into codes and a time; afterwards
 * filter_live_notams removes the NOTAMs that fail the criteria, and live_notams_output prints the
 * rest. The filter changes the answer in place, so it has to run before the output function for
 * the text or JSON to reflect it.
 */
#include "commands/notams/live_notams.hpp"

#include <array>

#include "commands/output/number_text.hpp"
#include "commands/output/tables.hpp"
#include "core/failure.hpp"
#include "core/terminal_safe.hpp"
#include "json-io/record.hpp"
#include "notam-triage/classification.hpp"
#include "text-fmt/case_mapping.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/truncation.hpp"
#include "text-fmt/utf8.hpp"
#include "text-fmt/whitespace.hpp"
#include "views/notam_labels.hpp"

namespace kelvra {
namespace {

struct LiveNotamTableRow {
    std::string icao, number, valid_from, valid_to, fl, schedule, text;
    static constexpr std::array<Column<LiveNotamTableRow>, 7> columns() {
        return {{{"ICAO", &LiveNotamTableRow::icao},
                 {"Number", &LiveNotamTableRow::number},
                 {"Valid From", &LiveNotamTableRow::valid_from},
                 {"Valid To", &LiveNotamTableRow::valid_to},
                 {"FL", &LiveNotamTableRow::fl},
                 {"Schedule", &LiveNotamTableRow::schedule},
                 {"Text", &LiveNotamTableRow::text}}};
    }
};

// The values fill LiveNotamTableRow by position and are all strings, so a swapped pair would
// compile and print under the wrong headings. A missing end prints as PERM; missing levels count
// as 0 and 999. The text is collapsed before it is cut, so runs of blanks do not use up the 60
// characters.
LiveNotamTableRow live_row(const Notam& n) {
    return {collapse_ws(n.location.value_or("")),
            collapse_ws(n.number.value_or("")),
            n.valid_from ? format_utc_minute(*n.valid_from) : "",
            n.valid_to ? format_utc_minute(*n.valid_to) : "PERM",
            three_digits_text(n.lower_level.value_or(0)) + "–" + three_digits_text(n.upper_level.value_or(999)),
            collapse_ws(n.schedule.value_or("")),
            truncate_chars(collapse_ws(n.text.value_or("")), 60)};
}

// A NOTAM without a severity fails here whatever is wanted, "any" included.
bool severity_passes(std::string_view wanted, std::optional<notam::Severity> severity) {
    if (wanted == "any") return severity.has_value();
    return severity && notam::severity_name(*severity) == wanted;
}

}  // namespace

std::vector<std::string> split_code_list(std::string_view text) {
    std::vector<std::string> codes;
    for (;;) {
        // Without a comma, npos makes substr take the rest, which is the last piece. After a
        // trailing comma the rest is empty: "OMAE," gives OMAE alone.
        const std::size_t comma = text.find(',');
        const std::string_view code = utf8::trim(text.substr(0, comma));
        if (!code.empty()) codes.emplace_back(code);
        if (comma == std::string_view::npos) return codes;
        text.remove_prefix(comma + 1);
    }
}

std::string parse_valid_time(std::string_view text) {
    std::string time(utf8::trim(text));
    // Positions 13 and 16 below count bytes, which equal characters only in ASCII. The cast
    // matters because a signed 8-bit char is never >= 0x80.
    for (const char c : time) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            throw Failure(FailureKind::Usage,
                          "--valid-time must be an ISO 8601 time such as 2026-10-30T08:00Z (got: " + time + ")");
        }
    }
    // In "2026-10-30T08:00" the colon is at 13 and the minutes end at 15, so size 16 means no
    // seconds and ":00" is appended. With a zone, "2026-10-30T08:00Z" becomes
    // "2026-10-30T08:00:00Z". A colon or digit at 16 leaves the text alone.
    if (time.size() >= 16 && time[13] == ':') {
        if (time.size() == 16) {
            time += ":00";
        } else if (time[16] != ':' && (time[16] < '0' || time[16] > '9')) {
            time.insert(16, ":00");
        }
    }
    return ensure_zone(time);
}

// valid_time is left out: it goes to the hub through live_valid_time and is not checked locally.
LiveNotamCriteria live_criteria(const LiveNotamFilter& filter) {
    return {filter.category, filter.severity, filter.text};
}

std::optional<std::string> live_valid_time(const LiveNotamFilter& filter) {
    if (!filter.valid_time) return std::nullopt;
    return parse_valid_time(*filter.valid_time);
}

bool live_notam_matches(const Notam& notam, const LiveNotamCriteria& criteria) {
    // The abbreviation is worked out once for both checks, and not at all when neither is asked
    // for.
    if (criteria.category || criteria.severity) {
        const auto abbreviation = notam_abbreviation(notam);
        const auto view = abbreviation ? std::optional<std::string_view>(*abbreviation) : std::nullopt;
        if (criteria.category) {
            const auto category = notam::notam_category(view);
            if (!category || notam::category_name(*category) != *criteria.category) return false;
        }
        if (criteria.severity && !severity_passes(*criteria.severity, notam::notam_severity(view))) return false;
    }
    if (criteria.text) {
        // A NOTAM without text fails whatever the search text is.
        if (!notam.text) return false;
        if (lowercase_simple(*notam.text).find(lowercase_simple(*criteria.text)) == std::string::npos) return false;
    }
    return true;
}

std::string live_notams_text(const Notams& answer) {
    std::string out;
    if (answer.served_from == "store") {
        for (const auto& location : answer.locations) {
            std::string code = terminal_safe(location.code);
            // Measured after terminal_safe, on the text that is printed: OMAE has 4 characters and
            // gets 2 spaces.
            const std::size_t width = utf8::length(code);
            if (width < 6) code.append(6 - width, ' ');
            out += code + freshness_label(location) + "\n";
        }
    }
    // The freshness lines stay in front, so a store answer with no NOTAMs left still lists its
    // locations.
    if (answer.notams.empty()) return out + "No active NOTAMs.\n";
    std::vector<LiveNotamTableRow> rows;
    rows.reserve(answer.notams.size());
    for (const auto& n : answer.notams) rows.push_back(live_row(n));
    return out + render_rows(rows) + "\n";
}

void filter_live_notams(Notams& answer, const LiveNotamCriteria& criteria) {
    std::erase_if(answer.notams, [&](const Notam& n) { return !live_notam_matches(n, criteria); });
}

std::string live_notams_output(const Notams& answer, bool json) {
    if (json) return jio::write_record(answer, jio::Layout::pretty) + "\n";
    return live_notams_text(answer);
}

}  // namespace kelvra
