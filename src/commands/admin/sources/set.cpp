/*
 * Declares `admin sources set` and runs it through `sources_set`, with one callback that obtains
 * passwords and one that writes the result. Only the given fields are meant to change, so the
 * options must keep "not given" apart from a value, which the `std::optional` members do.
 */
#include "commands/admin/sources/set.hpp"
#include "commands/admin/sources_commands.hpp"
#include "core/prompts.hpp"

#include "commands/admin/admin_args.hpp"

namespace kelvra {

// Unlike in `add`, neither user name needs the other, so one can be changed alone. `--enable` and
// `--disable` are two flags because there are three cases: on, off, and neither given.
cli::CommandSpec admin_sources_set_command() {
    using O = AdminSourcesSetOptions;
    using K = cli::ValueKind;
    using cli::flag, cli::option;
    return leaf_command<O>(
        {.name = "set",
         .about = "Change a source: only the fields given. The tenant's next request uses the change, no "
                  "restart needed",
         .args = {tenant_arg().to(&O::tenant_id), source_arg().to(&O::source),
                  option("base_url", "base-url", "BASE_URL", K::Text,
                         "The HALVO service URL; \"\" for the server's default")
                      .to(&O::base_url),
                  option("partner_user", "partner-user", "PARTNER_USER", K::Text).to(&O::partner_user),
                  option("customer_user", "customer-user", "CUSTOMER_USER", K::Text).to(&O::customer_user),
                  flag("passwords", "passwords",
                       "Replace both HALVO passwords (asked for, or from the KELVRA_SOURCE_PASSWORD_* "
                       "variables)")
                      .to(&O::passwords),
                  option("priority", "priority", "PRIORITY", K::I16, "Lower first (0 to 1000)").to(&O::priority),
                  flag("enable", "enable", "Switch the source on").conflicts_with({"disable"}).to(&O::enable),
                  flag("disable", "disable", "Switch the source off: neither synced nor used to answer requests")
                      .conflicts_with({"enable"})
                      .to(&O::disable)}},
        Need::admin_secret, &run_admin_sources_set);
}

void run_admin_sources_set(const AdminSourcesSetOptions& options, Io& io, const Session& session) {
    // Filled by position, so the order must follow the struct. `enable` and `disable` are both
    // bool and would swap unnoticed. A base URL given as "" arrives as a present, empty string,
    // not as an absent one.
    const SourceSetOptions set{options.tenant_id, options.source,
                               SourceSettings{options.base_url, options.partner_user, options.customer_user},
                               options.passwords, options.priority, options.enable, options.disable};
    // Supplies a password by variable name and label, from the environment value or the prompt, as
    // `ask_source_password` decides. The `--passwords` flag carries no password itself; it only
    // travels in `set`.
    sources_set(session.hub(), session.json, set, [&io](std::string_view variable, std::string_view label) {
        return ask_source_password(variable, label, io.env.get(variable), io.in_is_terminal,
                                   [&io](std::string_view prompt) { return prompt_secret(prompt, io); });
    }, [&io](std::string_view text) { io.out(text); });
}

}  // namespace kelvra
