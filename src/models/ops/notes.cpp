#include "models/ops/notes.hpp"

#include <utility>

namespace kelvra {

const jio::Table<FlightNoteRow>& FlightNoteRow::json_table() {
    static const auto table = jio::strict<FlightNoteRow>("FlightNoteRow", {
        jio::required("id", &FlightNoteRow::id),
        jio::optional("author", &FlightNoteRow::author),
        jio::required("body", &FlightNoteRow::body),
        jio::required("created_at", &FlightNoteRow::created_at),
    });
    return table;
}

const jio::Table<NewNote>& NewNote::json_table() {
    static const auto table = jio::strict<NewNote>("NewNote", {
        jio::optional("author", &NewNote::author, jio::omit_when_absent),
        jio::required("body", &NewNote::body),
    });
    return table;
}

const jio::Table<RetentionHold>& RetentionHold::json_table() {
    using H = RetentionHold;
    static const auto table = jio::strict<H>("RetentionHold", {
        jio::required("flight_id", &H::flight_id),
        jio::required("held", &H::held),
        jio::optional("reason", &H::reason),
        jio::optional("held_at", &H::held_at),
        jio::optional("held_by_key", &H::held_by_key),
        jio::optional("held_by", &H::held_by),
    });
    return table;
}

std::string retention_hold_setter(const RetentionHold& hold) {
    if (hold.held_by) return *hold.held_by;
    if (hold.held_by_key) return *hold.held_by_key;
    return "\u2014";
}

void serialize_flight_note(jio::Writer& w, const FlightNoteRow& note) { jio::write_value(w, note); }

std::string serialize_retention_hold(const RetentionHold& hold) {
    return jio::write_record(hold, jio::Layout::pretty);
}

StatusChangeEntry status_change_entry(std::string event, std::optional<std::string> old_status,
                                      std::string new_status,
                                      const std::optional<UtcTime>& detected_at) {
    StatusChangeEntry entry;
    entry.event = std::move(event);
    entry.old_status = std::move(old_status);
    entry.new_status = std::move(new_status);
    // Whole seconds: a sub-second part is cut off, not rounded.
    if (detected_at) entry.detected_at = detected_at->format("%Y-%m-%dT%H:%M:%SZ");
    return entry;
}

}  // namespace kelvra
