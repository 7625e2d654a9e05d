#pragma once
// What `notes list` and `notes add` print without --json.
#include <array>
#include <string>
#include <vector>

#include "commands/output/tables.hpp"
#include "core/flight_ref.hpp"
#include "models/ops/notes.hpp"

namespace kelvra {

struct NoteTableRow {
    std::string when, author, note;
    static constexpr std::array<Column<NoteTableRow>, 3> columns() {
        return {{{"When", &NoteTableRow::when}, {"Author", &NoteTableRow::author}, {"Note", &NoteTableRow::note}}};
    }
};

// When as RFC 3339 with "+00:00"; kAbsent for no author; the body whole, its line breaks kept.
NoteTableRow note_table_row(const FlightNoteRow& note);

// The table, or "No handover notes for {flight}." naming the flight as the user did.
std::string notes_list_text(const std::vector<FlightNoteRow>& notes, const FlightRef& flight);

// "Note added to {flight}."
std::string note_added_text(const FlightRef& flight);

}  // namespace kelvra
