/*
 * Acknowledges one exception through the hub and prints the row that comes back, as JSON or as a
 * sentence. The name to record is settled first, then the single request is made, then the output
 * is chosen.
 */
#include "commands/exceptions/ack.hpp"

#include "client/endpoints/exception_endpoints.hpp"
#include "commands/exceptions/exception_texts.hpp"
#include "commands/output/json_output.hpp"
#include "config/default_actor.hpp"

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

// A given --by wins, and default_actor is then not called at all. Without either name, by stays
// empty and the request goes out unnamed.
void run_exceptions_ack(const ExceptionsAckOptions& options, Io& io, const Session& session) {
    // An unreadable profile store fails here, before anything is sent.
    const std::optional<std::string> by = options.by ? options.by : default_actor(io.env);
    const auto row = acknowledge_exception(session.hub(), options.id, by);
    if (session.json) {
        print_json(io, row);
        return;
    }
    io.out(exception_ack_text(row));
}

}  // namespace kelvra
