#include "commands/exceptions/ack.hpp"

namespace kelvra {

cli::CommandSpec exceptions_ack_command() {
    using O = ExceptionsAckOptions;
    using K = cli::ValueKind;
    using cli::option, cli::positional;
    return leaf_command<O>(
        {.name = "ack",
         .about = "Acknowledge an exception by id",
         .args = {positional("id", "ID", K::Uuid).required().to(&O::id),
                  option("by", "by", "BY", K::Text, "Defaults to the active profile name").to(&O::by)}},
        Need::tenant_key, &run_exceptions_ack);
}

void run_exceptions_ack(const ExceptionsAckOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
