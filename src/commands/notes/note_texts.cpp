/*
 * Turns handover notes into text for a terminal: one table row per note, or a single sentence when
 * there is none.
 */
#include "commands/notes/note_texts.hpp"

#include <fmt/format.h>

#include "core/terminal_safe.hpp"
#include "text-fmt/absent_mark.hpp"

namespace kelvra {

// Author and body are free text, so terminal_safe is applied to both before they reach the table.
NoteTableRow note_table_row(const FlightNoteRow& note) {
    return {note.created_at.to_rfc3339_offset(), note.author ? terminal_safe(*note.author) : std::string(kAbsent),
            terminal_safe(note.body)};
}

std::string notes_list_text(const std::vector<FlightNoteRow>& notes, const FlightRef& flight) {
    if (notes.empty()) return fmt::format("No handover notes for {}.\n", flight_ref_display(flight));
    std::vector<NoteTableRow> rows;
    rows.reserve(notes.size());
    for (const auto& note : notes) rows.push_back(note_table_row(note));
    return render_rows(rows) + "\n";
}

std::string note_added_text(const FlightRef& flight) {
    return fmt::format("Note added to {}.\n", flight_ref_display(flight));
}

}  // namespace kelvra
