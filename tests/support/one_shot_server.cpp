/*
 * Serves a single scripted connection from its own thread. The constructor listens before the
 * thread starts, so a client can connect at once. The thread writes head_ and head() reads it only
 * after joining, so head() blocks until a client has come and gone.
 */
#include "support/one_shot_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace kelvra::test {

OneShotServer::OneShotServer(std::string reply) : reply_(std::move(reply)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 1) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("one-shot server: cannot listen");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

// The shutdown wakes an accept that is still waiting, so the join ends even if no client came.
OneShotServer::~OneShotServer() {
    ::shutdown(fd_, SHUT_RDWR);
    thread_.join();
    ::close(fd_);
}

std::string OneShotServer::head() {
    thread_.join();
    // An empty thread keeps thread_ joinable for the destructor or another head().
    thread_ = std::thread([] {});
    return head_;
}

void OneShotServer::serve() {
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
    // Reads until the client closes or is silent for 5 s; closing with unread bytes could reset
    // the connection and cost the client part of the reply.
    while (::recv(client, buffer, sizeof buffer, 0) > 0) {
    }
    ::close(client);
}

}  // namespace kelvra::test
