#pragma once
// Where the hub and its web application live, and which credentials go where. None of
// these talks to the hub.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "core/failure.hpp"

namespace kelvra {

// True when the URL's host is "localhost", "127.0.0.1", "::1" or "0.0.0.0" (ASCII case
// ignored). An authority with user information ("http://localhost:x@evil/") never is.
bool is_local_host(std::string_view url);

// Trimmed, ASCII lower case, and with "://" only scheme and authority (port and user
// information kept); the text used to compare two URLs' origins.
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

// True when the URL names a local host at which nothing accepts a TCP connection (each
// resolved address gets at most 300 ms); false for every other host and every failure.
bool probe_tcp(std::string_view url);

// The Unauthorized failure for a run without an API key.
Failure no_api_key_error();

// The admin secret: the option (with a warning on `warnings`), else the configured one,
// else the Unauthorized failure.
std::string require_admin_secret(const std::optional<std::string>& option,
                                 const std::optional<std::string>& configured, std::ostream& warnings);

}  // namespace kelvra
