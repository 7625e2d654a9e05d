#pragma once
// URLs as the program shows them: never with the credentials a user wrote into one.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvra {

// Where the user information of a URL lies, however its password ends the usual reading
// early: from `begin` up to the "@" at `end`. None for a URL without any. The transport's
// refusals read it; the display masks more (see redact_url).
struct UserInfoSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};
std::optional<UserInfoSpan> user_info_span(std::string_view url);

// The URL with everything from its authority to its last "@" replaced by "***"
// ("http://u:pw@h:1/x" gives "http://***@h:1/x"). Every URL shown anywhere (errors, notes,
// popups, MCP texts, logs) passes here.
std::string redact_url(std::string_view url);

}  // namespace kelvra
