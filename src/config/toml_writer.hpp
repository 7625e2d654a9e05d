#pragma once
// Our own writer for the configuration files: a flat table of keyed values rendered one
// `key = value` line each, in the order the keys were first set.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kelvra {

class TomlTable {
public:
    void set_str(std::string_view key, std::string_view text);
    void set_bool(std::string_view key, bool value);

    // One "key = value\n" line per entry.
    std::string render() const;

private:
    void set(std::string_view key, std::variant<std::string, bool> value);
    std::vector<std::pair<std::string, std::variant<std::string, bool>>> entries_;
};

// Puts `key = "text"` into the table.
void table_set_str(TomlTable& table, std::string_view key, std::string_view text);
// Puts `key = "text"` into the table only when the text is present.
void table_set_opt_str(TomlTable& table, std::string_view key,
                       const std::optional<std::string>& text);

// A key as TOML writes it: bare when made of A-Z a-z 0-9 _ -, else a quoted string.
std::string toml_key(std::string_view key);
// A basic (double-quoted) TOML string; bytes that are not UTF-8 become U+FFFD so the
// file always reads back.
std::string toml_string(std::string_view text);

}  // namespace kelvra
