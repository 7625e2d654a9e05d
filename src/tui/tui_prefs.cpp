/*
 * Carries the board's preferences from tui.toml into the state at start and back to the file at
 * the end, and settles the theme from the environment, the saved name and the terminal's
 * background. The preferences read at start are needed again at the end: `prefs_to_save` falls
 * back on them and `prefs_need_write` compares against them. Failures to read, parse or write the
 * file are caught here and become one line for the caller's sink.
 */
#include "tui/tui_prefs.hpp"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "config/config_files.hpp"
#include "config/toml_writer.hpp"
#include "core/error_chain.hpp"
#include "core/error_links.hpp"
#include "core/failure.hpp"
#include "core/terminal_safe.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

// Changes ASCII letters only and ignores the locale; the bytes of multi-byte UTF-8 characters pass
// through unchanged.
std::string prefs_ascii_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The two families let `choose_theme` see a saved theme that clashes with the background. A theme
// listed in neither would be kept on any background.
bool dark_family(Theme t) { return t == Theme::dark || t == Theme::moon_hc || t == Theme::ansi_dark; }
bool light_family(Theme t) { return t == Theme::day || t == Theme::ansi_light; }

// Detection stays on unless one of these four words is given; case and surrounding blanks do not
// matter, so " Off " counts.
bool detection_off(const std::optional<std::string>& value) {
    if (!value) return false;
    const std::string v = prefs_ascii_lower(utf8::trim(*value));
    return v == "0" || v == "no" || v == "off" || v == "false";
}

// A missing file gives an empty result, while a file that cannot be read or parsed throws;
// `read_saved_prefs` turns that into its one line.
std::optional<Prefs> parse_saved(const std::filesystem::path& path) {
    std::optional<std::string> text;
    with_context("reading " + path.string(), [&] { text = read_config_file_if_present(path); });
    if (!text) return std::nullopt;
    Prefs prefs;
    with_context("parsing " + path.string(), [&] { prefs = parse_prefs(*text); });
    return prefs;
}

}  // namespace

std::optional<Prefs> read_saved_prefs(const Environment& env, const LineSink& lines) {
    try {
        // The path is worked out inside the `try` too, so a failure there is also reported and
        // ignored instead of stopping the start.
        return parse_saved(prefs_path(env));
    } catch (...) {
        lines(terminal_safe("ignoring saved TUI preferences: " + error_chain_message(std::current_exception())));
        return std::nullopt;
    }
}

Background background_from_colorfgbg(const std::optional<std::string>& value) {
    if (!value) return Background::Unknown;
    std::string_view text = *value;
    // Takes what follows the last semicolon, however many fields there are: "15;0" gives 0 and is
    // dark, "0;default;15" gives 15 and is light. Without a semicolon the whole text is the
    // number.
    if (const auto semi = text.rfind(';'); semi != std::string_view::npos) text.remove_prefix(semi + 1);
    text = utf8::trim(text);
    // `from_chars` does not accept a leading plus sign, so one is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return Background::Unknown;
    unsigned number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole field must be a number: "7x" stops before the end and counts as unknown.
    if (ec != std::errc{} || end != text.data() + text.size() || number > 255) return Background::Unknown;
    // Must come before the test below, which would otherwise take 7 for dark. Numbers from 16 on
    // match neither and stay unknown.
    if (number == 7 || (number >= 9 && number <= 15)) return Background::Light;
    if (number <= 8) return Background::Dark;
    return Background::Unknown;
}

