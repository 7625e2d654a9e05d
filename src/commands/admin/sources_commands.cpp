/*
 * Carries out the source subcommands against the hub through the admin client. Where a source is
 * named, its name is checked first, then one endpoint operation is called, and its result goes to
 * `out` as a JSON record or as text. Adding and changing both fill a SourceChange, in which a
 * field left unset means the option was not given, and turn it into the request body. Failures are
 * raised as exceptions, so a report line is written only once the hub call has returned.
 */
#include "commands/admin/sources_commands.hpp"

#include <stdexcept>

#include "client/endpoints/admin_endpoints.hpp"
#include "core/terminal_safe.hpp"
#include "json-io/record.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

constexpr std::string_view kPartnerVariable = "KELVRA_SOURCE_PASSWORD_PARTNER";
constexpr std::string_view kCustomerVariable = "KELVRA_SOURCE_PASSWORD_CUSTOMER";

// The heading belongs to the text form only; with --json the record stands alone, so the output
// stays one parseable document.
void print_admin_source(bool json, const std::string& heading, const AdminSource& source, const TextSink& out) {
    out(json ? jio::write_record(source, jio::Layout::pretty) + "\n" : admin_source_card(heading, source));
}

// Covers the three settings texts only; sources_set tests passwords, priority and the enabled flag
// separately.
bool has_settings(const SourceSettings& s) { return s.base_url || s.partner_user || s.customer_user; }

}  // namespace

std::string ask_source_password(std::string_view variable, std::string_view label,
                                const std::optional<std::string>& value, bool stdin_is_terminal,
                                const std::function<std::string(std::string_view label)>& prompt) {
    // A variable that is set but empty or not valid UTF-8 is no error by itself: it falls through
    // to the terminal check like an unset one.
    if (value && !value->empty() && utf8::is_valid(*value)) return *value;
    if (!stdin_is_terminal)
        throw std::runtime_error(std::string(variable) + " is not set and there is no terminal to ask for the password");
    std::string password = prompt(label);
    // An empty answer ends the command instead of asking again, so the prompt runs at most once
    // per password.
    if (password.empty()) throw std::runtime_error("the password cannot be empty");
    return password;
}

// The two passwords are obtained as a pair, and an exception on the partner one means the customer
// one is not asked for.
SourcePasswords source_passwords(const PasswordAsker& ask) {
    SourcePasswords passwords;
    passwords.partner_password = ask(kPartnerVariable, "  Partner password : ");
    passwords.customer_password = ask(kCustomerVariable, "  Customer password: ");
    return passwords;
}

void sources_list(const HubClient& admin, bool json, const Uuid& tenant_id, const TextSink& out) {
    const auto sources = list_admin_sources(admin, tenant_id);
    out(json ? jio::write_record(sources, jio::Layout::pretty) + "\n" : admin_sources_text(tenant_id, sources));
}

void sources_check(const HubClient& admin, bool json, const Uuid& tenant_id, const std::string& source,
                   const TextSink& out) {
    check_source_name(source);
    const SourceConnection connection = check_admin_source(admin, tenant_id, source);
    if (json)
        out(jio::write_record(connection, jio::Layout::pretty) + "\n");
    else
        out(terminal_safe_line(fmt_source_connection(connection, static_cast<std::uint16_t>(source.size()))) + "\n");
    // Thrown after the output, so the caller gets the record or line and the error as well. Other
    // connection states return normally.
    if (connection.state == ConnectionState::failed)
        throw std::runtime_error("the hub could not connect to " + source + " for tenant " + tenant_id.to_string());
}

void sources_remove(const HubClient& admin, const Uuid& tenant_id, const std::string& source, const TextSink& out) {
    check_source_name(source);
    remove_admin_source(admin, tenant_id, source);
    out("Source " + source + " removed from tenant " + tenant_id.to_string() +
        ". Its flights, documents and evidence stay in the hub.\n");
}

void sources_add(const HubClient& admin, bool json, const SourceAddOptions& options, const PasswordAsker& ask,
                 const TextSink& out) {
    check_source_name(options.source);
    SourceChange change;
    change.source = options.source;
    change.settings = options.settings;
    // Giving a partner user is what brings up the password questions; without one the asker is not
    // called and the change carries no passwords.
    if (options.settings.partner_user) change.passwords = source_passwords(ask);
    // Set only when the source is to start disabled; otherwise the field stays unset and the
    // request makes no statement about it.
    if (options.disabled) change.enabled = false;
    change.priority = options.priority;
    const AdminSource added = add_admin_source(admin, options.tenant_id, source_change_body(change));
    print_admin_source(json, "Source " + options.source + " added to tenant " + options.tenant_id.to_string() + ":",
                       added, out);
}

void sources_set(const HubClient& admin, bool json, const SourceSetOptions& options, const PasswordAsker& ask,
                 const TextSink& out) {
    check_source_name(options.source);
    SourceChange change;
    // The source name is not put in the change, unlike in sources_add: it goes to the endpoint
    // operation as the argument that says which source to change.
    change.settings = options.settings;
    if (options.passwords) change.passwords = source_passwords(ask);
    // When both flags arrive here, enable wins.
    if (options.enable)
        change.enabled = true;
    else if (options.disable)
        change.enabled = false;
    change.priority = options.priority;
    // Tests whether a value was given, not what it is: --disable alone stores false in `enabled`
    // and still counts as a change. The check comes before the hub call, so an empty change is not
    // sent.
    if (!has_settings(change.settings) && !change.passwords && !change.priority && !change.enabled)
        throw std::runtime_error(
            "nothing to change: give --base-url, --partner-user, --customer-user, --passwords, --priority, --enable "
            "or --disable");
    const AdminSource changed =
        change_admin_source(admin, options.tenant_id, options.source, source_change_body(change));
    print_admin_source(json, "Source " + options.source + " of tenant " + options.tenant_id.to_string() + " changed:",
                       changed, out);
}

}  // namespace kelvra
