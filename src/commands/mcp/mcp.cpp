/*
 * Declares the `mcp` command and, with `--print-config`, writes the entry that an assistant's
 * configuration needs. The entry is built by print_mcp_config, which gets its two outputs as
 * callbacks.
 */
#include "commands/mcp/mcp.hpp"
#include "config/profile_store.hpp"
#include "mcp/print_config.hpp"

namespace kelvra {

cli::CommandSpec mcp_command() {
    using O = McpOptions;
    using K = cli::ValueKind;
    using cli::flag, cli::option;
    // Registered with Need::nothing, unlike commands that talk to the hub with a tenant key, so
    // the configuration entry can be printed before a key exists. `--client` is tied to
    // `--print-config` and limited to two names; leaving it out means both clients.
    return leaf_command<O>(
        {.name = "mcp",
         .about = "Serve the hub to an AI assistant (Claude Desktop, Claude Code, any MCP client): an MCP server "
                  "on stdin/stdout with read-only tools",
         .args = {option("profile", "profile", "PROFILE", K::Text,
                         "The saved profile to serve, for this run only (default: the active profile). Give the "
                         "assistant a profile of its own, with a key that has only the read scope")
                      .to(&O::profile),
                  flag("verbose", "verbose",
                       "Log each request (method, tool, outcome, duration) to stderr, never the answers")
                      .to(&O::verbose),
                  flag("print_config", "print-config",
                       "Print the entry for the assistant's configuration instead of serving: this `kelvra` with "
                       "`mcp --profile NAME` (needs --profile)")
                      .to(&O::print_config),
                  option("client", "client", "CLIENT", K::Text, "The client --print-config writes for (default: both)")
                      .one_of({"claude-desktop", "claude-code"})
                      .needs({"print_config"})
                      .to(&O::client)}},
        Need::nothing, &run_mcp);
}

void run_mcp(const McpOptions& options, Io& io, const Session& session) {
    if (!options.print_config) not_available(session);
    // The entry itself goes to standard output and remarks go to standard error, so the output can
    // be redirected to a file without them. The path of the profile store is derived from the
    // environment held in `io`.
    mcp::print_mcp_config(
        options.profile, options.client, profiles_path(io.env), [&io](std::string_view text) { io.out(text); },
        [&io](std::string_view line) { io.err(line); });
}

}  // namespace kelvra
