/*
 * Decides where the web application lives and whether the API key may go there, tests whether a
 * local address answers, and supplies the admin secret or the failure for a missing credential.
 * resolve_web_app_url takes the first usable address and leans on normalize_origin and
 * is_local_host to judge one from the environment. probe_tcp lets only local hosts through before
 * it parses, resolves and connects. No state is kept between calls.
 */
#include "client/connection_helpers.hpp"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ostream>

#include <fmt/format.h>

#include "client/url_parts.hpp"
#include "core/program_name.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

constexpr std::array<std::string_view, 4> kLocalHosts = {"localhost", "127.0.0.1", "::1", "0.0.0.0"};
constexpr std::string_view kLocalWebApp = "http://127.0.0.1:5173";
constexpr int kProbeMillis = 300;

// Touches only A to Z, so bytes of multi-byte UTF-8 characters pass through unchanged whatever the
// locale.
std::string lower_ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Present and not empty after trimming.
std::optional<std::string_view> counting(const std::optional<std::string>& text) {
    // The result is a view into the caller's string, so that string must outlive it. Absent and
    // blank text both give nullopt, which lets a blank setting fall through to the next choice.
    if (!text) return std::nullopt;
    const auto trimmed = utf8::trim(*text);
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

std::string finish_url(std::string_view url) {
    // Trimming comes first, since a trailing space would otherwise hide the slashes behind it.
    // Several slashes go at once, and text made only of slashes ends up empty.
    std::string_view out = utf8::trim(url);
    while (!out.empty() && out.back() == '/') out.remove_suffix(1);
    return std::string(out);
}

// Connects without blocking and waits at most kProbeMillis; true when it completed.
bool connects(const addrinfo& address) {
    // SOCK_NONBLOCK makes connect return at once, so the wait is bounded by the poll below and not
    // by the system's own connect timeout.
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                            address.ai_protocol);
    if (fd < 0) return false;
    bool ok = false;
    if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0) {
        ok = true;
    } else if (errno == EINPROGRESS) {
        pollfd waiting{fd, POLLOUT, 0};
        // Anything but 1 counts as no connection: 0 is the timeout, and -1 an error such as an
        // interrupting signal.
        if (::poll(&waiting, 1, kProbeMillis) == 1) {
            int error = 0;
            socklen_t size = sizeof error;
            // Poll also wakes up for a refused connection, so readiness alone proves nothing;
            // SO_ERROR holds the real outcome, and 0 means connected.
            ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
    }
    ::close(fd);
    return ok;
}

// A scheme not listed has no default, and probe_tcp then gives up unless the URL names its port.
std::optional<int> default_port(std::string_view scheme) {
    if (scheme == "http" || scheme == "ws") return 80;
    if (scheme == "https" || scheme == "wss") return 443;
    if (scheme == "ftp") return 21;
    return std::nullopt;
}

}  // namespace

bool is_local_host(std::string_view url) {
    if (const auto scheme_end = url.find("://"); scheme_end != std::string_view::npos)
        url = url.substr(scheme_end + 3);
    const std::string_view authority = url.substr(0, url.find('/'));
    // User information can make a remote host look local ("localhost:x@evil"); such an
    // address never gets treated as loopback.
    if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
    std::string_view host;
    // An IPv6 host contains colons, so the brackets delimit it: "[::1]:8080" gives "::1".
    // Otherwise the first colon starts the port, and "localhost:8080" gives "localhost".
    if (authority.front() == '[') {
        const auto inner = authority.substr(1);
        host = inner.substr(0, inner.find(']'));
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    if (host.empty()) return false;
    const std::string lowered = lower_ascii(host);
    for (auto local : kLocalHosts)
        if (lowered == local) return true;
    return false;
}

std::string normalize_origin(std::string_view url) {
    const std::string text = lower_ascii(utf8::trim(url));
    const auto scheme_end = text.find("://");
    if (scheme_end == std::string::npos) return text;
    const auto authority_start = scheme_end + 3;
    const auto authority_end = text.find_first_of("/?#", authority_start);
    // Ports are compared as written: an explicit :443 and an omitted port on https count as
    // different origins.
    return text.substr(0, scheme_end) + "://" +
           text.substr(authority_start, authority_end == std::string::npos ? std::string::npos
                                                                           : authority_end - authority_start);
}

WebAppTarget resolve_web_app_url(const std::optional<std::string>& profile_url,
                                 const std::optional<std::string>& env_url, std::string_view hub_url) {
    if (auto profile = counting(profile_url)) return {finish_url(*profile), true};
    // An environment address on another origin is still used; only key_allowed turns false.
    if (auto env = counting(env_url)) {
        const bool same_origin = normalize_origin(*env) == normalize_origin(hub_url);
        const bool both_local = is_local_host(*env) && is_local_host(hub_url);
        return {finish_url(*env), same_origin || both_local};
    }
    if (is_local_host(hub_url)) return {std::string(kLocalWebApp), true};
    return {finish_url(hub_url), true};
}

bool probe_tcp(std::string_view url) {
    if (!is_local_host(url)) return false;
    const auto parts = parse_url(utf8::trim(url));
    if (!parts) return false;
    std::string host = parts->host;
    // getaddrinfo expects an IPv6 address without brackets, so "[::1]" becomes "::1".
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const auto port = parts->port ? parts->port : default_port(parts->scheme);
    if (!port) return false;

    addrinfo hints{};
    // Without a socket type getaddrinfo may list the same address once per type. The family stays
    // unspecified, so IPv4 and IPv6 are both tried.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(*port).c_str(), &hints, &found) != 0) return false;
    bool answered = false;
    // One accepting address is enough to stop. Two silent ones cost up to 2 × 300 = 600 ms.
    for (const addrinfo* a = found; a != nullptr && !answered; a = a->ai_next) answered = connects(*a);
    ::freeaddrinfo(found);
    return !answered;
}

Failure no_api_key_error() {
    const std::string& name = program_name();
    return Failure(FailureKind::Unauthorized,
                   fmt::format("No API key configured. Either:\n- Run `{0} profile add <name>` then `{0} profile use "
                               "<name>`\n- Set KELVRA_API_KEY in your .env file",
                               name));
}

std::string require_admin_secret(const std::optional<std::string>& option,
                                 const std::optional<std::string>& configured, std::ostream& warnings) {
    if (option) {
        warnings << "warning: --admin-secret is visible in process listings (ps aux) and shell history.\n"
                    "         Set KELVRA_ADMIN_SECRET in .env instead.\n";
        // Flushed so that the warning is out before the caller goes on with the secret.
        warnings.flush();
        return *option;
    }
    if (configured) return *configured;
    throw Failure(FailureKind::Unauthorized,
                  "Admin secret is not set. Pass --admin-secret or set KELVRA_ADMIN_SECRET in .env");
}

}  // namespace kelvra
