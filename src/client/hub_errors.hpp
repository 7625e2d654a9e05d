#pragma once
// Building the errors of hub answers: ApiError details, the hub-too-old test and the
// refusal of redirects.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/error_links.hpp"

namespace kelvra {

// The detail is the string member "error" of a JSON object body, else the whole body;
// white space collapsed, cut to 300 characters with "…".
ApiError api_error_from_response(std::uint16_t status, std::string_view body);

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
