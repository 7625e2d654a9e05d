/*
 * Prepares what a parsed command needs and then runs its handler. The runner's declared need
 * decides whether a hub client is built, and with which credential; a missing credential throws
 * before the handler starts. The session only points to the context and the client, so both must
 * outlive the run call.
 */
#include "dispatch.hpp"

#include <optional>
#include <string>

#include "client/credential_checks.hpp"
#include "client/hub_client.hpp"
#include "commands/command.hpp"

namespace kelvra {

void dispatch_command(const cli::Invocation& invocation, const RunContext& context, Io& io) {
    const CommandRunner& runner = runner_of(*invocation.command);
    Session session{
        .json = invocation.json, .command_name = invocation.name(), .context = &context, .tree = invocation.tree()};
    // Lives at function scope because session.client points into it until the handler returns.
    std::optional<HubClient> client;
    ClientLimits limits;
    limits.proxies = proxy_settings(io.env);
    switch (runner.need()) {
    case Need::no_configuration:
    case Need::nothing:
        break;
    case Need::tenant_key:
        if (!context.api_key) throw no_api_key_error();
        client = HubClient::new_tenant(context.hub_url, *context.api_key, limits);
        break;
    case Need::admin_secret: {
        // Warnings about the secret go to standard error, apart from the command's output.
        std::string secret = require_admin_secret(invocation.text("admin_secret"), context.admin_secret,
                                                  [&io](std::string_view warning) { io.err(warning); });
        client = HubClient::new_admin(context.hub_url, std::move(secret), limits);
        break;
    }
    }
    if (client) session.client = &*client;
    runner.run(invocation.options, io, session);
}

}  // namespace kelvra
