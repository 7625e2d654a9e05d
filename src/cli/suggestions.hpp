#pragma once
// "Did you mean" suggestions by edit distance.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvra::cli {

// Levenshtein distance (insert, delete, substitute; each 1), ASCII case ignored.
std::size_t edit_distance(std::string_view a, std::string_view b);

// The closest candidate, when it is close enough to be a likely typo of `typed`.
std::optional<std::string> closest_match(std::string_view typed,
                                         const std::vector<std::string_view>& candidates);

}  // namespace kelvra::cli
