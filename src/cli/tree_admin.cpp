// Hub administration: admin list, create-tenant, issue-key, revoke-key, usage, remove-tenant,
// set-retention, and admin sources (list, add, set, remove, check).
#include "cli/command_tree.hpp"

namespace kelvra::cli {
namespace {
using K = ValueKind;

// Shared by the subcommands that act on one tenant. The read functions below fetch it by the id
// `tenant_id` as a Uuid, so the id and the kind here have to change together with those calls.
ArgSpec tenant_arg() { return positional("tenant_id", "TENANT_ID", K::Uuid).required(); }
// No one_of list is attached: the name is carried as typed text into sources::Add, Set, Remove and
// Check.
ArgSpec source_arg() {
    return positional("source", "SOURCE", K::Text, "The source's name: halvo or tirna").required();
}

// Builds the `sources` branch; read_sources_command must know each subcommand name and argument id
// used here. In `add` the two user options need each other, so --partner-user without
// --customer-user is a usage error. `set` leaves them independent, since it changes just the
// fields given and one user may be replaced alone. --enable and --disable exclude each other, with
// the conflict declared on both flags; giving neither is valid and leaves both false.
CommandSpec define_sources_command() {
    return {
        .name = "sources",
        .about = "A tenant's sources (HALVO, Tirna): list, add, change, remove, check the connection",
        .subcommands = {
            {.name = "list",
             .about = "List a tenant's sources: mode, enabled, priority, whether credentials are stored, last sync, "
                      "settings",
             .args = {tenant_arg()}},
            {.name = "add",
             .about = "Add a source. With --partner-user and --customer-user a live HALVO account (its passwords "
                      "are asked for); without, a Tirna source or a sandbox tenant's mock",
             .args = {tenant_arg(), source_arg(),
                      option("base_url", "base-url", "BASE_URL", K::Text,
                             "The HALVO service URL (https://); default: the server's HALVO_BASE_URL"),
                      option("partner_user", "partner-user", "PARTNER_USER", K::Text).needs({"customer_user"}),
                      option("customer_user", "customer-user", "CUSTOMER_USER", K::Text).needs({"partner_user"}),
                      option("priority", "priority", "PRIORITY", K::I16,
                             "Lower first, when two sources could answer (0 to 1000; default 100 for HALVO, 50 for "
                             "Tirna)"),
                      flag("disabled", "disabled", "Add it switched off: neither synced nor used until `set --enable`")}},
            {.name = "set",
             .about = "Change a source: only the fields given. The tenant's next request uses the change, no "
                      "restart needed",
             .args = {tenant_arg(), source_arg(),
                      option("base_url", "base-url", "BASE_URL", K::Text,
                             "The HALVO service URL; \"\" for the server's default"),
                      option("partner_user", "partner-user", "PARTNER_USER", K::Text),
                      option("customer_user", "customer-user", "CUSTOMER_USER", K::Text),
                      flag("passwords", "passwords",
                           "Replace both HALVO passwords (asked for, or from the KELVRA_SOURCE_PASSWORD_* "
                           "variables)"),
                      option("priority", "priority", "PRIORITY", K::I16, "Lower first (0 to 1000)"),
                      flag("enable", "enable", "Switch the source on").conflicts_with({"disable"}),
                      flag("disable", "disable", "Switch the source off: neither synced nor used to answer requests")
                          .conflicts_with({"enable"})}},
            {.name = "remove",
             .about = "Remove a source's configuration, credentials and sync state; its flights, documents and "
                      "evidence stay",
             .args = {tenant_arg(), source_arg()}},
            {.name = "check",
             .about = "Let the hub log in to the source with the stored credentials (after changing them); exits 1 "
                      "on failure",
             .args = {tenant_arg(), source_arg()}},
        }};
}

// One of the HALVO logins of `create-tenant`. The two relations together make it an either-or with
// --sandbox: without that flag the option must be given, with it the option is refused. The
// `sandbox` flag lists the same ids as conflicts, so a credential added through this helper
// belongs in that list too.
ArgSpec halvo_credential(std::string_view id, std::string_view long_name, std::string_view value_name) {
    return option(id, long_name, value_name, K::Text).required_unless({"sandbox"}).conflicts_with({"sandbox"});
}
}  // namespace

// Builds the `admin` branch. The admin secret is global, so it is declared once here and not
// repeated on the subcommands. `create-tenant` takes either --sandbox or the four HALVO
// credentials; the base URL is refused with --sandbox but stays optional without it.
// `set-retention` needs exactly one of --days and --keep: days is required unless keep is present,
// and conflicts with it when it is. Designated initialisers have to follow the member order of the
// struct, so .args stands before .subcommands throughout.
CommandSpec define_admin_command() {
    return {
        .name = "admin",
        .about = "Tenant and API key management (requires admin secret)",
        .args = {option("admin_secret", "admin-secret", "ADMIN_SECRET", K::Text,
                        "Admin secret — overrides KELVRA_ADMIN_SECRET env var")
                     .global()},
        .subcommands = {
            {.name = "list", .about = "List all tenants"},
            {.name = "create-tenant",
             .about = "Create a new tenant with its own HALVO credentials, or a sandbox tenant without any (--sandbox)",
             .args = {option("name", "name", "NAME", K::Text).required(),
                      flag("sandbox", "sandbox",
                           "A tenant to try the API on: no HALVO credentials, the hub's own mock HALVO and mock "
                           "Tirna flights")
                          .conflicts_with({"halvo_base_url", "halvo_partner_user", "halvo_partner_password",
                                           "halvo_customer_user", "halvo_customer_password"}),
                      option("halvo_base_url", "halvo-base-url", "HALVO_BASE_URL", K::Text,
                             "Override the default HALVO endpoint URL for this tenant")
                          .conflicts_with({"sandbox"}),
                      halvo_credential("halvo_partner_user", "halvo-partner-user", "HALVO_PARTNER_USER"),
                      halvo_credential("halvo_partner_password", "halvo-partner-password", "HALVO_PARTNER_PASSWORD"),
                      halvo_credential("halvo_customer_user", "halvo-customer-user", "HALVO_CUSTOMER_USER"),
                      halvo_credential("halvo_customer_password", "halvo-customer-password",
                                       "HALVO_CUSTOMER_PASSWORD")}},
            {.name = "issue-key",
             .about = "Issue an API key for a tenant (shown once — store it securely)",
             .args = {tenant_arg(),
                      option("label", "label", "LABEL", K::Text,
                             "Who or what uses the key (e.g. \"B. Tallis\", \"efb-app-production\"); required when "
                             "the key can write, because acknowledgements are recorded under it - issue one key per "
                             "dispatcher"),
                      option("scopes", "scopes", "SCOPES", K::Text,
                             "What the key may do, comma-separated: read, write, webhooks (default: all three)")
                          .repeatable(true),
                      option("expires_at", "expires-at", "EXPIRES_AT", K::Text,
                             "When the key stops working, e.g. 2027-01-31T00:00:00Z (default: never)")}},
            {.name = "revoke-key",
             .about = "Revoke an API key by its UUID",
             .args = {positional("key_id", "KEY_ID", K::Uuid).required()}},
            {.name = "usage",
             .about = "Show a tenant's requests per API key: how many, and how many ended in an error, a rate-limit "
                      "refusal or not at all",
             .args = {tenant_arg(),
                      option("from", "from", "FROM", K::Date, "First UTC day, YYYY-MM-DD (default: 29 days before --to)"),
                      option("to", "to", "TO", K::Date, "Last UTC day, included, YYYY-MM-DD (default: today)")}},
            {.name = "remove-tenant",
             .about = "Delete a tenant and all associated data (keys, flights, profiles)",
             .args = {tenant_arg()}},
            {.name = "set-retention",
             .about = "Set how many days after a flight a tenant's originals and evidence content are kept (92 or "
                      "more), or keep them for good",
             .args = {tenant_arg(),
                      option("days", "days", "DAYS", K::I32, "Days after the flight, at least 92 (EASA ORO.MLR.115: three months)")
                          .required_unless({"keep"})
                          .conflicts_with({"keep"}),
                      flag("keep", "keep", "Keep everything for good (the default for every tenant)")}},
            define_sources_command(),
        }};
}

// Turns the matches of `admin sources` into the struct of the chosen subcommand, which then
// converts to SourcesCommand. The ids are plain strings that the compiler cannot check against
// define_sources_command, so renaming one there means renaming it here. Arguments the table marks
// as required are read with require, optional ones with get.
SourcesCommand read_sources_command(const Matches& m) {
    auto [name, sub] = m.subcommand();
    if (name == "list") return sources::List{sub->require<Uuid>("tenant_id")};
    // `add` and `set` read nearly the same options, but `add` has one switch, --disabled, where
    // `set` has the pair --enable and --disable.
    if (name == "add") {
        sources::Add a;
        a.tenant_id = sub->require<Uuid>("tenant_id");
        a.source = sub->require<std::string>("source");
        a.base_url = sub->get<std::string>("base_url");
        a.partner_user = sub->get<std::string>("partner_user");
        a.customer_user = sub->get<std::string>("customer_user");
        // Read as int16_t to match the kind K::I16 in the table. Without --priority no number is
        // filled in here; the defaults named in the help, 100 and 50, are not declared in the
        // table.
        a.priority = sub->get<std::int16_t>("priority");
        a.disabled = sub->flag("disabled");
        return a;
    }
    // An option left out has to stay distinguishable from one that was given, because `set`
    // changes just the fields named. That is why these are read with get and no default is
    // declared for them.
    if (name == "set") {
        sources::Set s;
        s.tenant_id = sub->require<Uuid>("tenant_id");
        s.source = sub->require<std::string>("source");
        s.base_url = sub->get<std::string>("base_url");
        s.partner_user = sub->get<std::string>("partner_user");
        s.customer_user = sub->get<std::string>("customer_user");
        // Records just the wish to replace the passwords; the passwords themselves are not
        // arguments of this command.
        s.passwords = sub->flag("passwords");
        s.priority = sub->get<std::int16_t>("priority");
        // Two separate flags carry three cases: enable alone, disable alone, or neither, which
        // asks for no change. The table's conflict rules out both being true.
        s.enable = sub->flag("enable");
        s.disable = sub->flag("disable");
        return s;
    }
    // Both subcommands take the same two arguments, so they are read once and the name is tested
    // again to pick the result type.
    if (name == "remove" || name == "check") {
        Uuid tenant = sub->require<Uuid>("tenant_id");
        std::string source = sub->require<std::string>("source");
        if (name == "remove") return sources::Remove{tenant, std::move(source)};
        return sources::Check{tenant, std::move(source)};
    }
    // Reached when a subcommand is in the table but has no branch above. The function ends here
    // without returning a value, so this call must not return.
    unknown_subcommand(name);
}

// Turns the matches of `admin` into the struct of the chosen subcommand. It descends one level:
// `sub` holds the matches of the subcommand, and the arguments are read from there and not from
// `m`. The admin secret is not part of the result.
AdminCommand read_admin_command(const Matches& m) {
    auto [name, sub] = m.subcommand();
    if (name == "list") return admin::List{};
    if (name == "create-tenant") {
        admin::CreateTenant c;
        c.name = sub->require<std::string>("name");
        c.sandbox = sub->flag("sandbox");
        // The five HALVO values are read the same way for both sorts of tenant. Whether they had
        // to be given was settled by the table's relations: with --sandbox they are absent,
        // without it the two users and two passwords are present and just the base URL may be
        // missing.
        c.halvo_base_url = sub->get<std::string>("halvo_base_url");
        c.halvo_partner_user = sub->get<std::string>("halvo_partner_user");
        c.halvo_partner_password = sub->get<std::string>("halvo_partner_password");
        c.halvo_customer_user = sub->get<std::string>("halvo_customer_user");
        c.halvo_customer_password = sub->get<std::string>("halvo_customer_password");
        return c;
    }
    if (name == "issue-key") {
        admin::IssueKey k;
        k.tenant_id = sub->require<Uuid>("tenant_id");
        // Read as optional although the help ties it to keys that can write: that condition
        // depends on the scopes, and the table declares no relation for it.
        k.label = sub->get<std::string>("label");
        // The option is repeatable, so get_all collects its values into a list; get would fit a
        // single value.
        k.scopes = sub->get_all<std::string>("scopes");
        k.expires_at = sub->get<std::string>("expires_at");
        return k;
    }
    if (name == "revoke-key") return admin::RevokeKey{sub->require<Uuid>("key_id")};
    if (name == "usage") {
        admin::Usage u;
        u.tenant_id = sub->require<Uuid>("tenant_id");
        // Both days may be absent. The defaults in the help, today and 29 days before --to, are
        // not filled in here, so code that uses admin::Usage has to handle missing dates.
        u.from = sub->get<CalendarDate>("from");
        u.to = sub->get<CalendarDate>("to");
        return u;
    }
    if (name == "remove-tenant") return admin::RemoveTenant{sub->require<Uuid>("tenant_id")};
    if (name == "set-retention") {
        admin::SetRetention s;
        s.tenant_id = sub->require<Uuid>("tenant_id");
        // Either days has a value or keep is true, by the relations declared on --days. With
        // `--days 120` this yields 120 and false; with `--keep`, no number and true.
        s.days = sub->get<std::int32_t>("days");
        s.keep = sub->flag("keep");
        return s;
    }
    // The one subcommand with a further level: its own matches go to read_sources_command, and the
    // result is wrapped so that it fits in AdminCommand.
    if (name == "sources") return admin::Sources{read_sources_command(*sub)};
    // Like the end of read_sources_command, this must not return; a subcommand added to
    // define_admin_command needs a branch above to avoid ending here.
    unknown_subcommand(name);
}

}  // namespace kelvra::cli
