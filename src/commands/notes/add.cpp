/*
 * Handles `notes add`: resolves the flight reference to a Uuid, picks the author, sends the note
 * with add_note, then prints the returned note as JSON or a confirmation line. An --author value
 * wins over default_actor, which is asked only without one.
 */
#include "commands/notes/add.hpp"

#include <sstream>

#include "client/endpoints/note_endpoints.hpp"
#include "commands/flight/required_flight.hpp"
#include "commands/notes/note_texts.hpp"
#include "commands/output/json_output.hpp"
#include "config/default_actor.hpp"

#include "commands/flight_arg.hpp"

namespace kelvra {

cli::CommandSpec notes_add_command() {
    using O = NotesAddOptions;
    using K = cli::ValueKind;
    using cli::option, cli::positional;
    return leaf_command<O>(
        {.name = "add",
         .about = "Add a handover note to a flight",
         .args = {flight_id_arg().to(&O::id), positional("body", "BODY", K::Text).required().to(&O::body),
                  option("author", "author", "AUTHOR", K::Text, "Defaults to the active profile name").to(&O::author)}},
        Need::tenant_key, &run_notes_add);
}

void run_notes_add(const NotesAddOptions& options, Io& io, const Session& session) {
    std::ostringstream resolution_notes;
    const Uuid id = require_flight_id(session.hub(), options.id, resolution_notes);
    // Shown before the note is sent, so the user sees the lookup's remarks even if add_note fails.
    if (!resolution_notes.str().empty()) io.err(resolution_notes.str());
    // The flight first, then the store: an unknown flight is reported as such.
    std::optional<std::string> author = options.author ? options.author : default_actor(io.env);
    const auto note = add_note(session.hub(), id, options.body, std::move(author));
    if (session.json) {
        print_json(io, note);
        return;
    }
    // Names the flight by the reference the user gave, not by the Uuid found.
    io.out(note_added_text(options.id));
}

}  // namespace kelvra
