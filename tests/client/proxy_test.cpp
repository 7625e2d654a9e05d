// Requests through a proxy: what the proxy receives, and a refused tunnel.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

// A proxy on 127.0.0.1 that takes one connection, keeps the request head it reads and
// answers it with a fixed reply.
class OneShotProxy {
public:
    explicit OneShotProxy(std::string reply) : reply_(std::move(reply)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 1) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("proxy: cannot listen");
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~OneShotProxy() {
        ::shutdown(fd_, SHUT_RDWR);
        thread_.join();
        ::close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string head() {
        thread_.join();
        thread_ = std::thread([] {});
        return head_;
    }

private:
    void serve() {
        int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) return;
        timeval limit{5, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        char buffer[4096];
        while (head_.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head_.append(buffer, static_cast<std::size_t>(n));
        }
        ::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        ::shutdown(client, SHUT_WR);
        while (::recv(client, buffer, sizeof buffer, 0) > 0) {
        }
        ::close(client);
    }

    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::string head_;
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
    OneShotProxy proxy("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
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
        OneShotProxy proxy(std::string("HTTP/1.1 ") + status + "\r\nContent-Length: 0\r\n\r\n");
        env_.set("HTTPS_PROXY", proxy.url());
        const std::string result = outcome("https://hub.example");
        EXPECT_EQ(result.substr(0, 7), "exit 5:") << status << ": " << result;
        EXPECT_EQ(proxy.head().substr(0, 30), "CONNECT hub.example:443 HTTP/1") << status;
    }
}

}  // namespace
}  // namespace kelvra
