#pragma once
// The colour themes of the terminal UI and the names a user may give them.
#include <optional>
#include <string_view>

#include "tui-kit/cell_buffer.hpp"

namespace kelvra {

enum class Theme { dark, moon_hc, day, ansi_dark, ansi_light };

// "dark", "moon-hc", "day", "ansi-dark", "ansi-light".
std::string_view theme_name(Theme theme);

// The theme a user's text names: white space around it is ignored and ASCII letters match
// in any case; "moon" is another name for dark and "light" for day. Anything else,
// the empty text included, names no theme.
std::optional<Theme> theme_from_name(std::string_view text);

// The colours of one theme by role; drawing code names colours only by role.
struct Palette {
    Color text, dim, accent, warn, ok, critical, key, selection_bg, flash_bg, screen_bg;
};

const Palette& palette(Theme theme);

// The theme in force for the whole process; dark until set. Safe from any thread.
void set_current_theme(Theme theme);
Theme current_theme();
const Palette& current_palette();

// When the palette has a screen background (only day), cells left at the terminal's
// default background get it, and cells at the default foreground get `text`.
void apply_screen_bg(Buffer& buf, const Palette& palette);

}  // namespace kelvra
