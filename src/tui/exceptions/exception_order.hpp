#pragma once
// The order of a flight's exception types in the exception flights pane.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvra {

// "unreleased" 0, "recalculated" 1, "atc_rejected" 2, "fuel_delta" 3, "notam_new" 4, any other
// name 5; exact and case-sensitive.
std::pair<int, std::string> exception_type_rank(std::string_view name);

// By rank, then byte by byte (a prefix first).
bool exception_type_less(std::string_view a, std::string_view b);

// Stable sorts by exception_type_less: insertion for short lists, merging for longer ones.
void insert_sort_exceptions(std::vector<std::string_view>& names);
void sort_exceptions(std::vector<std::string_view>& names);

}  // namespace kelvra
