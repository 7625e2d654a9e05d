#include "commands/profile/whoami.hpp"

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "client/endpoints/tenant_endpoints.hpp"
#include "client/hub_client.hpp"
#include "commands/login/login.hpp"
#include "commands/output/no_active_profile.hpp"
#include "config/profile_store.hpp"
#include "core/error_chain.hpp"
#include "core/error_report.hpp"
#include "core/failure.hpp"
#include "core/terminal_safe.hpp"
#include "text-fmt/url_redaction.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

// A note when the shell names another hub: whoami checks the profile's own.
void note_other_hub_url(Io& io, const std::string& active, const Profile& profile) {
    const std::optional<std::string> env = io.env.get("KELVRA_HUB_URL");
    if (!env || !utf8::is_valid(*env)) return;
    const std::string_view trimmed = utf8::trim(*env);
    if (trimmed.empty() || same_hub_url(trimmed, profile.base_url)) return;
    // One line, like the start-up notes, whatever the variable holds.
    io.err(terminal_safe_line("note: profile whoami checks the active profile '" + active + "'; KELVRA_HUB_URL " +
                              redact_url(*env) + " is not used here") +
           "\n");
}

// The key was not confirmed: the run ends with the exit code of the failure. The card's
// FAILED line already shows the outermost message, so the report names only what lies below it.
[[noreturn]] void fail_unconfirmed(const std::string& active, const std::exception_ptr& error) {
    // FailureKind is numbered like the exit codes, and exit_code_for gives only those.
    const auto kind = static_cast<FailureKind>(exit_code_for(error));
    Failure unconfirmed(kind, "could not confirm the API key of profile '" + active + "'");
    const std::exception_ptr cause = error_cause(error);
    if (!cause) throw unconfirmed;
    try {
        std::rethrow_exception(cause);
    } catch (...) {
        std::throw_with_nested(unconfirmed);
    }
}

}  // namespace

cli::CommandSpec profile_whoami_command() {
    using O = ProfileWhoamiOptions;
    return leaf_command<O>(
        {.name = "whoami", .about = "Show the active profile and confirm the API key works"},
        Need::nothing, &run_profile_whoami);
}

void run_profile_whoami(const ProfileWhoamiOptions&, Io& io, const Session&) {
    const ProfileStore store = load_profiles(io.env);
    if (!store.active) throw no_active_profile_error();
    const auto found = store.profiles.find(*store.active);
    if (found == store.profiles.end())
        throw Failure(FailureKind::Other, "Active profile '" + *store.active + "' not found in profiles file.");
    const Profile& profile = found->second;
    note_other_hub_url(io, *store.active, profile);

    io.out(terminal_safe("Active profile : " + *store.active + "\n" + "Server         : " + redact_url(profile.base_url) + "\n" +
                         "Key            : " + mask_api_key(profile.api_key) + "\n"));
    std::vector<SourceConnection> connections;
    try {
        ClientLimits limits;
        limits.proxies = proxy_settings(io.env);
        const HubClient client = HubClient::new_tenant(profile.base_url, profile.api_key, limits);
        connections = check_source_connections(client);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        io.out("Sources        : FAILED — " + terminal_safe_line(error_outer_message(error)) + "\n");
        fail_unconfirmed(*store.active, error);
    }
    print_source_connections(io, connections, "Source         : ");
}

}  // namespace kelvra
