#pragma once
// The parts of a URL as the URL parser sees them, and joining a base URL with a path.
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

// `base` and `path` with exactly one "/" between them, so a base URL saved with a trailing
// "/" reaches the same endpoints; an empty path leaves `base` as it is.
std::string join_url_path(std::string_view base, std::string_view path);

}  // namespace kelvra
