#pragma once
// `notes add ID BODY`: adds a handover note to a flight.
#include <optional>
#include <string>

#include "commands/command.hpp"
#include "core/flight_ref.hpp"

namespace kelvra {

struct NotesAddOptions {
    FlightRef id{Uuid()};  // bound from a required argument
    std::string body;
    std::optional<std::string> author;
};

cli::CommandSpec notes_add_command();
void run_notes_add(const NotesAddOptions& options, Io& io, const Session& session);

}  // namespace kelvra
