/*
 * Builds the separate parts of a flight's change report: a header, the newest release time and
 * three row lists. The functions do not call one another and share no state, so a caller can
 * combine them in any order. Status changes and exceptions are sorted through vectors of pointers,
 * which leaves the caller's data untouched, and are cut to the limit after sorting; handover notes
 * are cut as they come.
 */
#include "mcp/shape/flight_changes.hpp"
#include "mcp/shape/value_rules.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <utility>

#include "mcp/shape/result_helpers.hpp"
#include "models/flight/canonical_flight.hpp"
#include "models/ops/exceptions.hpp"
#include "models/ops/notes.hpp"
#include "text-fmt/time_text.hpp"

namespace kelvra::mcp {

using nlohmann::json;

namespace {

}  // namespace

json change_flight_header(const CanonicalFlightDetail& flight) {
    json out = json::object();
    out["flight_number"] = text_or_null(flight.flight_number);
    out["id"] = flight.id.to_string();
    out["plan_status"] = text_or_null(flight.plan_status);
    // Both ends are needed; with one missing the route is null rather than half a text such as
    // "OSL-".
    out["route"] = flight.dep && flight.dest ? json(*flight.dep + "-" + *flight.dest) : json(nullptr);
    out["std"] = utc_time_or_null(flight.std);
    return out;
}

std::optional<UtcTime> released_at_member(const std::vector<PlanStatusChange>& changes) {
    std::optional<UtcTime> newest;
    for (const PlanStatusChange& change : changes) {
        // A release without a time cannot be ranked and is skipped, so a flight whose releases are
        // all untimed gives no value.
        if (change.new_status != "released" || !change.detected_at) continue;
        // The whole list is scanned, so the result does not depend on its order: releases at
        // 08:00, 11:00 and 09:30 give 11:00.
        if (!newest || *newest < *change.detected_at) newest = change.detected_at;
    }
    return newest;
}

json status_change_rows(const std::vector<PlanStatusChange>& changes, std::uint64_t limit) {
    std::vector<const PlanStatusChange*> order;
    order.reserve(changes.size());
    for (const PlanStatusChange& change : changes) order.push_back(&change);
    std::stable_sort(order.begin(), order.end(), [](const PlanStatusChange* a, const PlanStatusChange* b) {
        // With a time missing, a goes first just when it is the one that has a time. Two untimed
        // changes count as equal and keep their given order.
        if (!a->detected_at || !b->detected_at) return a->detected_at.has_value() && !b->detected_at;
        // The operands are swapped to put the later time first. The comparison must stay strict,
        // since "less or equal" would break the sort's contract for equal times.
        return *b->detected_at < *a->detected_at;
    });
    std::vector<json> rows;
    const std::size_t count = rows_within(order.size(), limit);
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const PlanStatusChange& change = *order[i];
        json row = json::object();
        row["at"] = utc_time_or_null(change.detected_at);
        row["event"] = change.event;
        row["new"] = change.new_status;
        row["old"] = text_or_null(change.old_status);
        row["source"] = change.source;
        row["source_id"] = change.source_id;
        rows.push_back(std::move(row));
    }
    // The total is the number of changes before the cut, so a reader can tell how many the limit
    // left out.
    return list_envelope("rows", std::move(rows), changes.size());
}

json change_exception_rows(const std::vector<FlightExceptionRow>& exceptions, std::uint64_t limit) {
    std::vector<const FlightExceptionRow*> order;
    order.reserve(exceptions.size());
    for (const FlightExceptionRow& exception : exceptions) order.push_back(&exception);
    std::stable_sort(order.begin(), order.end(), [](const FlightExceptionRow* a, const FlightExceptionRow* b) {
        // Swapped operands again give newest first; detected_at is a plain value here, so no
        // untimed case is needed.
        return b->detected_at < a->detected_at;
    });
    std::vector<json> rows;
    const std::size_t count = rows_within(order.size(), limit);
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const FlightExceptionRow& exception = *order[i];
        json row = json::object();
        row["acknowledged_at"] = utc_time_or_null(exception.acknowledged_at);
        row["acknowledged_by"] = text_or_null(exception.acknowledged_by);
        row["detected_at"] = format_utc_instant(exception.detected_at);
        row["severity"] = exception.severity;
        row["type"] = exception.exception_type;
        rows.push_back(std::move(row));
    }
    return list_envelope("rows", std::move(rows), exceptions.size());
}

json handover_note_rows(const std::vector<FlightNoteRow>& notes, std::uint64_t limit) {
    std::vector<json> rows;
    const std::size_t count = rows_within(notes.size(), limit);
    rows.reserve(count);
    // There is no sort, so the limit keeps the newest notes only as long as the caller passes them
    // newest first.
    for (std::size_t i = 0; i < count; ++i) {
        json row = json::object();
        row["at"] = format_utc_instant(notes[i].created_at);
        row["author"] = text_or_null(notes[i].author);
        row["body"] = notes[i].body;
        rows.push_back(std::move(row));
    }
    return list_envelope("rows", std::move(rows), notes.size());
}

}  // namespace kelvra::mcp
