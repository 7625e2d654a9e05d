// The top level: --json and the 29 commands in their fixed order, and the top-level reader.
#include "cli/command_tree.hpp"

#include "core/program_name.hpp"

namespace kelvra::cli {
namespace {

// The order of the calls below is the order of the top-level subcommands, so a new command goes
// where it should be listed.
CommandSpec build_tree() {
    CommandSpec top{
        .name = "kelvra",
        .about = "CLI for the HALVO EFB flight planning API",
        .args = {flag("json", "json", "Output raw JSON instead of formatted tables").global()},
        .has_version = true,
        .version = program_version(),
    };
    // flag() sets no value name, so it is filled in afterwards; front() is --json, the only
    // argument here. Its kind stays Flag, so it still takes no value.
    top.args.front().value_name = "JSON";
    // Takes the list by value so that each spec can be moved out of it. Growing subcommands may
    // relocate the specs, so pointers into the tree must wait until it is finished.
    auto append = [&](std::vector<CommandSpec> commands) {
        for (CommandSpec& c : commands) top.subcommands.push_back(std::move(c));
    };
    append(define_flight_query_commands());
    top.subcommands.push_back(define_exceptions_command());
    top.subcommands.push_back(define_package_command());
    append(define_plan_commands());
    top.subcommands.push_back(define_profile_command());
    top.subcommands.push_back(define_notams_command());
    top.subcommands.push_back(define_webhooks_command());
    top.subcommands.push_back(define_events_command());
    top.subcommands.push_back(define_evidence_command());
    top.subcommands.push_back(define_notes_command());
    top.subcommands.push_back(define_analytics_command());
    top.subcommands.push_back(define_canonical_command());
    top.subcommands.push_back(define_airport_command());
    top.subcommands.push_back(define_mcp_command());
    top.subcommands.push_back(define_admin_command());
    top.subcommands.push_back(define_completions_command());
    top.subcommands.push_back(define_man_command());
    return top;
}

}  // namespace

// Built on the first call and unchanged afterwards, so pointers to its specs stay valid while the
// program runs. If building throws, for instance the logic_error of a mismatched binding, the next
// call builds again.
const CommandSpec& command_tree() {
    static const CommandSpec tree = build_tree();
    return tree;
}

// Has to throw on every path, because it is declared noreturn and read_command counts on it not
// coming back.
void unknown_subcommand(std::string_view name) {
    throw ReadError("the subcommand '" + std::string(name) + "' wasn't recognized");
}

Cli read_command(const Matches& top) {
    Cli cli;
    cli.json = top.flag("json");
    // Throws ReadError when no subcommand was chosen, so everything below has a name and its
    // matches.
    auto [name, m] = top.subcommand();
    const Matches& sub = *m;
    // One reader serves all these names and returns a whole Command, so it is given the name to
    // tell them apart. airport is read here too, although its definition is appended separately,
    // near the end of the tree.
    if (name == "login" || name == "flights" || name == "search" || name == "history" || name == "status" ||
        name == "flight" || name == "atc" || name == "weather" || name == "sigmets" || name == "refresh" ||
        name == "airport") {
        cli.command = read_flight_query_command(name, sub);
    } else if (name == "wb" || name == "eff" || name == "tui" || name == "setup") {
        cli.command = read_plan_command(name, sub);
    } else if (name == "exceptions") {
        // This reader returns only the nested command, which is wrapped here in its top-level
        // alternative. Readers such as read_events_command return the alternative itself and need
        // no wrapping.
        cli.command = cmd::Exceptions{read_exceptions_command(sub)};
    } else if (name == "package") {
        cli.command = cmd::Package{read_package_command(sub)};
    } else if (name == "profile") {
        cmd::Profile p;
        // The secret is read from the group's own matches, beside the nested command rather than
        // inside it. When it is absent the optional is empty, and reading goes on.
        p.admin_secret = sub.get<std::string>("admin_secret");
        p.command = read_profile_command(sub);
        cli.command = std::move(p);
    } else if (name == "notams") {
        cli.command = cmd::Notams{read_notams_command(sub)};
    } else if (name == "webhooks") {
        cli.command = cmd::Webhooks{read_webhooks_command(sub)};
    } else if (name == "events") {
        cli.command = read_events_command(sub);
    } else if (name == "evidence") {
        cli.command = cmd::Evidence{read_evidence_command(sub)};
    } else if (name == "notes") {
        cli.command = cmd::Notes{read_notes_command(sub)};
    } else if (name == "analytics") {
        cli.command = cmd::Analytics{read_analytics_command(sub)};
    } else if (name == "canonical") {
        cli.command = cmd::Canonical{read_canonical_command(sub)};
    } else if (name == "mcp") {
        cli.command = read_mcp_command(sub);
    } else if (name == "admin") {
        cmd::Admin a;
        a.admin_secret = sub.get<std::string>("admin_secret");
        a.command = read_admin_command(sub);
        cli.command = std::move(a);
    } else if (name == "completions") {
        cli.command = read_completions_command(sub);
    } else if (name == "man") {
        cli.command = read_man_command(sub);
    } else {
        // Reached when a command is defined in the tree but has no branch above: its line parses
        // and then fails here. A new command therefore needs both.
        unknown_subcommand(name);
    }
    return cli;
}

// Looks the name up by the variant's index, so the table must follow the order of Command's
// alternatives: index 0 gives "login", 12 gives "wb" and 24 gives "airport".
std::string_view command_name(const Command& command) {
    static constexpr std::string_view names[] = {
        "login",   "flights", "search",   "history",  "status",   "flight",    "atc",     "weather",
        "sigmets", "refresh", "exceptions", "package", "wb",      "eff",       "tui",     "setup",
        "profile", "notams",  "webhooks", "events",   "evidence", "notes",     "analytics", "canonical",
        "airport", "mcp",     "admin",    "completions", "man"};
    // Catches an alternative added or removed without its name, but compares counts only; two
    // swapped names would still compile and be reported for each other.
    static_assert(std::size(names) == std::variant_size_v<Command>);
    return names[command.index()];
}

}  // namespace kelvra::cli
