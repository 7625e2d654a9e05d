#pragma once
// Building the errors of hub answers: ApiError details, the hub-too-old test and the
// refusal of redirects.
#include <cstdint>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "core/error_links.hpp"

namespace kelvra {

// The detail is the string member "error" of a JSON object body, else the whole body;
// white space collapsed, cut to 300 characters with "…".
ApiError api_error_from_response(std::uint16_t status, std::string_view body);

// For an answer whose body came but could not be read: the detail says so, and why
// (`reason`, the read's error), cut like any detail.
ApiError api_error_for_unread_body(std::uint16_t status, std::string_view reason);

// A hub release: major.minor.patch.
struct HubVersion {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t patch = 0;
    friend constexpr auto operator<=>(const HubVersion&, const HubVersion&) = default;
};

// The oldest hub this kelvra talks to.
inline constexpr HubVersion kMinHubVersion{3, 61, 0};

// Three numbers joined by dots (white space around trimmed; each number may carry one
// leading '+'; parts after the third are ignored). Nothing for any other text.
std::optional<HubVersion> parse_hub_version(std::string_view text);

// Whether a hub version text names a hub older than kMinHubVersion; a text that does not
// parse warns of nothing.
bool hub_version_too_old(std::string_view version);

// "the hub at {origin} is older than this kelvra needs (hub 3.61 or later): {what}. ..."
std::string hub_too_old_message(std::string_view origin, std::string_view what);

// For a 404 whose body is empty after trimming: the error naming the URL's scheme, host
// and path. Nothing otherwise.
std::optional<UnknownEndpoint> check_hub_too_old(std::uint16_t status, std::string_view url,
                                                 std::string_view body);

// The message for a 3xx answer; `location` is the first Location header, if any.
std::string redirect_refusal_message(std::uint16_t status, const std::optional<std::string>& location);

// A body as text: every invalid UTF-8 sequence becomes U+FFFD.
std::string lossy_utf8(std::string_view bytes);

}  // namespace kelvra
