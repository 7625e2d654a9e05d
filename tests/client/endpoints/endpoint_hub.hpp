#pragma once
// The stand-in hub with the sample fixtures and a tenant client on it, per test.
#include <string>
#include <utility>

#include "support/fixture_hub.hpp"

namespace kelvra::test {

class EndpointHub : public FixtureHub {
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

}  // namespace kelvra::test
