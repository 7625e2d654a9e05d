/*
 * Checks the rank of single exception type names, then feeds the same names to two sort functions
 * that must agree: known types come first in rank order, the others after them by bytes.
 */
#include <gtest/gtest.h>

#include "tui/exceptions/exception_order.hpp"

namespace kelvra {
namespace {

TEST(ExceptionTypeOrder, KnownTypesFirstThenByteOrder) {
    EXPECT_EQ(exception_type_rank("fuel_delta").first, 3);
    EXPECT_EQ(exception_type_rank("Unreleased").first, 5);
    EXPECT_EQ(exception_type_rank("").first, 5);
    std::vector<std::string_view> names = {"notam_new", "zz_type", "fuel_delta", "aa_type", "unreleased", "aa"};
    std::vector<std::string_view> merged = names;
    insert_sort_exceptions(names);
    const std::vector<std::string_view> expected = {"unreleased", "fuel_delta", "notam_new", "aa", "aa_type", "zz_type"};
    EXPECT_EQ(names, expected);
    sort_exceptions(merged);
    EXPECT_EQ(merged, expected);
    // Above twenty names: the same order.
    std::vector<std::string_view> many;
    for (int i = 0; i < 8; ++i) many.insert(many.end(), {"x_other", "recalculated", "atc_rejected"});
    sort_exceptions(many);
    EXPECT_EQ(many.front(), "recalculated");
    // Three names eight times over make 24 entries: recalculated fills 0 to 7, atc_rejected starts
    // at 8, x_other ends the list.
    EXPECT_EQ(many[8], "atc_rejected");
    EXPECT_EQ(many.back(), "x_other");
}


}  // namespace
}  // namespace kelvra
