#include "commands/flight/status.hpp"

#include "commands/flight_arg.hpp"

namespace kelvra {

cli::CommandSpec status_command() {
    using O = StatusOptions;
    return leaf_command<O>(
        {.name = "status",
         .about = "Show a flight's plan status and its history",
         .args = {flight_id_arg().to(&O::id)}},
        Need::tenant_key, &run_status);
}

void run_status(const StatusOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
