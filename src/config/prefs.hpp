#pragma once
// The terminal UI's saved preferences (tui.toml), read as they stand: the UI judges the
// values.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/environment.hpp"

namespace kelvra {

struct Prefs {
    std::optional<std::string> horizon;
    bool attention_only = false;
    std::optional<bool> sort_ascending;
    std::optional<std::string> theme;
    std::optional<std::string> alerts;

    friend bool operator==(const Prefs&, const Prefs&) = default;
};

// <config_dir>/tui.toml, beside profiles.toml.
std::filesystem::path prefs_path(const Environment& env);

// Parses tui.toml text and reads its top-level table with prefs_from_map. A syntax error
// or a value of the wrong type throws the reader's message; the caller adds the path.
Prefs parse_prefs(std::string_view toml_text);

}  // namespace kelvra
