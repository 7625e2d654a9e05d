#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "client/local_port_probe.hpp"

namespace kelvra {
namespace {

// A listening socket on a free loopback port.
struct Listener {
    int fd = -1;
    int port = 0;
    Listener() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd, 4);
        socklen_t size = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
        port = ntohs(addr.sin_port);
    }
    ~Listener() { ::close(fd); }
};

TEST(ProbeTcp, TrueOnlyForALocalPortWithoutListener) {
    int free_port = 0;
    {
        Listener gone;
        free_port = gone.port;
    }
    Listener open;
    EXPECT_FALSE(probe_tcp("http://127.0.0.1:" + std::to_string(open.port)));
    EXPECT_TRUE(probe_tcp(" http://127.0.0.1:" + std::to_string(free_port) + "/v1 "));
    EXPECT_FALSE(probe_tcp("http://192.0.2.1:" + std::to_string(free_port)));  // remote: never probed
    EXPECT_FALSE(probe_tcp("gopher://localhost"));
}

}  // namespace
}  // namespace kelvra
