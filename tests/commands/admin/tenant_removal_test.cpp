// Which local profiles go with a removed tenant, and the report.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/admin/tenant_removal.hpp"
#include "core/sha256.hpp"

namespace kelvra::test {
namespace {

using Names = std::vector<std::string>;

// Checks three pieces of a tenant's removal without a hub: hashing a key, picking the local
// profiles that hold one of the hashed keys, and wording the final report. The first two tests
// share kDemoKeyHash, so the hash function is pinned before the matching relies on it. The
// in-memory stores come from store_of, and no profile file is read.
const Uuid kTenant = *Uuid::parse("5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f");
// SHA-256 of the sample tenant's demo key, as the hub lists it.
const std::string kDemoKeyHash = "c1f1b5f7add828bbc298a049b431cf62aa48b311ae93c4f85bf09fa67b075520";

// The active name is stored without a check against the profiles, so a test can leave it unset
// while profiles exist.
ProfileStore store_of(std::vector<std::pair<std::string, std::string>> name_and_key, std::optional<std::string> active) {
    ProfileStore store;
    store.active = std::move(active);
    for (auto& [name, key] : name_and_key) {
        Profile p;
        p.api_key = key;
        store.profiles.emplace(name, p);
    }
    return store;
}

TEST(TenantRemoval, Sha256IsLowerCaseHexOfTheBytesAsStored) {
    EXPECT_EQ(sha256_hex("kv_demo_7f3c9a1e4b2d8f60"), kDemoKeyHash);
    EXPECT_EQ(sha256_hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // One trailing space gives another digest, so a key must not be trimmed before hashing.
    EXPECT_NE(sha256_hex("kv_demo_7f3c9a1e4b2d8f60 "), kDemoKeyHash);
}

TEST(TenantRemoval, ProfilesAreMatchedByTheExactHashOfTheirKey) {
    // The names go in as ops, backup, but are expected back as backup, ops: the result is in name
    // order.
    const auto store = store_of({{"ops", "kv_demo_7f3c9a1e4b2d8f60"},
                                 {"backup", "kv_demo_7f3c9a1e4b2d8f60"},
                                 {"other", "kv_other"},
                                 {"spaced", " kv_demo_7f3c9a1e4b2d8f60"}},
                                "ops");
    const struct {
        std::vector<std::string> hashes;
        Names selected;
    } cases[] = {
        {{kDemoKeyHash}, {"backup", "ops"}},
        {{"0000", kDemoKeyHash, sha256_hex("kv_other")}, {"backup", "ops", "other"}},
        {{[] {
             // The upper-case digest selects nothing, as hashes are compared as text, case
             // included.
             std::string upper = kDemoKeyHash;
             for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             return upper;
         }()},
         {}},
        {{}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(profiles_holding_keys(store, c.hashes), c.selected);
}

TEST(TenantRemoval, ReportNamesTheActiveProfileOrTheSetupHint) {
    const std::string head = "Tenant 5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f deleted.\n";
    EXPECT_EQ(tenant_removed_text(kTenant, 2, 1, store_of({{"a", "k"}, {"c", "k"}}, "a"), "kv"),
              head + "  API keys removed  : 2\n  Profiles removed  : 1\n  Active profile    : a\n");
    EXPECT_EQ(tenant_removed_text(kTenant, 0, 2, store_of({}, std::nullopt), "kelvra-dev"),
              head + "  API keys removed  : 0\n  Profiles removed  : 2\n"
                     "  No profiles remaining — run `kelvra-dev setup` to add a tenant.\n");
    // Profiles remain but none is active, so neither the active line nor the setup hint is
    // printed.
    EXPECT_EQ(tenant_removed_text(kTenant, 0, 0, store_of({{"a", "k"}}, std::nullopt), "kv"),
              head + "  API keys removed  : 0\n  Profiles removed  : 0\n");
}

}  // namespace
}  // namespace kelvra::test
