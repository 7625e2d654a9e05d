/*
 * Turns TOML values into Prefs, from a table by key or from an array by position. Both routes use
 * kFields, which ties each key and position to a Field, and then read_field, which checks the type
 * and stores the value. A value of the wrong type throws, so the caller never receives a
 * half-filled Prefs.
 */
#include "config/prefs_reader.hpp"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "config/config_files.hpp"
#include "config/toml_reading.hpp"

namespace kelvra {
namespace {

namespace tr = toml_reading;

enum class Field { Horizon, AttentionOnly, SortAscending, Theme, Alerts };

// The order matters: prefs_from_seq takes element i of an array as row i, so moving a row changes
// what an array means.
constexpr std::pair<std::string_view, Field> kFields[] = {
    {"horizon", Field::Horizon},
    {"attention_only", Field::AttentionOnly},
    {"sort_ascending", Field::SortAscending},
    {"theme", Field::Theme},
    {"alerts", Field::Alerts},
};

void read_field(Prefs& prefs, Field field, const toml::node& node, std::string_view key) {
    switch (field) {
        case Field::Horizon: prefs.horizon = tr::expect_string(node, key); break;
        case Field::AttentionOnly: prefs.attention_only = tr::expect_bool(node, key); break;
        case Field::SortAscending: prefs.sort_ascending = tr::expect_bool(node, key); break;
        case Field::Theme: prefs.theme = tr::expect_string(node, key); break;
        case Field::Alerts: prefs.alerts = tr::expect_string(node, key); break;
    }
}

}  // namespace

Prefs prefs_from_map(const toml::table& table) {
    struct Found {
        const toml::node* node;
        Field field;
        std::string_view key;
    };
    std::vector<Found> found;
    for (const auto& [key, field] : kFields) {
        if (const toml::node* node = table.get(key)) found.push_back({node, field, key});
    }
    // The table is ordered by key; the first wrong value is the first in the file.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        const auto& pa = a.node->source().begin;
        const auto& pb = b.node->source().begin;
        return std::tie(pa.line, pa.column) < std::tie(pb.line, pb.column);
    });
    Prefs prefs;
    for (const auto& f : found) read_field(prefs, f.field, *f.node, f.key);
    return prefs;
}

Prefs prefs_from_seq(const toml::array& array) {
    Prefs prefs;
    // The shorter length bounds the loop: an array of two sets horizon and attention_only and
    // leaves the rest at their defaults.
    const std::size_t n = std::min(array.size(), std::size(kFields));
    for (std::size_t i = 0; i < n; ++i) {
        read_field(prefs, kFields[i].second, array[i], "[" + std::to_string(i) + "]");
    }
    return prefs;
}

std::filesystem::path prefs_path(const Environment& env) { return config_dir(env) / "tui.toml"; }

Prefs parse_prefs(std::string_view toml_text) {
    return prefs_from_map(toml_reading::parse(toml_text));
}

}  // namespace kelvra
