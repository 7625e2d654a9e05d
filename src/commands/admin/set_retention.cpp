/*
 * Declares the command line of `admin set-retention`, which asks for either a number of days or an
 * explicit wish to keep everything.
 */
#include "commands/admin/set_retention.hpp"

#include "commands/admin/admin_args.hpp"

namespace kelvra {

// `required_unless` and `conflicts_with` on `days` work as a pair: the first refuses a call with
// neither option, the second a call with both. Dropping either would let an undecided or
// contradictory request through.
cli::CommandSpec admin_set_retention_command() {
    using O = AdminSetRetentionOptions;
    using K = cli::ValueKind;
    using cli::flag, cli::option;
    return leaf_command<O>(
        {.name = "set-retention",
         .about = "Set how many days after a flight a tenant's originals and evidence content are kept (92 or "
                  "more), or keep them for good",
         .args = {tenant_arg().to(&O::tenant_id),
                  option("days", "days", "DAYS", K::I32, "Days after the flight, at least 92 (EASA ORO.MLR.115: three months)")
                      .required_unless({"keep"})
                      .conflicts_with({"keep"})
                      .to(&O::days),
                  flag("keep", "keep", "Keep everything for good (the default for every tenant)").to(&O::keep)}},
        Need::admin_secret, &run_admin_set_retention);
}

void run_admin_set_retention(const AdminSetRetentionOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
