#include "commands/notes/add.hpp"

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

void run_notes_add(const NotesAddOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
