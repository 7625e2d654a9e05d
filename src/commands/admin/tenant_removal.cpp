/*
 * Deletes a tenant on the hub and drops the local profiles that used its keys. The hub lists keys
 * by hash, so the stored keys are hashed and compared to find the profiles. The store is trimmed
 * in memory first and written to disk last, after the deletion.
 */
#include "commands/admin/tenant_removal.hpp"

#include <algorithm>

#include "client/endpoints/admin_endpoints.hpp"
#include "core/sha256.hpp"
#include "core/terminal_safe.hpp"

namespace kelvra {

std::vector<std::string> profiles_holding_keys(const ProfileStore& store, const std::vector<std::string>& key_hashes) {
    std::vector<std::string> names;
    for (const auto& [name, profile] : store.profiles) {
        // The profile holds the key itself and the hub list only its hash, so hashing the local
        // key is what makes the two comparable.
        const std::string hash = sha256_hex(profile.api_key);
        if (std::find(key_hashes.begin(), key_hashes.end(), hash) != key_hashes.end()) names.push_back(name);
    }
    return names;
}

std::string tenant_removed_text(const Uuid& tenant_id, std::size_t keys, std::size_t profiles_removed,
                                const ProfileStore& after, std::string_view program) {
    std::string text = "Tenant " + tenant_id.to_string() + " deleted.\n  API keys removed  : " + std::to_string(keys) +
                       "\n  Profiles removed  : " + std::to_string(profiles_removed) + "\n";
    // Three outcomes: an active profile is named, an empty store gets the setup hint, and a store
    // with profiles but no active one gets neither line.
    if (after.active)
        text += "  Active profile    : " + terminal_safe(*after.active) + "\n";
    else if (after.profiles.empty())
        text += "  No profiles remaining — run `" + std::string(program) + " setup` to add a tenant.\n";
    return text;
}

std::string remove_tenant(const HubClient& admin, const Uuid& tenant_id, std::string_view program,
                          const std::filesystem::path& store_file) {
    std::vector<std::string> hashes;
    // Listed before the deletion, while the tenant still exists to be asked about.
    const std::vector<TenantKeyEntry> keys = list_tenant_keys(admin, tenant_id);
    hashes.reserve(keys.size());
    for (const auto& key : keys) hashes.push_back(key.key_hash);

    ProfileStore store = load_profiles_from(store_file);
    const std::size_t before = store.profiles.size();
    // The names are collected in their own list first, so the profiles are not altered while they
    // are being walked.
    for (const auto& name : profiles_holding_keys(store, hashes)) remove_profile(store, name);
    const std::size_t removed = before - store.profiles.size();

    delete_tenant(admin, tenant_id);
    save_profiles_to(store, store_file);
    return tenant_removed_text(tenant_id, keys.size(), removed, store, program);
}

}  // namespace kelvra
