#pragma once
// The colour themes of the terminal UI and the names a user may give them.
#include <optional>
#include <string_view>

namespace kelvra {

enum class Theme { dark, moon_hc, day, ansi_dark, ansi_light };

// "dark", "moon-hc", "day", "ansi-dark", "ansi-light".
std::string_view theme_name(Theme theme);

// The theme a user's text names: white space around it is ignored and ASCII letters match
// in any case; "moon" is another name for dark and "light" for day. Anything else,
// the empty text included, names no theme.
std::optional<Theme> theme_from_name(std::string_view text);

}  // namespace kelvra
