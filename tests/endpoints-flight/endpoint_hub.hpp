#pragma once
// The stand-in hub with the sample fixtures and a tenant client on it, per test.
#include <exception>
#include <string>

#include <gtest/gtest.h>

#include "client/hub_client.hpp"
#include "core/error_chain.hpp"
#include "core/error_report.hpp"
#include "hub/test_hub.hpp"

namespace kelvra {

inline constexpr const char* kFlight4711 = "9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13";
inline constexpr const char* kFlight4712 = "1c7d5e92-6a4b-4f3c-8e2d-7b9a0c1f5e24";

class EndpointHub : public ::testing::Test {
protected:
    EndpointHub() : hub_(test_hub::HubOptions{KELVRA_HUB_FIXTURES, {}, {}, 0}) { hub_.start(); }

    HubClient client() const {
        ClientLimits limits;
        limits.request = std::chrono::milliseconds(5000);
        return HubClient::new_tenant(hub_.base_url(), hub_.tenant_keys().at(0), limits);
    }
    std::string bearer() const { return "Bearer " + hub_.tenant_keys().at(0); }

    test_hub::TestHub hub_;
};

// An answer of this status and body in place of the fixture's.
inline test_hub::Override answer(int status, std::string body) {
    test_hub::Override change;
    change.status = status;
    change.body = std::move(body);
    return change;
}

// "exit {code}: {chain}" of the error a call throws, or "ok".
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

}  // namespace kelvra
