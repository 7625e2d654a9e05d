/*
 * Declares `profile remove` and drops a profile from the store, first trying to delete its tenant
 * on the hub if one is recorded. The hub step is best effort: delete_profile_tenant reports its
 * failures as warnings, and the local removal follows regardless.
 */
#include "commands/profile/remove.hpp"

#include <exception>
#include <utility>

#include "client/credential_checks.hpp"
#include "client/endpoints/admin_endpoints.hpp"
#include "client/hub_client.hpp"
#include "config/profile_store.hpp"
#include "core/error_chain.hpp"
#include "core/failure.hpp"
#include "core/program_name.hpp"
#include "core/terminal_safe.hpp"

namespace kelvra {
namespace {

void delete_profile_tenant(Io& io, const Profile& profile, const Uuid& tenant,
                           const std::optional<std::string>& admin_secret_option,
                           const std::optional<std::string>& configured_secret) {
    std::string secret;
    // Only a Failure is caught here, and it leads to the manual command instead of ending the run.
    // The lambda sends any warning from the lookup to this command's error stream.
    try {
        secret = require_admin_secret(admin_secret_option, configured_secret,
                                      [&io](std::string_view warning) { io.err(warning); });
    } catch (const Failure&) {
        io.err("warning: KELVRA_ADMIN_SECRET not set — profile removed locally only.\n"
               "To also remove the server tenant, run:\n" +
               program_name() + " admin remove-tenant " + tenant.to_string() + "\n");
        return;
    }
    // Everything thrown while the client is built or the tenant deleted is caught, so an
    // unreachable hub cannot keep the user from removing the profile.
    try {
        ClientLimits limits;
        limits.proxies = proxy_settings(io.env);
        const HubClient admin = HubClient::new_admin(profile.base_url, std::move(secret), limits);
        delete_tenant(admin, tenant);
    } catch (...) {
        // Error text can span lines or carry control characters, so it is reduced to one line; the
        // newline is added after that.
        io.err("warning: could not delete tenant from server: " +
               terminal_safe_line(error_outer_message(std::current_exception())) + "\n");
        return;
    }
    io.out(terminal_safe("Tenant " + tenant.to_string() + " deleted from server.\n"));
}

}  // namespace


cli::CommandSpec profile_remove_command() {
    using O = ProfileRemoveOptions;
    using K = cli::ValueKind;
    using cli::positional;
    // The name is the command's own argument, while admin_secret is inherited from the `profile`
    // group.
    return leaf_command<O>(
        {.name = "remove", .about = "Remove a profile",
         .args = {positional("name", "NAME", K::Text).required().to(&O::name)},
         .inherited = {cli::inherit("admin_secret", &O::admin_secret)}},
        Need::nothing, &run_profile_remove);
}

void run_profile_remove(const ProfileRemoveOptions& options, Io& io, const Session& session) {
    const std::string& name = options.name;
    ProfileStore store = load_profiles(io.env);
    const auto found = store.profiles.find(name);
    if (found == store.profiles.end()) throw Failure(FailureKind::Other, "profile '" + name + "' not found");
    // A copy, independent of the store's entry that remove_profile erases below.
    const Profile removed = found->second;
    if (removed.tenant_id)
        delete_profile_tenant(io, removed, *removed.tenant_id, options.admin_secret, session.run_context().admin_secret);

    const std::optional<std::string> before = store.active;
    const std::optional<std::string> after = remove_profile(store, name);
    // With "a" active, removing "b" leaves the same name before and after and gives the plain
    // message. Removing "a" itself announces the new active profile if there is one.
    if (after && after != before)
        io.out(terminal_safe("Profile '" + name + "' removed. Active profile switched to '" + *after + "'.\n"));
    else if (!after && store.profiles.empty())
        io.out(terminal_safe("Profile '" + name + "' removed. No profiles remaining.\n"));
    else
        io.out(terminal_safe("Profile '" + name + "' removed.\n"));
    save_profiles(store, io.env);
}

}  // namespace kelvra
