#pragma once
// Removing a tenant: on the hub, and the local profiles that hold one of its keys.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "client/hub_client.hpp"
#include "config/profile_store.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// The profiles whose key's SHA-256 (lower-case hex) is one of `key_hashes`, byte for
// byte, in name order.
std::vector<std::string> profiles_holding_keys(const ProfileStore& store, const std::vector<std::string>& key_hashes);

// The report: the tenant, the keys the hub listed, the profiles removed, and the active
// profile left or the hint to run setup.
std::string tenant_removed_text(const Uuid& tenant_id, std::size_t keys, std::size_t profiles_removed,
                                const ProfileStore& after, std::string_view program);

// Lists the tenant's keys, reads the store, deletes the tenant, writes the store without
// the profiles that held its keys, and returns the report. The store is written only after
// the hub confirmed the deletion; a store that cannot be read stops before it.
std::string remove_tenant(const HubClient& admin, const Uuid& tenant_id, std::string_view program,
                          const std::filesystem::path& store_file);

}  // namespace kelvra
