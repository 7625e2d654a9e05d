#include <gtest/gtest.h>

#include "text-fmt/case_mapping.hpp"

namespace kelvra {
namespace {

TEST(CaseMapping, SimplePerCharacterMappings) {
    const struct {
        const char* text;
        const char* lower;
        const char* upper;
    } cases[] = {
        {"RWY 07L CLSD", "rwy 07l clsd", "RWY 07L CLSD"},
        {"Straße ÄÖÜ", "straße äöü", "STRAẞE ÄÖÜ"},  // no full folding: never "SS"
        {"ΣΟΦΊΑ", "σοφία", "ΣΟΦΊΑ"},                   // no final-sigma context
        {"İ", "i", "İ"},                               // U+0130 lowers to plain i
        {"", "", ""},
        {"\xFF" "a", "\xEF\xBF\xBD" "a", "\xEF\xBF\xBD" "A"},  // broken bytes become U+FFFD
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lowercase_simple(c.text), c.lower) << c.text;
        EXPECT_EQ(uppercase_simple(c.text), c.upper) << c.text;
    }
}

}  // namespace
}  // namespace kelvra
