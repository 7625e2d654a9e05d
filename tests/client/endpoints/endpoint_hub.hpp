#pragma once
// The stand-in hub with the sample fixtures and a tenant client on it, per test.
#include <string>
#include <utility>

#include "support/fixture_hub.hpp"

namespace kelvra {

using test::failure_of;
using test::kFlight4711;
inline constexpr const char* kFlight4712 = "1c7d5e92-6a4b-4f3c-8e2d-7b9a0c1f5e24";

class EndpointHub : public test::FixtureHub {
protected:
    HubClient client() const { return tenant_client(std::chrono::milliseconds(5000)); }
    std::string bearer() const { return "Bearer " + hub_.tenant_keys().at(0); }
};

// An answer of this status and body in place of the fixture's.
inline test_hub::Override answer(int status, std::string body) {
    test_hub::Override change;
    change.status = status;
    change.body = std::move(body);
    return change;
}

}  // namespace kelvra
