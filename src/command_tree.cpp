// The command list: one line per top-level command, in the order of the help list. The
// faces' own entries (the board, the analytics screen, the MCP server) join the commands here.
#include "command_tree.hpp"

#include <iterator>

#include "commands/admin/admin.hpp"
#include "commands/analytics/analytics.hpp"
#include "commands/canonical/canonical.hpp"
#include "commands/evidence/evidence.hpp"
#include "commands/exceptions/exceptions.hpp"
#include "commands/flight/airport.hpp"
#include "commands/flight/atc.hpp"
#include "commands/flight/eff.hpp"
#include "commands/flight/flight.hpp"
#include "commands/flight/flights.hpp"
#include "commands/flight/history.hpp"
#include "commands/flight/refresh.hpp"
#include "commands/flight/search.hpp"
#include "commands/flight/sigmets.hpp"
#include "commands/flight/status.hpp"
#include "commands/flight/wb.hpp"
#include "commands/flight/weather.hpp"
#include "commands/login/login.hpp"
#include "commands/notams/notams.hpp"
#include "commands/notes/notes.hpp"
#include "commands/package/package.hpp"
#include "commands/profile/profile.hpp"
#include "commands/profile/setup.hpp"
#include "commands/tools/completions.hpp"
#include "commands/tools/man.hpp"
#include "commands/webhooks/events.hpp"
#include "commands/webhooks/webhooks.hpp"
#include "core/program_name.hpp"
#include "faces/analytics_tui.hpp"
#include "faces/mcp.hpp"
#include "faces/tui.hpp"

namespace kelvra {
namespace {

cli::CommandSpec analytics_with_screen() { return analytics_command(analytics_tui_command()); }

cli::CommandSpec build_tree() {
    cli::CommandSpec top{
        .name = "kelvra",
        .about = "CLI for the HALVO EFB flight planning API",
        .args = {cli::flag("json", "json", "Output raw JSON instead of formatted tables").global()},
        .has_version = true,
        .version = program_version(),
    };
    top.args.front().value_name = "JSON";
    // Moved in one by one: a braced list would copy every command's whole subtree.
    cli::CommandSpec (*const commands[])() = {
        login_command,
        flights_command,
        search_command,
        history_command,
        status_command,
        flight_command,
        atc_command,
        weather_command,
        sigmets_command,
        refresh_command,
        exceptions_command,
        package_command,
        wb_command,
        eff_command,
        tui_command,
        setup_command,
        profile_command,
        notams_command,
        webhooks_command,
        events_command,
        evidence_command,
        notes_command,
        analytics_with_screen,
        canonical_command,
        airport_command,
        mcp_command,
        admin_command,
        completions_command,
        man_command,
    };
    top.subcommands.reserve(std::size(commands));
    for (auto* command : commands) top.subcommands.push_back(command());
    return top;
}

}  // namespace

const cli::CommandSpec& command_tree() {
    // Never destroyed: freeing the whole tree would only delay the exit.
    static const cli::CommandSpec& tree = *new cli::CommandSpec(build_tree());
    return tree;
}

}  // namespace kelvra
