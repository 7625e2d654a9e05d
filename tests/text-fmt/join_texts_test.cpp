#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "text-fmt/join_texts.hpp"

namespace kelvra {
namespace {

TEST(JoinTexts, KeepsEveryItemWhereverItStands) {
    const struct {
        std::vector<std::string> items;
        std::string expected;
    } cases[] = {
        {{}, ""},
        {{"EDDM"}, "EDDM"},
        {{"EDDM", "EDDS", "LOWW"}, "EDDM, EDDS, LOWW"},
        {{"", "b"}, ", b"},  // an empty item keeps its place at the start ...
        {{"a", "", "b"}, "a, , b"},  // ... in the middle ...
        {{"a", ""}, "a, "},  // ... and at the end
        {{""}, ""},
        {{"", ""}, ", "},
    };
    for (const auto& c : cases) EXPECT_EQ(join_texts(c.items, ", "), c.expected) << c.expected;
}

TEST(JoinTexts, TakesViewsLiteralsAndAProjection) {
    const std::array<std::string_view, 3> views{"R7", "R10", "R12"};
    EXPECT_EQ(join_texts(views, ","), "R7,R10,R12");
    const char* const literals[] = {"fuel", "weights"};
    EXPECT_EQ(join_texts(literals, " and "), "fuel and weights");
    const std::vector<int> numbers{3, 14};
    EXPECT_EQ(join_texts(numbers, "; ", [](int n) { return std::to_string(n); }), "3; 14");
}

}  // namespace
}  // namespace kelvra
