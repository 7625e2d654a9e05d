/*
 * Declares the command that either serves the hub over stdin and stdout or prints a client
 * configuration entry. The two modes finish differently: serving ends the whole process through
 * end_server_run, whether it succeeded or failed, while printing returns to the caller and lets
 * its errors propagate.
 */
#include "faces/mcp.hpp"

#include <cstdlib>
#include <exception>

#include "client/http_transport.hpp"
#include "config/profile_store.hpp"
#include "core/error_report.hpp"
#include "mcp/print_config.hpp"
#include "mcp/server.hpp"

namespace kelvra {

// Need::nothing means dispatch_command neither asks for a key nor builds a client; serve_stdio
// gets the run context and the profile option instead. `client` is tied to --print-config, so it
// has no part in serving.
cli::CommandSpec mcp_command() {
    using O = McpOptions;
    using K = cli::ValueKind;
    using cli::flag, cli::option;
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

namespace {

// The key-scope thread is never joined and may still be inside the hub client: no way out
// of a server run may run static destructors under it. Every write is flushed already.
[[noreturn]] void end_server_run(Io& io, const std::exception_ptr& error, bool json) {
    // No error means the serving ended normally, with exit code 0. Otherwise the error is rendered
    // here, because the process ends before any caller could report it.
    int code = 0;
    if (error) {
        code = exit_code_for(error);
        io.err(render_error(error, code, json) + "\n");
    }
    std::_Exit(code);
}

}  // namespace

void run_mcp(const McpOptions& options, Io& io, const Session& session) {
    if (!options.print_config) {
        // Everything thrown while serving is kept here, so both outcomes leave through the same
        // exit.
        std::exception_ptr error;
        try {
            // Checked first, since the protocol runs over these streams.
            mcp::require_standard_streams();
            mcp::ServeOptions serve;
            serve.limits.proxies = proxy_settings(io.env);
            mcp::serve_stdio(session.run_context(), options.profile, options.verbose, io, std::move(serve));
        } catch (...) {
            error = std::current_exception();
        }
        end_server_run(io, error, session.json);
    }
    // The entry goes to standard output and the remarks to standard error, so redirecting the
    // output captures the entry alone.
    mcp::print_mcp_config(
        options.profile, options.client, profiles_path(io.env), [&io](std::string_view text) { io.out(text); },
        [&io](std::string_view line) { io.err(line); });
}

}  // namespace kelvra
