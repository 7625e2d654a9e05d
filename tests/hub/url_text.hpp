#pragma once
// Percent and form decoding as the hub applies it to paths and queries.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvra::test_hub {

// "%2F" becomes "/"; a malformed escape is kept as it stands. With `plus_as_space`, "+" is a blank.
std::string percent_decode(std::string_view text, bool plus_as_space);

// "a=1&b=x+y" -> {("a","1"), ("b","x y")}; a pair without "=" has an empty value.
std::vector<std::pair<std::string, std::string>> parse_query(std::string_view query);

// The path's segments after the leading "/", each percent-decoded.
std::vector<std::string> path_segments(std::string_view path);

bool equals_ignoring_case(std::string_view a, std::string_view b);

}  // namespace kelvra::test_hub
