#pragma once
// The program's command tree (definitions) and the readers that turn its matches into a Cli.
// One file per group of commands holds a group's definition next to its reader.
#include "cli/cli.hpp"
#include "cli/command_spec.hpp"
#include "cli/matches.hpp"

namespace kelvra::cli {

// The whole tree: the top-level command with --json and the 29 commands. Built once.
const CommandSpec& command_tree();

// Reads the top-level matches; ReadError for a missing argument or subcommand.
Cli read_command(const Matches& top);

// Definitions, in the order of the top-level list.
std::vector<CommandSpec> define_flight_query_commands();  // login .. refresh
CommandSpec define_exceptions_command();
CommandSpec define_package_command();
std::vector<CommandSpec> define_plan_commands();  // wb, eff, tui, setup
CommandSpec define_profile_command();
CommandSpec define_notams_command();
CommandSpec define_webhooks_command();
CommandSpec define_events_command();
CommandSpec define_evidence_command();
CommandSpec define_notes_command();
CommandSpec define_analytics_command();
CommandSpec define_canonical_command();
CommandSpec define_airport_command();
CommandSpec define_mcp_command();
CommandSpec define_admin_command();
CommandSpec define_completions_command();
CommandSpec define_man_command();

// Readers: each takes the matches of its own command.
Command read_flight_query_command(std::string_view name, const Matches& m);  // login .. refresh
ExceptionsCommand read_exceptions_command(const Matches& m);
PackageCommand read_package_command(const Matches& m);
Command read_plan_command(std::string_view name, const Matches& m);  // wb, eff, tui, setup
ProfileCommand read_profile_command(const Matches& m);
NotamsCommand read_notams_command(const Matches& m);
LiveNotamFilter read_live_notam_filter(const Matches& m);
WebhooksCommand read_webhooks_command(const Matches& m);
cmd::Events read_events_command(const Matches& m);
EvidenceCommand read_evidence_command(const Matches& m);
NotesCommand read_notes_command(const Matches& m);
AnalyticsCommand read_analytics_command(const Matches& m);
TimeWindow read_time_window(const Matches& m);
CanonicalCommand read_canonical_command(const Matches& m);
cmd::Mcp read_mcp_command(const Matches& m);
AdminCommand read_admin_command(const Matches& m);
SourcesCommand read_sources_command(const Matches& m);
cmd::Completions read_completions_command(const Matches& m);
cmd::Man read_man_command(const Matches& m);

// "the subcommand '{}' wasn't recognized"
[[noreturn]] void unknown_subcommand(std::string_view name);

}  // namespace kelvra::cli
