#pragma once
// `notes list ID`: a flight's handover notes, newest first.
#include "commands/command.hpp"
#include "core/flight_ref.hpp"

namespace kelvra {

struct NotesListOptions {
    FlightRef id{Uuid()};  // bound from a required argument
};

cli::CommandSpec notes_list_command();
void run_notes_list(const NotesListOptions& options, Io& io, const Session& session);

}  // namespace kelvra
