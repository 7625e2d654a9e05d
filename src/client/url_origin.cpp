#include "client/url_origin.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

constexpr std::array<std::string_view, 4> kLocalHosts = {"localhost", "127.0.0.1", "::1", "0.0.0.0"};
constexpr std::string_view kLocalWebApp = "http://127.0.0.1:5173";

std::string lower_ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Present and not empty after trimming.
std::optional<std::string_view> counting(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const auto trimmed = utf8::trim(*text);
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

std::string finish_url(std::string_view url) {
    std::string_view out = utf8::trim(url);
    while (!out.empty() && out.back() == '/') out.remove_suffix(1);
    return std::string(out);
}

// RFC 3986: an ASCII letter, then letters, digits, "+", "-" or ".".
bool is_scheme(std::string_view text) {
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (text.empty() || !letter(text.front())) return false;
    return std::all_of(text.begin(), text.end(), [&](char c) {
        return letter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    });
}

}  // namespace

bool is_local_host(std::string_view url) {
    url = utf8::trim(url);
    if (const auto scheme_end = url.find("://"); scheme_end != std::string_view::npos) {
        // A "://" further on is not where the authority starts: the URL parser reads
        // "http:/evil.example/x://localhost" as a request to evil.example.
        if (!is_scheme(url.substr(0, scheme_end))) return false;
        url = url.substr(scheme_end + 3);
    }
    const std::string_view authority = url.substr(0, url.find('/'));
    // User information can make a remote host look local ("localhost:x@evil"); such an
    // address never gets treated as loopback.
    if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
    std::string_view host;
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
    const auto colon = text.find(':');
    if (colon == std::string::npos || !is_scheme(std::string_view(text).substr(0, colon))) return text;
    // The URL parser takes one to three slashes after the scheme ("http:/h", "http:///h"),
    // so the authority is what follows them, whatever their number.
    auto authority_start = colon + 1;
    while (authority_start < text.size() && text[authority_start] == '/') ++authority_start;
    const auto slashes = authority_start - colon - 1;
    if (slashes == 0 || slashes > 3) return text;
    const auto authority_end = text.find_first_of("/?#", authority_start);
    return text.substr(0, colon) + "://" +
           text.substr(authority_start, authority_end == std::string::npos ? std::string::npos
                                                                           : authority_end - authority_start);
}

WebAppTarget resolve_web_app_url(const std::optional<std::string>& profile_url,
                                 const std::optional<std::string>& env_url, std::string_view hub_url) {
    if (auto profile = counting(profile_url)) return {finish_url(*profile), true};
    if (auto env = counting(env_url)) {
        const bool same_origin = normalize_origin(*env) == normalize_origin(hub_url);
        const bool both_local = is_local_host(*env) && is_local_host(hub_url);
        return {finish_url(*env), same_origin || both_local};
    }
    if (is_local_host(hub_url)) return {std::string(kLocalWebApp), true};
    return {finish_url(hub_url), true};
}

}  // namespace kelvra
