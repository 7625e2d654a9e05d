/*
 * Registers the tui command with two optional window bounds. Its handler ends in the not_available
 * failure, whatever the options hold.
 */
#include "commands/board/tui.hpp"

namespace kelvra {

cli::CommandSpec tui_command() {
    using O = TuiOptions;
    using K = cli::ValueKind;
    using cli::option;
    return leaf_command<O>(
        {.name = "tui",
         .about = "Interactive TUI — flight list with OFP/ATC detail panel (defaults to today)",
         .args = {option("from", "from", "FROM", K::Text,
                         "Start of the departure time window (ISO 8601 UTC). Defaults to yesterday 00:00:00")
                      .to(&O::from),
                  option("to", "to", "TO", K::Text,
                         "End of the departure time window (ISO 8601 UTC). Defaults to today+5 23:59:59")
                      .to(&O::to)}},
        Need::tenant_key, &run_tui);
}

// The options and the Io stay unnamed because nothing is read or printed here; the failure text
// takes the command's name from the session.
void run_tui(const TuiOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
