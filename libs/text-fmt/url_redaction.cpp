#include "text-fmt/url_redaction.hpp"

#include <algorithm>
#include <cstddef>

namespace kelvra {
namespace {

bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool ascii_digit(char c) { return c >= '0' && c <= '9'; }

// Where the authority begins: after a scheme and the one to three "/" the URL parser
// accepts there, else after the first "://", else at the start (a text with no scheme).
std::size_t authority_start(std::string_view url) {
    const auto colon = url.find(':');
    if (colon != std::string_view::npos && colon > 0 && ascii_letter(url.front()) &&
        std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
            return ascii_letter(c) || ascii_digit(c) || c == '+' || c == '-' || c == '.';
        })) {
        std::size_t start = colon + 1;
        while (start < url.size() && url[start] == '/') ++start;
        if (const auto slashes = start - colon - 1; slashes >= 1 && slashes <= 3) return start;
    }
    const auto marker = url.find("://");
    return marker == std::string_view::npos ? 0 : marker + 3;
}

// A host (a name, an IPv4 address or a bracketed IPv6 one) with an optional port of digits.
bool is_host_and_port(std::string_view authority) {
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos || close == 1) return false;
        port = authority.substr(close + 1);
        if (!port.empty() && port.front() != ':') return false;
    } else {
        const auto colon = authority.find(':');
        const auto host = authority.substr(0, colon);
        const bool host_ok = !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
            return ascii_letter(c) || ascii_digit(c) || static_cast<unsigned char>(c) >= 0x80 ||
                   std::string_view("-._~%!$&'()*+,;=").find(c) != std::string_view::npos;
        });
        if (!host_ok) return false;
        if (colon != std::string_view::npos) port = authority.substr(colon);
    }
    return std::all_of(port.begin() + (port.empty() ? 0 : 1), port.end(), ascii_digit);
}

}  // namespace

// The user information ends at an "@", but a password may hold a raw "/", "?", "#" or "@",
// so the usual parse (the last "@" before the first of "/?#") is not enough. When the
// authority that parse finds holds an "@", or is no host and port at all (a password's
// "/" cut it short: "u:se/cret@h"), the user information runs to the last "@" before the
// query or fragment that follows its first "@": every "@" of a password is covered, an "@"
// in a query is not taken for one. A URL whose authority is a plain host and port keeps
// every "@" of its path and query.
std::optional<UserInfoSpan> user_info_span(std::string_view url) {
    const auto start = authority_start(url);
    const auto first_at = url.find('@', start);
    if (first_at == std::string_view::npos) return std::nullopt;
    const auto end = std::min(url.find_first_of("/?#", start), url.size());
    const auto authority = url.substr(start, end - start);
    if (authority.find('@') == std::string_view::npos && is_host_and_port(authority)) return std::nullopt;
    const auto query = url.find_first_of("?#", first_at);
    return UserInfoSpan{start, url.rfind('@', query == std::string_view::npos ? query : query - 1)};
}

// Everything up to the last "@" after the scheme is masked: whatever a password holds, and
// however a parser would split it, no piece of it shows.
std::string redact_url(std::string_view url) {
    const auto start = authority_start(url);
    const auto last_at = url.rfind('@');
    if (last_at == std::string_view::npos || last_at < start) return std::string(url);
    std::string shown(url.substr(0, start));
    shown += "***";
    shown += url.substr(last_at);
    return shown;
}

}  // namespace kelvra
