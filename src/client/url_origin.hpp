#pragma once
// Which addresses count as this machine, when two URLs share an origin, and where the web
// application lives (and whether the API key may go there). None of these talks to the hub.
#include <optional>
#include <string>
#include <string_view>

namespace kelvra {

// True when the trimmed URL's host is "localhost", "127.0.0.1", "::1" or "0.0.0.0" (ASCII
// case ignored). An authority with user information ("http://localhost:x@evil/") never is,
// nor one after a "://" that follows no scheme ("http:/evil/x://localhost").
bool is_local_host(std::string_view url);

// Trimmed, ASCII lower case, and after a scheme only scheme and authority (port and user
// information kept; "http:///h" has the authority "h", as the URL parser reads it); the text
// used to compare two URLs' origins.
std::string normalize_origin(std::string_view url);

struct WebAppTarget {
    std::string url;
    bool key_allowed = false;  // whether the API key may be handed to that address
};

// The web application's address: the active profile's (trusted, gets the key), else the
// environment's (gets the key only on the hub's origin or when both are loopback), else
// the local development server for a loopback hub, else the hub itself. Trimmed, trailing
// "/" removed.
WebAppTarget resolve_web_app_url(const std::optional<std::string>& profile_url,
                                 const std::optional<std::string>& env_url, std::string_view hub_url);

}  // namespace kelvra
