/*
 * Declares the command line of `admin create-tenant`, where a sandbox tenant and a tenant with
 * HALVO settings exclude each other. `leaf_command` joins the argument list, the admin secret
 * requirement and the run function, and each `.to` names the option member that receives the
 * parsed value.
 */
#include "commands/admin/create_tenant.hpp"

#include "commands/admin/admin_args.hpp"

namespace kelvra {

// Arguments refer to one another by their first name, the one with underscores (`halvo_base_url`),
// not by the dashed spelling typed by the user. A renamed argument must therefore be renamed in
// the `conflicts_with` lists too. A new HALVO option also belongs in the list under `sandbox`, or
// the two could be given together.
cli::CommandSpec admin_create_tenant_command() {
    using O = AdminCreateTenantOptions;
    using K = cli::ValueKind;
    using cli::flag, cli::option;
    return leaf_command<O>(
        {.name = "create-tenant",
         .about = "Create a new tenant with its own HALVO credentials, or a sandbox tenant without any (--sandbox)",
         .args = {option("name", "name", "NAME", K::Text).required().to(&O::name),
                  flag("sandbox", "sandbox",
                       "A tenant to try the API on: no HALVO credentials, the hub's own mock HALVO and mock "
                       "Tirna flights")
                      .conflicts_with({"halvo_base_url", "halvo_partner_user", "halvo_partner_password",
                                       "halvo_customer_user", "halvo_customer_password"})
                      .to(&O::sandbox),
                  option("halvo_base_url", "halvo-base-url", "HALVO_BASE_URL", K::Text,
                         "Override the default HALVO endpoint URL for this tenant")
                      .conflicts_with({"sandbox"})
                      .to(&O::halvo_base_url),
                  halvo_credential("halvo_partner_user", "halvo-partner-user", "HALVO_PARTNER_USER")
                      .to(&O::halvo_partner_user),
                  halvo_credential("halvo_partner_password", "halvo-partner-password", "HALVO_PARTNER_PASSWORD")
                      .to(&O::halvo_partner_password),
                  halvo_credential("halvo_customer_user", "halvo-customer-user", "HALVO_CUSTOMER_USER")
                      .to(&O::halvo_customer_user),
                  halvo_credential("halvo_customer_password", "halvo-customer-password", "HALVO_CUSTOMER_PASSWORD")
                      .to(&O::halvo_customer_password)}},
        Need::admin_secret, &run_admin_create_tenant);
}

void run_admin_create_tenant(const AdminCreateTenantOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
