// Requests through a proxy: what the proxy receives, and a refused tunnel.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "core/environment.hpp"
#include "client/request_recipe.hpp"
#include "core/error_chain.hpp"
#include "core/error_report.hpp"
#include "json-io/record.hpp"
#include "support/one_shot_server.hpp"
#include "values/uuid.hpp"

namespace kelvra {
namespace {

using namespace std::chrono_literals;

struct TenantName {
    std::string name;
    static const jio::Table& json_table() {
        static constexpr jio::Member members[] = {jio::required<&TenantName::name>("name")};
        static constexpr auto table = jio::lenient("TenantName", members);
        return table;
    }
};

class ProxyEnv : public ::testing::Test {
protected:
    // The run's environment as main would snapshot it.
    Environment env_;

    std::string outcome(const std::string& base) const {
        ClientLimits limits;
        limits.request = 3000ms;
        limits.proxies = proxy_settings(env_);
        try {
            return "ok:" + get_json<TenantName>(HubClient::new_tenant(base, "k", limits), "/v1/tenant").name;
        } catch (...) {
            const auto error = std::current_exception();
            return "exit " + std::to_string(exit_code_for(error)) + ": " + error_chain_message(error);
        }
    }
};

TEST_F(ProxyEnv, PlainHttpGoesThroughTheProxyWithOnlyTheRecipesHeaders) {
    const std::string body = R"({"name":"Via proxy"})";
    test::OneShotServer proxy("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                       std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    env_.set("HTTP_PROXY", proxy.url());
    EXPECT_EQ(outcome("http://hub.example:8080"), "ok:Via proxy");
    const std::string head = proxy.head();
    EXPECT_EQ(head.substr(0, head.find("\r\n")), "GET http://hub.example:8080/v1/tenant HTTP/1.1");
    EXPECT_EQ(head.find("Proxy-Connection"), std::string::npos) << head;
    EXPECT_NE(head.find("Authorization: Bearer k\r\n"), std::string::npos) << head;
}

// A proxy that will not open the tunnel kept us from the hub: a connection failure.
TEST_F(ProxyEnv, RefusedTunnelIsAConnectionFailure) {
    for (const char* status : {"403 Forbidden", "407 Proxy Authentication Required", "502 Bad Gateway"}) {
        test::OneShotServer proxy(std::string("HTTP/1.1 ") + status + "\r\nContent-Length: 0\r\n\r\n");
        env_.set("HTTPS_PROXY", proxy.url());
        const std::string result = outcome("https://hub.example");
        EXPECT_EQ(result.substr(0, 7), "exit 5:") << status << ": " << result;
        EXPECT_EQ(proxy.head().substr(0, 30), "CONNECT hub.example:443 HTTP/1") << status;
    }
}

}  // namespace
}  // namespace kelvra
