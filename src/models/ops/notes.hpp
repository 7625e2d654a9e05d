#pragma once
// Small records about one flight: handover notes, the retention hold, and the client's own
// entry for a plan status change.
#include <optional>
#include <string>

#include "json-io/record.hpp"
#include "values/utc_time.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct FlightNoteRow {
    Uuid id;
    std::optional<std::string> author;
    std::string body;
    UtcTime created_at;
    static const jio::Table& json_table();
};

// Body of POST /v1/flights/{id}/notes: `author` is left out when not given.
struct NewNote {
    std::optional<std::string> author{};
    std::string body;
    static const jio::Table& json_table();
};

// While held, the flight's documents and evidence are kept past the tenant's retention.
struct RetentionHold {
    Uuid flight_id;
    bool held = false;
    std::optional<std::string> reason;
    std::optional<UtcTime> held_at;
    std::optional<std::string> held_by_key;
    std::optional<std::string> held_by;  // the name the client claimed, not proof
    static const jio::Table& json_table();
};

// Who set a hold, as shown: `held_by`, else `held_by_key`, else kAbsent.
std::string retention_hold_setter(const RetentionHold& hold);

// Writes one note as an object into the caller's output.
void serialize_flight_note(jio::Writer& w, const FlightNoteRow& note);
// A whole hold as pretty JSON, no trailing line feed.
std::string serialize_retention_hold(const RetentionHold& hold);

// A plan status change with its detection time already as text; never read or written as
// JSON. The faces show an absent old status as "(new)".
struct StatusChangeEntry {
    std::string event;
    std::optional<std::string> old_status;
    std::string new_status;
    std::string detected_at;  // "2025-03-01T09:15:42Z", or empty when unknown
};

StatusChangeEntry status_change_entry(std::string event, std::optional<std::string> old_status,
                                      std::string new_status,
                                      const std::optional<UtcTime>& detected_at);

// One `PlanStatusChange` (or any record with the same members) to its entry.
template <class Change>
StatusChangeEntry status_change_entry(const Change& change) {
    return status_change_entry(change.event, change.old_status, change.new_status,
                               change.detected_at);
}

}  // namespace kelvra
