#pragma once
// The stand-in hub with the sample fixtures, a tenant and an admin client on it, and the
// sample ids the operations tests follow.
#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <string>

#include "client/hub_client.hpp"
#include "core/error_chain.hpp"
#include "core/error_report.hpp"
#include "hub/test_hub.hpp"
#include "values/uuid.hpp"

namespace kelvra::testing {

inline constexpr const char* kFlight4711 = "9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13";
inline constexpr const char* kPackage4711 = "3d9c5b27-1e4f-4a8b-9c6d-0f2e5a7b8c91";
inline constexpr const char* kTenantId = "5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f";

inline Uuid uuid(const char* text) { return *Uuid::parse(text); }

// "exit {code}: {whole chain}" of the error `call` throws, or "ok".
template <class F>
std::string failure_of(F&& call) {
    try {
        call();
        return "ok";
    } catch (...) {
        const auto error = std::current_exception();
        return "exit " + std::to_string(exit_code_for(error)) + ": " + error_chain_message(error);
    }
}

class OpsHub : public ::testing::Test {
protected:
    OpsHub() : hub_(test_hub::HubOptions{KELVRA_HUB_FIXTURES, {}, {}, 0}) { hub_.start(); }

    ClientLimits limits() const {
        ClientLimits l;
        l.request = std::chrono::milliseconds(2000);
        return l;
    }
    HubClient tenant() const { return HubClient::new_tenant(hub_.base_url(), hub_.tenant_keys().at(0), limits()); }
    HubClient admin() const { return HubClient::new_admin(hub_.base_url(), hub_.admin_secret(), limits()); }

    test_hub::TestHub hub_;
};

}  // namespace kelvra::testing
