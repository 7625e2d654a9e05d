#pragma once
// The parts of a URL as the URL parser sees them, and URL texts safe to show.
#include <optional>
#include <string>
#include <string_view>

namespace kelvra {

struct UrlParts {
    std::string scheme;  // lower case
    std::string host;    // lower case; an IPv6 host keeps its brackets; may be empty
    std::optional<int> port;  // only when written
    std::string path;    // "/" when none was written
};

// Nothing when the text is not an absolute URL.
std::optional<UrlParts> parse_url(std::string_view url);

// The text without the user information of its authority ("https://u:p@h/x" gives
// "https://h/x"); other texts come back unchanged. Used for every URL an error names.
std::string without_user_info(std::string_view url);

// `base` and `path` with exactly one "/" between them, so a base URL saved with a trailing
// "/" reaches the same endpoints; an empty path leaves `base` as it is.
std::string join_url_path(std::string_view base, std::string_view path);

}  // namespace kelvra
