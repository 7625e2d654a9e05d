/*
 * Holds the JSON tables for handover notes, new-note bodies and retention holds, along with the
 * small conversions that prepare them for output. Notes go into a writer the caller owns, while a
 * hold becomes a complete text of its own. Status changes take another path: they have no table
 * and are built directly from their parts.
 */
#include "models/ops/notes.hpp"

#include <utility>

#include "text-fmt/absent_mark.hpp"
#include "text-fmt/time_text.hpp"

namespace kelvra {

const jio::Table& FlightNoteRow::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&FlightNoteRow::id>("id"),
        jio::optional<&FlightNoteRow::author>("author"),
        jio::required<&FlightNoteRow::body>("body"),
        jio::required<&FlightNoteRow::created_at>("created_at"),
    };
    static constexpr auto table = jio::strict("FlightNoteRow", members);
    return table;
}

// Without the omit flag an absent `author` would be sent as null instead of being left out of the
// body.
const jio::Table& NewNote::json_table() {
    static constexpr jio::Member members[] = {
        jio::optional<&NewNote::author>("author", jio::omit_when_absent),
        jio::required<&NewNote::body>("body"),
    };
    static constexpr auto table = jio::strict("NewNote", members);
    return table;
}

const jio::Table& RetentionHold::json_table() {
    using H = RetentionHold;
    static constexpr jio::Member members[] = {
        jio::required<&H::flight_id>("flight_id"),
        jio::required<&H::held>("held"),
        jio::optional<&H::reason>("reason"),
        jio::optional<&H::held_at>("held_at"),
        jio::optional<&H::held_by_key>("held_by_key"),
        jio::optional<&H::held_by>("held_by"),
    };
    static constexpr auto table = jio::strict("RetentionHold", members);
    return table;
}

// Looks only at which names are present and does not check `held`, so a released hold that still
// carries a name returns that name.
std::string retention_hold_setter(const RetentionHold& hold) {
    if (hold.held_by) return *hold.held_by;
    if (hold.held_by_key) return *hold.held_by_key;
    return std::string(kAbsent);
}

void serialize_flight_note(jio::Writer& w, const FlightNoteRow& note) { jio::write_value(w, note); }

std::string serialize_retention_hold(const RetentionHold& hold) {
    return jio::write_record(hold, jio::Layout::pretty);
}

// The texts are taken by value and moved into the entry, so the caller's own strings stay intact
// unless it moves them in. An absent `old_status` stays absent, and an absent time leaves
// `detected_at` empty.
StatusChangeEntry status_change_entry(std::string event, std::optional<std::string> old_status,
                                      std::string new_status,
                                      const std::optional<UtcTime>& detected_at) {
    StatusChangeEntry entry;
    entry.event = std::move(event);
    entry.old_status = std::move(old_status);
    entry.new_status = std::move(new_status);
    // Whole seconds: a sub-second part is cut off, not rounded.
    if (detected_at) entry.detected_at = format_utc_instant(*detected_at);
    return entry;
}

}  // namespace kelvra
