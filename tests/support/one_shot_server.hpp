#pragma once
// A server on 127.0.0.1 that takes one connection, keeps the request head it reads and
// answers it with fixed bytes, then closes: for answers no well-behaved server would send
// (a proxy's refusal, a body cut short, an encoding nobody asked for).
#include <string>
#include <thread>

namespace kelvra::test {

class OneShotServer {
public:
    explicit OneShotServer(std::string reply);
    ~OneShotServer();
    OneShotServer(const OneShotServer&) = delete;
    OneShotServer& operator=(const OneShotServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The request head, once the connection is over.
    std::string head();

private:
    void serve();

    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::string head_;
};

}  // namespace kelvra::test
