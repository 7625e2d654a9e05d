/*
 * Writes the client entry for one saved profile, in an order where the steps that can fail come
 * before the output. The profile and the program path are settled first, then the key's scopes are
 * checked, and the entry is written last.
 */
#include "mcp/print_config.hpp"

#include "client/hub_client.hpp"
#include "config/profile_store.hpp"
#include "core/failure.hpp"
#include "mcp/client_config.hpp"

namespace kelvra::mcp {

void print_mcp_config(const std::optional<std::string>& profile, const std::optional<std::string>& client,
                      const std::filesystem::path& store_file, const std::function<void(std::string_view)>& out,
                      const LogSink& log) {
    if (!profile)
        throw Failure(FailureKind::Usage,
                      "--print-config needs --profile NAME: without it the assistant would follow whichever profile "
                      "is active in the terminal. Give it a profile of its own, with a key that has only the read "
                      "scope");
    const ProfileStore store = load_profiles_from(store_file);
    const Profile& saved = find_profile(store, *profile);
    const std::string program = executable_path();
    {
        const HubClient hub = HubClient::new_tenant(saved.base_url, saved.api_key);
        // With verbose off, only surplus scopes give a line; a hub that cannot be reached stays
        // unmentioned and the entry is still written.
        report_key_scopes(hub, "profile '" + *profile + "'", false, log);
    }
    out(print_config_text(client, program, *profile));
}

}  // namespace kelvra::mcp
