#pragma once
// The stand-in hub with the sample fixtures, a tenant and an admin client on it, and the
// sample ids the operations tests follow.
#include "support/fixture_hub.hpp"
#include "values/uuid.hpp"

namespace kelvra::test {

inline constexpr const char* kPackage4711 = "3d9c5b27-1e4f-4a8b-9c6d-0f2e5a7b8c91";
inline constexpr const char* kTenantId = "5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f";

inline Uuid uuid(const char* text) { return *Uuid::parse(text); }

class OpsHub : public FixtureHub {
protected:
    // The default limits: these answers come, however busy the machine.
    HubClient tenant() const { return tenant_client(ClientLimits{}.request); }
    HubClient admin() const { return HubClient::new_admin(hub_.base_url(), hub_.admin_secret()); }
};

}  // namespace kelvra::test
