/*
 * Compares two NOTAM briefings of a flight and reports what was added and removed.
 * notam_change_set first decides whether both come from the same revision; if not, it builds a key
 * set for each side and runs notam_change_rows twice, each time checking one side's sections
 * against the other side's keys. One context carries the severity floor, the row limit and the
 * count of rows dropped by severity through both passes.
 */
#include "mcp/shape/notam_changes.hpp"
#include "mcp/shape/value_rules.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>

#include "mcp/shape/flight_notams.hpp"
#include "mcp/shape/result_helpers.hpp"
#include "models/flight/notam_briefing.hpp"

namespace kelvra::mcp {

using nlohmann::json;

namespace {

// Length-prefixed, so no text (NUL bytes included) can make two different keys equal.
std::string change_key(std::string_view phase, std::string_view code, std::string_view ident) {
    std::string key;
    key.reserve(phase.size() + code.size() + ident.size() + 24);
    // Phase "DEP", code "KJFK" and ident "A12" give "3:DEP4:KJFK3:A12".
    for (const std::string_view part : {phase, code, ident}) {
        key += std::to_string(part.size());
        key += ':';
        key += part;
    }
    return key;
}

std::string listed_notam_key(const NotamSection& section, const AssessedNotam& notam) {
    const Notam& n = notam.notam;
    // The number identifies a NOTAM where there is one, and its full text otherwise, so an
    // unnumbered NOTAM whose wording changes shows up as one removed and one added. With neither,
    // the ident is empty and such NOTAMs of one section share a key.
    const std::string_view ident = n.number ? std::string_view(*n.number)
                                   : n.text ? std::string_view(*n.text)
                                            : std::string_view();
    return change_key(section.phase, section.code, ident);
}

json change_row(const NotamSection& section, const AssessedNotam& notam, NotamRowForm form) {
    const Notam& n = notam.notam;
    json row = json::object();
    row["location"] = section.code;
    row["number"] = text_or_null(n.number);
    row["phase"] = section.phase;
    row["severity"] = text_or_null(notam.severity);
    // The long form is used for added NOTAMs; removed ones get only the four members above.
    if (form == NotamRowForm::long_row) {
        row["category"] = text_or_null(notam.category);
        row["q_code"] = text_or_null(n.q_code);
        row["text"] = text_or_null(n.text);
        row["valid_from"] = utc_time_or_null(n.valid_from);
        row["valid_to"] = utc_time_or_null(n.valid_to);
    }
    return row;
}

}  // namespace

NotamKeySet notam_key_set(const FlightNotams& briefing) {
    NotamKeySet keys;
    for (const NotamSection& section : briefing.sections) {
        for (const AssessedNotam& notam : section.notams) keys.insert(listed_notam_key(section, notam));
    }
    // Excluded NOTAMs count as present, so one that merely moves between the listed and excluded
    // groups is not reported as a change. Those without a number are passed over, as there is no
    // ident to build their key from here.
    for (const ExcludedNotam& excluded : briefing.excluded) {
        if (excluded.number) keys.insert(change_key(excluded.phase, excluded.code, *excluded.number));
    }
    return keys;
}

json notam_change_rows(const std::vector<NotamSection>& sections, const NotamKeySet& other, NotamRowForm form,
                       NotamChangeContext& context) {
    std::vector<json> rows;
    std::uint64_t total = 0;
    if (!context.same_plan) {
        for (const NotamSection& section : sections) {
            for (const AssessedNotam& notam : section.notams) {
                // Unchanged NOTAMs leave before the severity test, so below_min_severity counts
                // changes only.
                if (other.contains(listed_notam_key(section, notam))) continue;
                const auto severity =
                    notam.severity ? std::optional<std::string_view>(*notam.severity) : std::nullopt;
                if (!passes_min_severity(context.min_severity, severity)) {
                    ++context.below_min_severity;
                    continue;
                }
                // Counted even when the limit is reached, so the envelope can tell that rows were
                // left out: 8 changes with a limit of 5 give 5 rows, total 8 and truncated true.
                ++total;
                if (rows.size() < context.limit) rows.push_back(change_row(section, notam, form));
            }
        }
    }
    return list_envelope("rows", std::move(rows), total);
}

json notam_revision_json(const NotamRevision& revision) {
    json out = json::object();
    out["fetched_at"] = utc_time_or_null(revision.fetched_at);
    out["source_id"] = revision.source_id;
    out["source_revision"] = revision.source_revision;
    return out;
}

json notam_change_set(const FlightNotams& briefed, const FlightNotams& current, std::string_view min_severity,
                      std::uint64_t limit) {
    NotamChangeContext context;
    // Both revisions must be present and agree in source and revision; if either is missing, the
    // NOTAMs are compared one by one.
    context.same_plan = briefed.revision && current.revision &&
                        briefed.revision->source_id == current.revision->source_id &&
                        briefed.revision->source_revision == current.revision->source_revision;
    context.min_severity = min_severity;
    context.limit = limit;
    json result = json::object();
    // Key sets only matter when NOTAMs are examined.
    const NotamKeySet briefed_keys = context.same_plan ? NotamKeySet{} : notam_key_set(briefed);
    const NotamKeySet current_keys = context.same_plan ? NotamKeySet{} : notam_key_set(current);
    // Added means listed now but unknown to the briefed side; removed is the same test with the
    // sides swapped. Each pass has its own limit and total, while below_min_severity sums both.
    result["added"] = notam_change_rows(current.sections, briefed_keys, NotamRowForm::long_row, context);
    result["removed"] = notam_change_rows(briefed.sections, current_keys, NotamRowForm::short_row, context);
    result["briefed_revision"] = briefed.revision ? notam_revision_json(*briefed.revision) : json(nullptr);
    result["current_revision"] = current.revision ? notam_revision_json(*current.revision) : json(nullptr);
    result["below_min_severity"] = context.below_min_severity;
    result["same_plan"] = context.same_plan;
    return result;
}

}  // namespace kelvra::mcp
