/*
 * Handles `notes list`: resolves the flight reference to a Uuid, fetches that flight's notes and
 * prints them as JSON or as text. Nothing here sorts, so the order is the one list_notes returns.
 */
#include "commands/notes/list.hpp"

#include <sstream>

#include "client/endpoints/note_endpoints.hpp"
#include "commands/flight/required_flight.hpp"
#include "commands/notes/note_texts.hpp"
#include "commands/output/json_output.hpp"

#include "commands/flight_arg.hpp"

namespace kelvra {

cli::CommandSpec notes_list_command() {
    using O = NotesListOptions;
    return leaf_command<O>(
        {.name = "list", .about = "List handover notes for a flight, newest first", .args = {flight_id_arg().to(&O::id)}},
        Need::tenant_key, &run_notes_list);
}

void run_notes_list(const NotesListOptions& options, Io& io, const Session& session) {
    std::ostringstream resolution_notes;
    const Uuid id = require_flight_id(session.hub(), options.id, resolution_notes);
    // Goes to standard error so that the JSON on standard output stays parseable.
    if (!resolution_notes.str().empty()) io.err(resolution_notes.str());
    const auto notes = list_notes(session.hub(), id);
    if (session.json) {
        print_json(io, notes);
        return;
    }
    io.out(notes_list_text(notes, options.id));
}

}  // namespace kelvra
