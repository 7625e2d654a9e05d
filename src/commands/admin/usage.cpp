/*
 * Declares the `usage` leaf of the admin commands, which needs the admin secret, and ties its
 * tenant and date arguments to the fields of AdminUsageOptions.
 */
#include "commands/admin/usage.hpp"

#include "commands/admin/admin_args.hpp"

namespace kelvra {

cli::CommandSpec admin_usage_command() {
    using O = AdminUsageOptions;
    using K = cli::ValueKind;
    using cli::option;
    // The default days appear only in the help texts; the fields are optionals, so nothing here
    // fills in an omitted --from or --to.
    return leaf_command<O>(
        {.name = "usage",
         .about = "Show a tenant's requests per API key: how many, and how many ended in an error, a rate-limit "
                  "refusal or not at all",
         .args = {tenant_arg().to(&O::tenant_id),
                  option("from", "from", "FROM", K::Date, "First UTC day, YYYY-MM-DD (default: 29 days before --to)")
                      .to(&O::from),
                  option("to", "to", "TO", K::Date, "Last UTC day, included, YYYY-MM-DD (default: today)").to(&O::to)}},
        Need::admin_secret, &run_admin_usage);
}

void run_admin_usage(const AdminUsageOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
