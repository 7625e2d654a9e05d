#include "commands/flight/refresh.hpp"

#include "commands/flight_arg.hpp"

namespace kelvra {

cli::CommandSpec refresh_command() {
    using O = RefreshOptions;
    return leaf_command<O>(
        {.name = "refresh",
         .about = "Ask the flight's planning system to recompute its plan",
         .args = {flight_id_arg().to(&O::id)}},
        Need::tenant_key, &run_refresh);
}

void run_refresh(const RefreshOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
