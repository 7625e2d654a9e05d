/*
 * Builds the text of a flat TOML table. Setters collect entries in a vector, and render writes
 * them out, passing keys through toml_key and texts through toml_string. A vector searched from
 * the front keeps the order of first setting, which a sorted map would lose.
 */
#include "config/toml_writer.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "text-fmt/utf8.hpp"

namespace kelvra {

void TomlTable::set(std::string_view key, std::variant<std::string, bool> value) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const auto& e) { return e.first == key; });
    if (it != entries_.end()) {
        // A key set again keeps its old position and takes the new value, so the output never
        // repeats a key, which TOML forbids.
        it->second = std::move(value);
    } else {
        entries_.emplace_back(std::string(key), std::move(value));
    }
}

void TomlTable::set_str(std::string_view key, std::string_view text) {
    set(key, std::string(text));
}

void TomlTable::set_bool(std::string_view key, bool value) { set(key, value); }

std::string TomlTable::render() const {
    std::string out;
    for (const auto& [key, value] : entries_) {
        out += toml_key(key);
        out += " = ";
        if (const auto* text = std::get_if<std::string>(&value)) {
            out += toml_string(*text);
        } else {
            out += std::get<bool>(value) ? "true" : "false";
        }
        out += '\n';
    }
    return out;
}

void table_set_str(TomlTable& table, std::string_view key, std::string_view text) {
    table.set_str(key, text);
}

void table_set_opt_str(TomlTable& table, std::string_view key,
                       const std::optional<std::string>& text) {
    // Absent text leaves the table as it was; an entry set earlier under this key is not removed.
    if (text) table.set_str(key, *text);
}

std::string toml_key(std::string_view key) {
    // The test for empty is needed because all_of is true for no characters, and TOML allows an
    // empty key only in quotes.
    const bool bare = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
    return bare ? std::string(key) : toml_string(key);
}

std::string toml_string(std::string_view text) {
    std::string out = "\"";
    for (std::size_t pos = 0; pos < text.size();) {
        // Decoding by character also moves pos forward, which is why the loop header has no step.
        const char32_t c = utf8::next(text, pos);
        switch (c) {
            case U'"': out += "\\\""; break;
            case U'\\': out += "\\\\"; break;
            case U'\b': out += "\\b"; break;
            case U'\t': out += "\\t"; break;
            case U'\n': out += "\\n"; break;
            case U'\f': out += "\\f"; break;
            case U'\r': out += "\\r"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += fmt::format("\\u{:04X}", static_cast<unsigned>(c));
                } else {
                    utf8::append(out, c);
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace kelvra
