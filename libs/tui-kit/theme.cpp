/*
 * Turns theme names into Theme values and back, and holds the colour table behind each theme.
 * Drawing code calls current_palette(), which reads the process-wide theme and picks a constant
 * table through palette(). apply_screen_bg is a separate pass over a buffer that has already been
 * drawn, since it fills in cells still at the terminal's defaults.
 */
#include "tui-kit/theme.hpp"

#include <atomic>
#include <string>
#include <utility>

#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

// Names must be lower case here, because theme_from_name lowers the user's text before comparing.
constexpr std::pair<std::string_view, Theme> kNames[] = {
    {"dark", Theme::dark},           {"moon", Theme::dark},
    {"moon-hc", Theme::moon_hc},     {"day", Theme::day},
    {"light", Theme::day},           {"ansi-dark", Theme::ansi_dark},
    {"ansi-light", Theme::ansi_light},
};

}  // namespace

std::string_view theme_name(Theme theme) {
    switch (theme) {
        case Theme::dark: return "dark";
        case Theme::moon_hc: return "moon-hc";
        case Theme::day: return "day";
        case Theme::ansi_dark: return "ansi-dark";
        case Theme::ansi_light: return "ansi-light";
    }
    // Reached just for a value outside the enumerators, such as one cast from an integer.
    return "dark";
}

std::optional<Theme> theme_from_name(std::string_view text) {
    std::string name(utf8::trim(text));
    // Only A-Z: a locale-aware lower-casing could fold other letters into a match.
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const auto& [known, theme] : kNames)
        if (name == known) return theme;
    return std::nullopt;
}

namespace {

// Splits 0xRRGGBB by shifting and truncating: 0x636da6 gives 0x63, 0x6d and 0xa6.
constexpr Color hex(std::uint32_t v) {
    return Color::rgb(static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v));
}

// The values follow the member order of Palette, so reordering its fields would silently change
// the roles in these tables.
constexpr Palette kDark{hex(0xc8d3f5), hex(0x636da6), hex(0x86e1fc), hex(0xffc777), hex(0xc3e88d),
                        hex(0xff757f), hex(0x82aaff), hex(0x2d3f76), hex(0x4e3e1e), Color::none()};
constexpr Palette kMoonHc{hex(0xc8d3f5), hex(0x828bb8), hex(0x86e1fc), hex(0xffc777), hex(0xc3e88d),
                          hex(0xff757f), hex(0x82aaff), hex(0x2d3f76), hex(0x4e3e1e), Color::none()};
constexpr Palette kDay{hex(0x24293e), hex(0x5c627a), hex(0x006b86), hex(0x8a5700), hex(0x286e1e),
                       hex(0xbb2736), hex(0x2850be), hex(0x99a7df), hex(0xf4e4ba), hex(0xe1e2e7)};
constexpr Palette kAnsiDark{Color::reset(), Color::ansi(8), Color::ansi(14), Color::ansi(11), Color::ansi(10),
                            Color::ansi(9), Color::ansi(12), Color::ansi(8), Color::ansi(4), Color::none()};
constexpr Palette kAnsiLight{Color::reset(), Color::ansi(8), Color::ansi(6), Color::ansi(3), Color::ansi(2),
                             Color::ansi(1), Color::ansi(4), Color::ansi(7), Color::ansi(11), Color::none()};

// Relaxed access is enough: the value stands alone, and the palettes it selects are constants that
// need no publishing.
std::atomic<Theme> g_current_theme{Theme::dark};

}  // namespace

const Palette& palette(Theme theme) {
    switch (theme) {
        case Theme::moon_hc: return kMoonHc;
        case Theme::day: return kDay;
        case Theme::ansi_dark: return kAnsiDark;
        case Theme::ansi_light: return kAnsiLight;
        case Theme::dark: break;
    }
    return kDark;
}

void set_current_theme(Theme theme) { g_current_theme.store(theme, std::memory_order_relaxed); }
Theme current_theme() { return g_current_theme.load(std::memory_order_relaxed); }
const Palette& current_palette() { return palette(current_theme()); }

void apply_screen_bg(Buffer& buf, const Palette& palette) {
    // This return also skips the foreground step, so default text keeps the terminal's own colour.
    if (palette.screen_bg.kind == Color::Kind::none) return;
    for (Cell& cell : buf.cells()) {
        if (cell.bg.kind == Color::Kind::reset) cell.bg = palette.screen_bg;
        // The terminal's default foreground may be unreadable on the palette's background, so both
        // are settled together.
        if (cell.fg.kind == Color::Kind::reset) cell.fg = palette.text;
    }
}

}  // namespace kelvra
