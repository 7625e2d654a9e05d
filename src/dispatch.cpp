#include "dispatch.hpp"

#include <iostream>
#include <string>
#include <variant>

#include "client/connection_helpers.hpp"
#include "client/hub_client.hpp"
#include "commands/flight.hpp"
#include "commands/flights.hpp"
#include "commands/profile.hpp"
#include "commands/source_connections.hpp"
#include "core/failure.hpp"
#include "text-fmt/text_fmt.hpp"

namespace kelvra {
namespace {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

[[noreturn]] void not_available(const cli::Command& command) {
    throw Failure(FailureKind::Other,
                  "`" + std::string(cli::command_name(command)) + "` is not available in this build");
}

// Every command that talks to the hub as a tenant, with the client built from the key.
void run_generic(const cli::Cli& cli, const HubClient& client) {
    std::visit(Overloaded{
                   [&](const cli::cmd::Login&) { run_login(client, cli.json); },
                   [&](const cli::cmd::Flights& c) {
                       show_flights(client, cli.json, ensure_zone(c.from), ensure_zone(c.to));
                   },
                   [&](const cli::cmd::Flight& c) { show_ofp(client, cli.json, c.id, c.detail); },
                   // Each other command's handler is called here once it is part of the build.
                   [&](const auto&) { not_available(cli.command); },
               },
               cli.command);
}

// No API key is demanded and no client built: remove and whoami talk to the profile's own hub.
void run_profile(const cli::cmd::Profile& profile, const RunContext& context) {
    std::visit(Overloaded{
                   [](const cli::profile::List&) { profile_list(); },
                   [](const cli::profile::Add& c) {
                       profile_add({c.name, c.api_key, c.base_url, c.web_app_url});
                   },
                   [](const cli::profile::Use& c) { profile_use(c.name); },
                   [&](const cli::profile::Remove& c) {
                       profile_remove(c.name, profile.admin_secret, context.admin_secret);
                   },
                   [](const cli::profile::Whoami&) { profile_whoami(); },
               },
               profile.command);
}

void run_admin(const cli::Cli& cli, const cli::cmd::Admin& admin, const RunContext& context) {
    std::string secret = require_admin_secret(admin.admin_secret, context.admin_secret, std::cerr);
    const HubClient client = HubClient::new_admin(context.hub_url, std::move(secret));
    not_available(cli.command);
}

void run_tui_prelude(const cli::Cli& cli, const RunContext& context) {
    if (!context.api_key) throw no_api_key_error();
    not_available(cli.command);
}

}  // namespace

void dispatch_command(const cli::Cli& cli, RunContext context) {
    std::visit(Overloaded{
                   [&](const cli::cmd::Tui&) { run_tui_prelude(cli, context); },
                   [&](const cli::cmd::Admin& admin) { run_admin(cli, admin, context); },
                   // Their own work decides what they need; no key is demanded here.
                   [&](const cli::cmd::Setup&) { not_available(cli.command); },
                   [&](const cli::cmd::Profile& profile) { run_profile(profile, context); },
                   [&](const cli::cmd::Mcp&) { not_available(cli.command); },
                   [&](const cli::cmd::Man&) { not_available(cli.command); },
                   [&](const cli::cmd::Completions&) { not_available(cli.command); },
                   [&](const auto&) {
                       if (!context.api_key) throw no_api_key_error();
                       const HubClient client = HubClient::new_tenant(context.hub_url, *context.api_key);
                       run_generic(cli, client);
                   },
               },
               cli.command);
}

}  // namespace kelvra
