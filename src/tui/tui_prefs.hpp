#pragma once
// The board's saved preferences and the theme choice at start; the write-back at the end.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/prefs.hpp"
#include "tui-kit/glyph_mode.hpp"
#include "tui-kit/theme.hpp"
#include "tui/state.hpp"

namespace kelvra {

class Environment;

using LineSink = std::function<void(std::string_view line)>;

// tui.toml as read at start: none when it is missing; a file that cannot be read or parsed
// costs one "ignoring saved TUI preferences: …" line and counts as missing.
std::optional<Prefs> read_saved_prefs(const Environment& env, const LineSink& lines);

enum class Background { Light, Dark, Unknown };
// The last field of COLORFGBG as a colour number: 7 and 9-15 light, 0-6 and 8 dark.
Background background_from_colorfgbg(const std::optional<std::string>& value);

// KELVRA_THEME, else the saved theme adjusted to the terminal's background.
Theme choose_theme(const EnvLookup& env, const std::optional<Prefs>& prefs, const LineSink& lines);

// The saved values put into a fresh state: attention filter, horizon, sort, alerts (with
// the status line an unknown alerts text earns).
void apply_saved_prefs(AppState& state, const std::optional<Prefs>& prefs);

// What the board saves at its end, given what was read at start.
Prefs prefs_to_save(const AppState& state, const std::optional<Prefs>& start, Theme theme);
// False only when the start file already says all of it (and has a theme key).
bool prefs_need_write(const std::optional<Prefs>& start, const Prefs& next);
// The file's text: one `key = value` line per present key, in the fixed order.
std::string render_prefs(const Prefs& prefs);
// Writes tui.toml privately; a failure costs one "could not save the TUI preferences: …" line.
void save_prefs(const Environment& env, const Prefs& prefs, const LineSink& lines);

}  // namespace kelvra
