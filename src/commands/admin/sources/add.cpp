/*
 * Declares `admin sources add` and runs it through `sources_add`. The parsed options are repacked
 * into a `SourceAddOptions`, and two callbacks go along with it: one obtains a password, the other
 * writes text to `io`. Passwords have no option on the command line.
 */
#include "commands/admin/sources/add.hpp"
#include "commands/admin/sources_commands.hpp"
#include "core/prompts.hpp"

#include "commands/admin/admin_args.hpp"

namespace kelvra {

// The two user names need each other, so the parser accepts both or neither. `needs` refers to the
// argument's underscore name.
cli::CommandSpec admin_sources_add_command() {
    using O = AdminSourcesAddOptions;
    using K = cli::ValueKind;
    using cli::flag, cli::option;
    return leaf_command<O>(
        {.name = "add",
         .about = "Add a source. With --partner-user and --customer-user a live HALVO account (its passwords "
                  "are asked for); without, a Tirna source or a sandbox tenant's mock",
         .args = {tenant_arg().to(&O::tenant_id), source_arg().to(&O::source),
                  option("base_url", "base-url", "BASE_URL", K::Text,
                         "The HALVO service URL (https://); default: the server's HALVO_BASE_URL")
                      .to(&O::base_url),
                  option("partner_user", "partner-user", "PARTNER_USER", K::Text)
                      .needs({"customer_user"})
                      .to(&O::partner_user),
                  option("customer_user", "customer-user", "CUSTOMER_USER", K::Text)
                      .needs({"partner_user"})
                      .to(&O::customer_user),
                  option("priority", "priority", "PRIORITY", K::I16,
                         "Lower first, when two sources could answer (0 to 1000; default 100 for HALVO, 50 for "
                         "Tirna)")
                      .to(&O::priority),
                  flag("disabled", "disabled", "Add it switched off: neither synced nor used until `set --enable`")
                      .to(&O::disabled)}},
        Need::admin_secret, &run_admin_sources_add);
}

void run_admin_sources_add(const AdminSourcesAddOptions& options, Io& io, const Session& session) {
    // Filled by position: the base URL and the two users have the same type, so a swapped order
    // would compile and mix them up.
    const SourceAddOptions add{options.tenant_id, options.source,
                               SourceSettings{options.base_url, options.partner_user, options.customer_user},
                               options.priority, options.disabled};
    // Both callbacks hold `io` by reference and must not be called after it is gone.
    sources_add(session.hub(), session.json, add, [&io](std::string_view variable, std::string_view label) {
        // The environment variable is looked up at once, but the prompt is passed as a function,
        // so the user is asked only if `ask_source_password` calls it. It also learns whether
        // input is a terminal.
        return ask_source_password(variable, label, io.env.get(variable), io.in_is_terminal,
                                   [&io](std::string_view prompt) { return prompt_secret(prompt, io); });
    }, [&io](std::string_view text) { io.out(text); });
}

}  // namespace kelvra
