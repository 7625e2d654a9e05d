#pragma once
// The stand-in hub with the sample fixtures, started per test, and the error text endpoint tests compare.
#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <string>

#include "client/hub_client.hpp"
#include "core/error_chain.hpp"
#include "core/error_report.hpp"
#include "hub/test_hub.hpp"
#include "support/sample_flight.hpp"

namespace kelvra::test {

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

class FixtureHub : public ::testing::Test {
protected:
    FixtureHub() : hub_(test_hub::HubOptions{KELVRA_HUB_FIXTURES, {}, {}, 0}) { hub_.start(); }

    static ClientLimits limits_of(std::chrono::milliseconds request) {
        ClientLimits limits;
        limits.request = request;
        return limits;
    }
    HubClient tenant_client(std::chrono::milliseconds request) const {
        return HubClient::new_tenant(hub_.base_url(), hub_.tenant_keys().at(0), limits_of(request));
    }

    test_hub::TestHub hub_;
};

}  // namespace kelvra::test
