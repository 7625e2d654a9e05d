/*
 * Finds the known word nearest to a mistyped one by measuring the edit distance to each candidate
 * and keeping the nearest within a limit that grows with the typed word's length.
 */
#include "cli/suggestions.hpp"

#include <algorithm>
#include <numeric>

namespace kelvra::cli {
namespace {
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::size_t edit_distance(std::string_view a, std::string_view b) {
    // A single row replaces the full table: before pass i, row[j] holds the distance from the
    // first i - 1 characters of `a` to the first j of `b`.
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before row[j] is overwritten, because the next column needs it as its
            // diagonal.
            std::size_t above = row[j];
            std::size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + cost});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::optional<std::string> closest_match(std::string_view typed,
                                         const std::vector<std::string_view>& candidates) {
    // A third of the word may be wrong, at least one letter: catches swapped, missing and
    // doubled letters without offering unrelated words.
    std::size_t allowed = std::max<std::size_t>(1, typed.size() / 3);
    std::optional<std::string> best;
    // One above the limit, so the strict comparison still accepts a distance equal to it; on a tie
    // the earlier candidate stays. Six typed letters allow two edits.
    std::size_t best_distance = allowed + 1;
    for (std::string_view c : candidates) {
        std::size_t d = edit_distance(typed, c);
        if (d < best_distance) {
            best_distance = d;
            best = std::string(c);
        }
    }
    return best;
}

}  // namespace kelvra::cli
