/*
 * Declares `setup` and prepares what run_setup_wizard needs: an admin client, the input gathered
 * from options and run context, prompts tied to Io, and the path of the profiles file. The steps
 * of the setup itself are left to the wizard.
 */
#include "commands/profile/setup.hpp"
#include <sstream>
#include "client/credential_checks.hpp"
#include "client/hub_client.hpp"
#include "commands/setup/setup_wizard.hpp"
#include "config/profile_store.hpp"
#include "core/program_name.hpp"
#include "core/prompts.hpp"

namespace kelvra {

cli::CommandSpec setup_command() {
    using O = SetupOptions;
    using K = cli::ValueKind;
    using cli::flag, cli::option;
    return leaf_command<O>(
        {.name = "setup",
         .about = "Set up a new tenant interactively — create, issue key, add profile, activate",
         .args = {option("admin_secret", "admin-secret", "ADMIN_SECRET", K::Text,
                         "Admin secret (prefer KELVRA_ADMIN_SECRET env var — CLI flags are visible in process "
                         "listings)")
                      .to(&O::admin_secret),
                  flag("sandbox", "sandbox",
                       "A sandbox tenant: no HALVO credentials, the hub's own mock HALVO and mock Tirna flights "
                       "(hub 4.4.0 or later)")
                      .to(&O::sandbox),
                  option("name", "name", "NAME", K::Text,
                         "The tenant's name, which is also the profile's (prompted if omitted)")
                      .to(&O::name)}},
        Need::nothing, &run_setup);
}

void run_setup(const SetupOptions& options, Io& io, const Session& session) {
    const RunContext& context = session.run_context();
    // Comes first, so a missing admin secret ends the command before any question is asked.
    std::string secret = require_admin_secret(options.admin_secret, context.admin_secret,
                                              [&io](std::string_view warning) { io.err(warning); });
    const HubClient admin = HubClient::new_admin(context.hub_url, std::move(secret));
    // The prompt callbacks hold io by reference, so they must not be kept beyond this call.
    SetupPrompts prompts;
    prompts.line = [&io](std::string_view label) {
        // The label is written through io.out; prompt_line then gets an empty label and a
        // throwaway stream, so whatever it writes there is not shown.
        io.out(label);
        std::ostringstream echo;
        return prompt_line("", io.in(), echo);
    };
    prompts.secret = [&io](std::string_view label) { return prompt_secret(label, io); };
    // Filled by position, so the order must follow SetupInput's members.
    const SetupInput input{options.name, options.sandbox, context.hub_url, context.partner_user,
                           context.partner_password};
    run_setup_wizard(admin, input, prompts, [&io](std::string_view text) { io.out(text); }, profiles_path(io.env),
                     program_name());
}

}  // namespace kelvra
