// The command list: one line per top-level command, in the order of the help list. The
// faces' own entries (the board, the analytics screen, the MCP server) join the commands here.
#include "command_tree.hpp"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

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

cli::CommandSpec top_level() {
    cli::CommandSpec top{
        .name = "kelvra",
        .about = "CLI for the HALVO EFB flight planning API",
        .args = {cli::flag("json", "json", "Output raw JSON instead of formatted tables").global()},
        .has_version = true,
        .version = program_version(),
    };
    top.args.front().value_name = "JSON";
    return top;
}

struct Family {
    std::string_view word;  // the command's name; a test holds it to what `build` names
    cli::CommandSpec (*build)();
    bool lists_every_command = false;  // its handler walks the whole tree
};

constexpr Family kFamilies[] = {
    {"login", login_command},
    {"flights", flights_command},
    {"search", search_command},
    {"history", history_command},
    {"status", status_command},
    {"flight", flight_command},
    {"atc", atc_command},
    {"weather", weather_command},
    {"sigmets", sigmets_command},
    {"refresh", refresh_command},
    {"exceptions", exceptions_command},
    {"package", package_command},
    {"wb", wb_command},
    {"eff", eff_command},
    {"tui", tui_command},
    {"setup", setup_command},
    {"profile", profile_command},
    {"notams", notams_command},
    {"webhooks", webhooks_command},
    {"events", events_command},
    {"evidence", evidence_command},
    {"notes", notes_command},
    {"analytics", analytics_with_screen},
    {"canonical", canonical_command},
    {"airport", airport_command},
    {"mcp", mcp_command},
    {"admin", admin_command},
    {"completions", completions_command, true},
    {"man", man_command, true},
};

cli::CommandSpec tree_of(std::span<const Family> families) {
    cli::CommandSpec top = top_level();
    // Moved in one by one: a braced list would copy every command's whole subtree.
    top.subcommands.reserve(families.size());
    for (const Family& family : families) top.subcommands.push_back(family.build());
    return top;
}

}  // namespace

const cli::CommandSpec& command_tree() {
    // Never destroyed: freeing the whole tree would only delay the exit.
    static const cli::CommandSpec& tree = *new cli::CommandSpec(tree_of(kFamilies));
    return tree;
}

std::optional<cli::CommandSpec> family_tree(std::span<const std::string_view> args) {
    const auto word = std::find_if(args.begin(), args.end(), [](std::string_view w) { return w != "--json"; });
    if (word == args.end()) return std::nullopt;
    for (const Family& family : kFamilies)
        if (family.word == *word && !family.lists_every_command) return tree_of({&family, 1});
    return std::nullopt;
}

}  // namespace kelvra
