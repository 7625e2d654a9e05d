#include "tui-kit/theme.hpp"

#include <string>
#include <utility>

#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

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

}  // namespace kelvra