Theme choose_theme(const EnvLookup& env, const std::optional<Prefs>& prefs, const LineSink& lines) {
    if (const auto forced = env("KELVRA_THEME")) {
        // A valid forced theme wins outright, with no look at the background. An unknown name
        // costs one line, and the choice goes on as if the variable were unset.
        if (const auto theme = theme_from_name(*forced)) return *theme;
        lines(terminal_safe("KELVRA_THEME=" + debug_quoted(*forced) +
                            " is not a theme; use dark, moon-hc, day, ansi-dark or ansi-light (ignoring it)"));
    }
    std::optional<Theme> preferred;
    // A saved name that is no theme leaves `preferred` empty without a message, just like a
    // missing one.
    if (prefs && prefs->theme) preferred = theme_from_name(*prefs->theme);
    const Background background = detection_off(env("KELVRA_THEME_DETECT"))
                                      ? Background::Unknown
                                      : background_from_colorfgbg(env("COLORFGBG"));
    if (!preferred) return background == Background::Light ? Theme::day : Theme::dark;
    // Only a clash replaces the saved theme, and then by the plain theme of the other family:
    // moon-hc on a light background becomes day, ansi-light on a dark one becomes dark. An unknown
    // background keeps the saved theme.
    if (background == Background::Light && dark_family(*preferred)) return Theme::day;
    if (background == Background::Dark && light_family(*preferred)) return Theme::dark;
    return *preferred;
}

void apply_saved_prefs(AppState& state, const std::optional<Prefs>& prefs) {
    if (!prefs) return;
    state.attention_only = prefs->attention_only;
    // Absent or unrecognised values leave the state's own setting in place.
    if (prefs->horizon)
        if (const auto h = horizon_from_name(*prefs->horizon)) state.horizon = *h;
    if (prefs->sort_ascending) state.sort_ascending = *prefs->sort_ascending;
    if (!prefs->alerts) return;
    if (*prefs->alerts == "bell") {
        state.marks.alerts = true;
    } else if (*prefs->alerts != "off") {
        state.marks.alerts = false;
        state.status_line = "tui.toml: alerts = " + debug_quoted(*prefs->alerts) +
                            " is neither \"bell\" nor \"off\"; alerts are off ([Z] turns the bell on)";
    }
}

Prefs prefs_to_save(const AppState& state, const std::optional<Prefs>& start, Theme theme) {
    Prefs next;
    // While search results are on the board, the horizon and the filter are saved as they were
    // read at start, not as they stand in the state.
    if (state.search_results) {
        next.horizon = start ? start->horizon : std::nullopt;
        next.attention_only = start ? start->attention_only : false;
    } else {
        next.horizon = std::string(horizon_name(state.horizon));
        next.attention_only = state.attention_only;
    }
    next.sort_ascending = state.sort_ascending;
    next.theme = std::string(theme_name(theme));
    // "off" is written only if the start file had an alerts key, whatever its text; otherwise the
    // key stays absent.
    if (state.marks.alerts)
        next.alerts = "bell";
    else if (start && start->alerts)
        next.alerts = "off";
    return next;
}

// A start file without a sort key also calls for a write, because `render_prefs` puts that key in
// every file.
bool prefs_need_write(const std::optional<Prefs>& start, const Prefs& next) {
    if (!start || !start->theme) return true;
    return !(start->attention_only == next.attention_only && start->horizon == next.horizon &&
             start->sort_ascending && start->sort_ascending == next.sort_ascending && start->theme == next.theme &&
             start->alerts == next.alerts);
}

std::string render_prefs(const Prefs& prefs) {
    TomlTable table;
    table_set_opt_str(table, "horizon", prefs.horizon);
    table.set_bool("attention_only", prefs.attention_only);
    table.set_bool("sort_ascending", prefs.sort_ascending.value_or(true));
    table_set_str(table, "theme", prefs.theme.value_or("dark"));
    table_set_opt_str(table, "alerts", prefs.alerts);
    return table.render();
}

void save_prefs(const Environment& env, const Prefs& prefs, const LineSink& lines) {
    try {
        const auto path = prefs_path(env);
        with_context("writing " + path.string(), [&] { write_private_file(path, render_prefs(prefs)); });
    } catch (...) {
        lines(terminal_safe("could not save the TUI preferences: " + error_chain_message(std::current_exception())));
    }
}

}  // namespace kelvra
