#pragma once
// A stand-in hub with the sample fixtures per test, and an HTTP client to talk to it.
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>

#include "hub/test_hub.hpp"

namespace kelvra::test_hub {

class HubTest : public ::testing::Test {
protected:
    HubTest() : hub_(HubOptions{KELVRA_HUB_FIXTURES, {"second-key"}, {}, 0}) { hub_.start(); }

    httplib::Client client() {
        httplib::Client c("127.0.0.1", hub_.port());
        c.set_read_timeout(5, 0);
        return c;
    }
    httplib::Headers bearer() const { return {{"Authorization", "Bearer " + hub_.tenant_keys().at(0)}}; }

    TestHub hub_;
};

}  // namespace kelvra::test_hub
