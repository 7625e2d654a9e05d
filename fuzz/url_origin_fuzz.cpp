// Arbitrary text as a hub URL and a web-application URL (split at the first NUL). The .env
// credential guard and the web-app key decision trust these answers, so what they call
// "this machine" or "the same origin" must be what the URL parser of the transport sees.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "client/curl_library.hpp"
#include "client/http_transport.hpp"
#include "client/url_origin.hpp"
#include "client/url_parts.hpp"
#include "text-fmt/url_redaction.hpp"
#include "text-fmt/utf8.hpp"

namespace {

using namespace kelvra;

bool local_name(const std::string& host) {
    return host == "localhost" || host == "127.0.0.1" || host == "[::1]" || host == "0.0.0.0";
}

bool web(const UrlParts& parts) { return parts.scheme == "http" || parts.scheme == "https"; }

std::optional<UrlParts> transport_view(std::string_view url) { return parse_url(utf8::trim(url)); }

// What the guard calls loopback is loopback to the transport too.
void check_local(std::string_view url) {
    if (!is_local_host(url)) return;
    const auto authority = url.substr(0, url.find_first_of("/?#", url.find("://") == std::string_view::npos
                                                                     ? 0
                                                                     : url.find("://") + 3));
    if (authority.find('@') != std::string_view::npos) std::abort();
    // The transport speaks http and https only: another scheme never reaches a host.
    const auto parts = transport_view(url);
    if (parts && web(*parts) && !local_name(parts->host)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool loaded = (load_http_library(), true);
    (void)loaded;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto cut = text.find('\0');
    const std::string_view hub = text.substr(0, cut);
    const std::string_view env = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);

    check_local(hub);
    check_local(env);

    // One origin text means one scheme, host and port to the transport (a hub URL always has
    // an authority; the parser reads "http:///x" as host x).
    if (const std::string origin = normalize_origin(hub); origin == normalize_origin(env) && !origin.ends_with("://")) {
        const auto a = transport_view(hub), b = transport_view(env);
        if (a && b && web(*a) && (a->scheme != b->scheme || a->host != b->host || a->port != b->port)) std::abort();
    }

    const WebAppTarget target = resolve_web_app_url(std::nullopt, std::string(env), hub);
    if (!target.url.empty() && target.url.back() == '/') std::abort();
    // The key goes to another web host only when both are this machine.
    if (target.key_allowed && !utf8::trim(env).empty()) {
        const auto a = transport_view(hub), b = transport_view(target.url);
        if (a && b && web(*a) && web(*b) && a->host != b->host && !(local_name(a->host) && local_name(b->host)))
            std::abort();
    }

    const std::string shown = redact_url(hub);
    if (redact_url(shown) != shown) std::abort();
    // A URL the transport would send names, as shown, the host and port it goes to.
    if (!url_refusal(std::string(hub))) {
        const auto sent = parse_url(hub), named = parse_url(shown);
        if (sent && (!named || named->host != sent->host || named->port != sent->port)) std::abort();
    }

    // Exactly one "/" between base and path, both otherwise kept.
    std::string_view base = hub, path = env;
    const std::string joined = join_url_path(base, path);
    if (path.empty()) {
        if (joined != base) std::abort();
    } else {
        while (!base.empty() && base.back() == '/') base.remove_suffix(1);
        while (!path.empty() && path.front() == '/') path.remove_prefix(1);
        if (joined != std::string(base) + "/" + std::string(path)) std::abort();
    }
    return 0;
}
