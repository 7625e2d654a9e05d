/*
 * Declares the command line of `admin issue-key`: one tenant, plus an optional label, scopes and
 * expiry. The three options land in `std::optional` members, so an option that was not given stays
 * distinct from one given as empty text.
 */
#include "commands/admin/issue_key.hpp"

#include "commands/admin/admin_args.hpp"

namespace kelvra {

// `scopes` is repeatable because its member is a vector of strings. `expires_at` is taken as plain
// text, so the parser does not check it as a date. The label is optional to the parser, although
// its help text ties it to keys that can write.
cli::CommandSpec admin_issue_key_command() {
    using O = AdminIssueKeyOptions;
    using K = cli::ValueKind;
    using cli::option;
    return leaf_command<O>(
        {.name = "issue-key",
         .about = "Issue an API key for a tenant (shown once — store it securely)",
         .args = {tenant_arg().to(&O::tenant_id),
                  option("label", "label", "LABEL", K::Text,
                         "Who or what uses the key (e.g. \"B. Tallis\", \"efb-app-production\"); required when "
                         "the key can write, because acknowledgements are recorded under it - issue one key per "
                         "dispatcher")
                      .to(&O::label),
                  option("scopes", "scopes", "SCOPES", K::Text,
                         "What the key may do, comma-separated: read, write, webhooks (default: all three)")
                      .repeatable(true)
                      .to(&O::scopes),
                  option("expires_at", "expires-at", "EXPIRES_AT", K::Text,
                         "When the key stops working, e.g. 2027-01-31T00:00:00Z (default: never)")
                      .to(&O::expires_at)}},
        Need::admin_secret, &run_admin_issue_key);
}

void run_admin_issue_key(const AdminIssueKeyOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
