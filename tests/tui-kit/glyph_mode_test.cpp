/*
 * Covers the steps that fit a drawn Buffer to the terminal: deciding on ASCII from the
 * environment, blanking control characters, swapping glyphs and filling in a theme's default
 * colours. The environment is a map passed in as a lookup function, so the cases leave the
 * process's own variables alone. The buffer functions change cells in place, and the tests read
 * the same buffer back afterwards. The current theme is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <map>

#include "tui-kit/glyph_mode.hpp"
#include "tui-kit/theme.hpp"

namespace kelvra {
namespace {

using Env = std::map<std::string, std::string>;

// The lambda holds its own copy of the map, so the lookup may outlive env. An absent name gives
// nullopt, which must stay distinct from a variable set to "": an empty KELVRA_ASCII is a
// decision, an absent one is not.
EnvLookup lookup(const Env& env) {
    return [env](std::string_view name) -> std::optional<std::string> {
        const auto it = env.find(std::string(name));
        if (it == env.end()) return std::nullopt;
        return it->second;
    };
}

// A readable KELVRA_ASCII settles the matter alone, after trimming and regardless of case: 1,
// true, yes and on mean ASCII, the other values here do not, whatever TERM says. Next, TERM must
// be exactly "linux". Last comes the locale, where an empty LC_ALL falls through to LC_CTYPE,
// either outranks LANG, and a value that does not name UTF-8 means ASCII.
TEST(DetectAsciiMode, EnvironmentDecidesInOrder) {
    const std::pair<Env, bool> cases[] = {
        {{{"KELVRA_ASCII", " TRUE "}}, true},
        {{{"KELVRA_ASCII", "\u00A0on\u2003"}}, true},
        {{{"KELVRA_ASCII", "Yes"}, {"LANG", "en_US.UTF-8"}}, true},
        {{{"KELVRA_ASCII", "1"}}, true},
        {{{"KELVRA_ASCII", "0"}, {"TERM", "linux"}, {"LANG", "C"}}, false},
        {{{"KELVRA_ASCII", "off"}, {"TERM", "linux"}}, false},
        {{{"KELVRA_ASCII", ""}, {"TERM", "linux"}}, false},
        {{{"KELVRA_ASCII", "   "}, {"LC_ALL", "POSIX"}}, false},
        {{{"KELVRA_ASCII", "2"}}, false},
        {{{"KELVRA_ASCII", "on\xff"}, {"TERM", "linux"}}, true},  // not UTF-8: as if unset
        {{{"TERM", "linux"}, {"LANG", "en_US.UTF-8"}}, true},
        {{{"TERM", "Linux"}, {"LANG", "en_US.UTF-8"}}, false},
        {{{"TERM", "linux "}}, false},
        {{{"LC_ALL", ""}, {"LC_CTYPE", "en_GB.UTF-8"}}, false},
        {{{"LC_ALL", "POSIX"}, {"LANG", "en_US.UTF-8"}}, true},
        {{{"LANG", "de_DE.utf8"}}, false},
        {{{"LANG", "EN_US.UTF-8"}}, false},
        {{{"LANG", "de_DE.ISO-8859-1"}}, true},
        {{{"LC_CTYPE", "C"}, {"LANG", "en_US.UTF-8"}}, true},
        {{}, false},
    };
    for (const auto& [env, ascii] : cases) {
        std::string shown;
        for (const auto& [k, v] : env) shown += k + "=" + v + " ";
        EXPECT_EQ(detect_ascii_mode(lookup(env)), ascii) << shown;
    }
}

TEST(BlankControlCells, ControlCharactersAnywhereInASymbolBlankIt) {
    // One control character blanks the whole symbol, so "a\x07" loses its letter too. U+00A0 lies
    // just past the C1 controls and stays. The empty symbol stays because it marks the right half
    // of a wide character.
    const std::pair<std::string, std::string> cases[] = {
        {"\t", " "}, {"\x1b", " "}, {"\u0085", " "}, {"\x7f", " "}, {"a\x07", " "}, {"\x9b", " "},
        {"\xc3", " "},  // not UTF-8
        {"\u00A0", "\u00A0"}, {"a", "a"}, {"é", "é"}, {"─", "─"}, {"", ""},
    };
    Buffer buf({0, 0, static_cast<std::uint16_t>(std::size(cases)), 1});
    // Symbols are stored directly because set_string already turns controls into blanks and would
    // leave nothing to check.
    for (std::size_t i = 0; i < std::size(cases); ++i) buf.cells()[i].symbol = cases[i].first;
    blank_control_cells(buf);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(buf.cells()[i].symbol, cases[i].second) << testing::PrintToString(cases[i].first);
}

TEST(AsciifyBuffer, GlyphsBecomeAsciiOthersStay) {
    Buffer box({0, 0, 4, 3});
    box.set_string(0, 0, "╭──╮", {});
    box.set_string(0, 1, "│→…│", {});
    box.set_string(0, 2, "╰█▄╯", {});
    asciify_buffer(box);
    EXPECT_EQ(box.lines(), (std::vector<std::string>{"+--+", "|>.|", "+##+"}));

    // The whole symbol has to match, so an arrow with a combining accent stays. Heavy and double
    // lines are replaced, but their corners "┏" and "╔" are not. Each replacement is one column
    // wide, so the layout does not shift.
    const std::pair<std::string, std::string> cases[] = {
        {"━", "-"}, {"═", "-"}, {"–", "-"}, {"—", "-"}, {"┃", "|"}, {"║", "|"}, {"┼", "+"}, {"✓", "+"},
        {"⚠", "!"}, {"✗", "x"}, {"×", "x"}, {"▶", ">"}, {"←", "<"}, {"↑", "^"}, {"▲", "^"}, {"↓", "v"},
        {"▼", "v"}, {"●", "*"}, {"•", "*"}, {"·", "."}, {"∝", "~"}, {"▁", "#"}, {"▇", "#"}, {"▉", "#"},
        {"▏", "#"},
        {"▀", "▀"}, {"█", "#"}, {"▐", "▐"}, {"┏", "┏"}, {"╔", "╔"}, {"⠋", "⠋"}, {"é", "é"}, {"→\u0301", "→\u0301"}, {"", ""},
    };
    Buffer buf({0, 0, static_cast<std::uint16_t>(std::size(cases)), 1});
    for (std::size_t i = 0; i < std::size(cases); ++i) buf.cells()[i].symbol = cases[i].first;
    asciify_buffer(buf);
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(buf.cells()[i].symbol, cases[i].second) << cases[i].first;

    Buffer empty({0, 0, 0, 0});
    blank_control_cells(empty);
    asciify_buffer(empty);
    EXPECT_TRUE(empty.cells().empty());
}

TEST(Palette, RolesOfEachTheme) {
    EXPECT_EQ(palette(Theme::dark).text, Color::rgb(0xc8, 0xd3, 0xf5));
    EXPECT_EQ(palette(Theme::dark).dim, Color::rgb(0x63, 0x6d, 0xa6));
    EXPECT_EQ(palette(Theme::moon_hc).dim, Color::rgb(0x82, 0x8b, 0xb8));
    EXPECT_EQ(palette(Theme::day).screen_bg, Color::rgb(0xe1, 0xe2, 0xe7));
    EXPECT_EQ(palette(Theme::ansi_dark).text, Color::reset());
    EXPECT_EQ(palette(Theme::ansi_dark).flash_bg, Color::ansi(4));
    EXPECT_EQ(palette(Theme::ansi_light).selection_bg, Color::ansi(7));
    EXPECT_EQ(palette(Theme::ansi_light).screen_bg, Color::none());

    // Holds only if no earlier test in the process left another theme set, which is why dark is
    // put back at the end.
    EXPECT_EQ(current_theme(), Theme::dark);
    set_current_theme(Theme::day);
    // Compares addresses: both calls must refer to the same Palette object, not to equal copies.
    EXPECT_EQ(&current_palette(), &palette(Theme::day));
    set_current_theme(Theme::dark);
}

TEST(ScreenBg, OnlyDefaultColoursTakeTheDayBackgroundAndText) {
    Buffer buf({0, 0, 3, 1});
    buf.at(1, 0).apply({Color::rgb(1, 2, 3), Color::ansi(2), false});
    buf.at(2, 0).apply({Color::none(), Color::rgb(9, 9, 9), false});
    Buffer untouched = buf;
    // buf is carried from theme to theme, so a change made by one would show in the later rounds
    // as well. Day has to come last, as it alters the cells in place.
    for (Theme t : {Theme::dark, Theme::moon_hc, Theme::ansi_dark, Theme::ansi_light}) {
        apply_screen_bg(buf, palette(t));
        EXPECT_EQ(diff_buffers(untouched, buf), "");
    }
    const Palette& day = palette(Theme::day);
    apply_screen_bg(buf, day);
    EXPECT_EQ(buf.at(0, 0).bg, day.screen_bg);
    EXPECT_EQ(buf.at(0, 0).fg, day.text);
    EXPECT_EQ(buf.at(1, 0).fg, Color::rgb(1, 2, 3));
    EXPECT_EQ(buf.at(1, 0).bg, Color::ansi(2));
    // Foreground and background are judged separately: this cell named only a background, so it
    // keeps that and takes the day text colour.
    EXPECT_EQ(buf.at(2, 0).fg, day.text);
    EXPECT_EQ(buf.at(2, 0).bg, Color::rgb(9, 9, 9));
}

}  // namespace
}  // namespace kelvra
