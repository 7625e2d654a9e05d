/*
 * Checks that a theme's name is read from text whatever its case, outer white space or alias, that
 * other text gives no theme, and that the listed themes survive a round trip through their own
 * names.
 */
#include <gtest/gtest.h>

#include "tui-kit/theme.hpp"

namespace kelvra {
namespace {

TEST(ThemeFromName, NamesAliasesCaseAndWhiteSpace) {
    // The whole trimmed text must match: "daylight" and "ansi" give nothing, though each starts
    // like a valid name.
    const std::pair<std::string, std::optional<Theme>> cases[] = {
        {" Dark ", Theme::dark},
        {"DARK", Theme::dark},
        {"Moon", Theme::dark},
        {"MOON-HC", Theme::moon_hc},
        {"Light", Theme::day},
        {"day", Theme::day},
        {"ansi-dark", Theme::ansi_dark},
        {"ansi-light\t", Theme::ansi_light},
        {"\u00A0ansi-light\u2003", Theme::ansi_light},  // Unicode white space is trimmed too
        {"daylight", std::nullopt},
        {"moon_hc", std::nullopt},
        {"ansi", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"DAY\u0130", std::nullopt},  // only A-Z fold; no locale case mapping
    };
    for (const auto& [text, theme] : cases) EXPECT_EQ(theme_from_name(text), theme) << text;
}

TEST(ThemeFromName, EveryThemeNameReadsBack) {
    for (Theme t : {Theme::dark, Theme::moon_hc, Theme::day, Theme::ansi_dark, Theme::ansi_light})
        EXPECT_EQ(theme_from_name(theme_name(t)), t);
}

}  // namespace
}  // namespace kelvra
