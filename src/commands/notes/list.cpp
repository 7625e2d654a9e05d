#include "commands/notes/list.hpp"

#include "commands/flight_arg.hpp"

namespace kelvra {

cli::CommandSpec notes_list_command() {
    using O = NotesListOptions;
    return leaf_command<O>(
        {.name = "list", .about = "List handover notes for a flight, newest first", .args = {flight_id_arg().to(&O::id)}},
        Need::tenant_key, &run_notes_list);
}

void run_notes_list(const NotesListOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
