/*
 * Tells whether a URL points at a local host where nothing is listening. The URL is parsed and
 * resolved, then each address is tried in turn with a time-limited connect until one accepts.
 */
#include "client/local_port_probe.hpp"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "client/url_origin.hpp"
#include "client/url_parts.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

constexpr int kProbeMillis = 300;

// Connects without blocking and waits at most kProbeMillis; true when it completed.
bool connects(const addrinfo& address) {
    // Non-blocking, so that connect returns at once and poll can bound the wait.
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                            address.ai_protocol);
    if (fd < 0) return false;
    bool ok = false;
    if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0) {
        ok = true;
    } else if (errno == EINPROGRESS) {
        pollfd waiting{fd, POLLOUT, 0};
        if (::poll(&waiting, 1, kProbeMillis) == 1) {
            int error = 0;
            socklen_t size = sizeof error;
            // poll also wakes when the connection is refused, so the socket's own error decides
            // whether it was made.
            ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
    }
    ::close(fd);
    return ok;
}

std::optional<int> default_port(std::string_view scheme) {
    if (scheme == "http" || scheme == "ws") return 80;
    if (scheme == "https" || scheme == "wss") return 443;
    if (scheme == "ftp") return 21;
    return std::nullopt;
}

}  // namespace

bool probe_tcp(std::string_view url) {
    if (!is_local_host(url)) return false;
    const auto parts = parse_url(utf8::trim(url));
    if (!parts) return false;
    std::string host = parts->host;
    // getaddrinfo wants an IPv6 address bare, so "[::1]" becomes "::1".
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const auto port = parts->port ? parts->port : default_port(parts->scheme);
    if (!port) return false;

    addrinfo hints{};
    // The family stays unspecified, so a name may give both IPv4 and IPv6 addresses; two silent
    // ones take up to 600 ms.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(*port).c_str(), &hints, &found) != 0) return false;
    bool answered = false;
    for (const addrinfo* a = found; a != nullptr && !answered; a = a->ai_next) answered = connects(*a);
    ::freeaddrinfo(found);
    // Inverted on purpose: true means that no address accepted.
    return !answered;
}

}  // namespace kelvra
