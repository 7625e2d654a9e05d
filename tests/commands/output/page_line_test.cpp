/*
 * Checks that page_line gives nothing for zero or one page, and otherwise an indented line ending
 * in the caller's own words.
 */
#include <gtest/gtest.h>

#include "commands/output/page_line.hpp"

namespace kelvra {
namespace {

TEST(PageLine, OnlyFromTwoPagesOnWithItsOwnWords) {
    EXPECT_EQ(page_line(1, 1, 6, "total flights"), "");
    EXPECT_EQ(page_line(1, 0, 0, "flights total"), "");
    EXPECT_EQ(page_line(2, 2, 6, "total flights"), "  Page 2/2 — 6 total flights\n");
    EXPECT_EQ(page_line(1, 3, 12, "flights total"), "  Page 1/3 — 12 flights total\n");
}

}  // namespace
}  // namespace kelvra
