#pragma once
// Encoders for the parts of a hub URL that carry caller or hub text.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvra {

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

// application/x-www-form-urlencoded: letters, digits and "*-._" stay, a space becomes
// "+", every other byte "%XX" (upper-case hex).
std::string form_encode(std::string_view text);

// "name=value&name=value" in the given order; empty when there are no pairs.
std::string encode_query(const QueryPairs& pairs);

// One path segment: RFC 3986 unreserved characters stay, every other byte is escaped, so
// a "/", "?" or "#" in an id cannot move the request to another resource.
std::string encode_path_segment(std::string_view segment);

}  // namespace kelvra
