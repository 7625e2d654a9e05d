/*
 * Orders exception type names by a fixed rank and then by their bytes. Both sorts are stable and
 * share one comparison, so they give the same result and differ only in cost.
 */
#include "tui/exceptions/exception_order.hpp"

#include <algorithm>

#include "tui/insertion_sort.hpp"

namespace kelvra {

std::pair<int, std::string> exception_type_rank(std::string_view name) {
    static constexpr std::array<std::string_view, 5> kKnown = {"unreleased", "recalculated", "atc_rejected",
                                                               "fuel_delta", "notam_new"};
    const auto found = std::find(kKnown.begin(), kKnown.end(), name);
    // A name that is not found leaves found at the end, index 5, so unknown names follow the known
    // ones.
    return {static_cast<int>(found - kKnown.begin()), std::string(name)};
}

bool exception_type_less(std::string_view a, std::string_view b) {
    const int ra = exception_type_rank(a).first;
    const int rb = exception_type_rank(b).first;
    if (ra != rb) return ra < rb;
    return a < b;  // std::string_view compares bytes as unsigned char: byte order
}

void insert_sort_exceptions(std::vector<std::string_view>& names) { insertion_sort(names, exception_type_less); }

void sort_exceptions(std::vector<std::string_view>& names) {
    std::stable_sort(names.begin(), names.end(), exception_type_less);
}

}  // namespace kelvra
