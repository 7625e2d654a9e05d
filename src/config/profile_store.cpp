/*
 * Reads, edits and writes the saved profiles. Loading checks the file's bytes as UTF-8, parses
 * them as TOML and builds a ProfileStore; saving renders the whole store to text and passes it to
 * write_private_file. The readers skip keys they don't know, so a load followed by a save drops
 * those keys. Lookups hand out pointers or references into the store's map, which hold only as
 * long as that entry does.
 */
#include "config/profile_store.hpp"

#include <stdexcept>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "config/config_files.hpp"
#include "config/toml_reading.hpp"
#include "config/toml_writer.hpp"
#include "text-fmt/join_texts.hpp"
#include "text-fmt/utf8.hpp"
#include "core/error_links.hpp"
#include "core/failure.hpp"
#include "core/program_name.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

namespace tr = toml_reading;

constexpr std::string_view kExpectedProfile = "struct Profile";

Uuid expect_uuid(const toml::node& node, std::string_view key) {
    // A value that is not a string fails here with the type message; only a string that is no UUID
    // reaches the message below.
    const std::string text = tr::expect_string(node, key);
    std::string reason;
    auto uuid = Uuid::parse(text, &reason);
    if (!uuid) {
        throw std::runtime_error(fmt::format("invalid value for key `{}`: UUID parsing failed: {}{}",
                                             key, reason, tr::place(node)));
    }
    return *uuid;
}

Profile profile_from_map(const toml::table& table, const std::string& key) {
    Profile profile;
    // A flag, not a test for empty text: api_key = "" is accepted, and only an absent key is an
    // error.
    bool has_key = false;
    // The table runs in key order, so of several wrong values the first by name is reported, not
    // the first in the file.
    for (const auto& [name, node] : table) {
        const std::string field = key + "." + toml_key(name.str());
        if (name == "api_key") {
            profile.api_key = tr::expect_string(node, field);
            has_key = true;
        } else if (name == "base_url") {
            profile.base_url = tr::expect_string(node, field);
        } else if (name == "tenant_id") {
            profile.tenant_id = expect_uuid(node, field);
        } else if (name == "web_app_url") {
            profile.web_app_url = tr::expect_string(node, field);
        }
    }
    if (!has_key) {
        throw std::runtime_error(
            fmt::format("missing field `api_key` for key `{}`{}", key, tr::place(table)));
    }
    return profile;
}

Profile profile_from_seq(const toml::array& array, const std::string& key) {
    // Only the fourth element, web_app_url, may be left out. Unlike the table form, an array must
    // give base_url and tenant_id; elements after the fourth are not read.
    if (array.size() < 3) {
        throw std::runtime_error(fmt::format("invalid length {}, expected {} with 4 elements for key `{}`{}",
                                             array.size(), kExpectedProfile, key, tr::place(array)));
    }
    Profile profile;
    profile.api_key = tr::expect_string(array[0], key + "[0]");
    profile.base_url = tr::expect_string(array[1], key + "[1]");
    profile.tenant_id = expect_uuid(array[2], key + "[2]");
    if (array.size() > 3) profile.web_app_url = tr::expect_string(array[3], key + "[3]");
    return profile;
}

Profile read_profile(const toml::node& node, const std::string& key) {
    if (const auto* table = node.as_table()) return profile_from_map(*table, key);
    if (const auto* array = node.as_array()) return profile_from_seq(*array, key);
    // This call is [[noreturn]], so no return has to follow it.
    tr::throw_invalid_type(node, kExpectedProfile, key);
}

ProfileStore read_profile_store(const toml::table& top) {
    ProfileStore store;
    for (const auto& [name, node] : top) {
        if (name == "active") {
            // The name is not checked against the saved profiles here; active_profile returns null
            // when it matches none.
            store.active = tr::expect_string(node, "active");
        } else if (name == "profiles") {
            const auto* profiles = node.as_table();
            if (!profiles) tr::throw_invalid_type(node, "a table", "profiles");
            for (const auto& [profile_name, value] : *profiles) {
                // Quoting as in the file keeps messages exact: a profile called a.b is reported
                // under profiles."a.b".
                const std::string key = "profiles." + toml_key(profile_name.str());
                store.profiles.emplace(std::string(profile_name.str()), read_profile(value, key));
            }
        }
    }
    return store;
}

}  // namespace

const Profile* active_profile(const ProfileStore& store) {
    if (!store.active) return nullptr;
    auto it = store.profiles.find(*store.active);
    return it == store.profiles.end() ? nullptr : &it->second;
}

std::filesystem::path profiles_path(const Environment& env) { return config_dir(env) / "profiles.toml"; }

ProfileStore parse_profile_store(std::string_view text) {
    return read_profile_store(tr::parse(text));
}

std::string profile_store_text(const ProfileStore& store) {
    std::string out;
    // This has to precede the sections, because TOML assigns a key written after a header to that
    // header's table.
    if (store.active) {
        TomlTable top;
        table_set_str(top, "active", *store.active);
        out += top.render();
    }
    if (store.profiles.empty()) {
        if (!out.empty()) out += '\n';
        return out + "[profiles]\n";
    }
    for (const auto& [name, profile] : store.profiles) {
        if (!out.empty()) out += '\n';
        // Without the quotes toml_key adds, a name such as a.b would be read back as a table b
        // inside a table a.
        out += "[profiles." + toml_key(name) + "]\n";
        TomlTable section;
        table_set_str(section, "api_key", profile.api_key);
        table_set_str(section, "base_url", profile.base_url);
        // An absent optional field is left out altogether, since TOML has no null, and reads back
        // as absent.
        if (profile.tenant_id) table_set_str(section, "tenant_id", profile.tenant_id->to_string());
        table_set_opt_str(section, "web_app_url", profile.web_app_url);
        out += section.render();
    }
    return out;
}

ProfileStore load_profiles(const Environment& env) { return load_profiles_from(profiles_path(env)); }

ProfileStore load_profiles_from(const std::filesystem::path& file) {
    std::optional<std::string> text;
    try {
        text = read_config_file_if_present(file);
        // Checked before parsing so that bad bytes count as a "reading" error; the parser's own
        // check would put them under "parsing".
        if (text && !utf8::is_valid(*text)) throw std::runtime_error("stream did not contain valid UTF-8");
    } catch (...) {
        std::throw_with_nested(Context(fmt::format("reading {}", file.string())));
    }
    if (!text) return {};
    try {
        return parse_profile_store(*text);
    } catch (...) {
        std::throw_with_nested(Context(fmt::format("parsing {}", file.string())));
    }
}

void save_profiles(const ProfileStore& store, const Environment& env) { save_profiles_to(store, profiles_path(env)); }

void save_profiles_to(const ProfileStore& store, const std::filesystem::path& file) {
    // Rendering comes first and outside the try, so a failure in it leaves the file untouched and
    // carries no "writing" context.
    const std::string text = profile_store_text(store);
    try {
        write_private_file(file, text);
    } catch (...) {
        std::throw_with_nested(Context(fmt::format("writing {}", file.string())));
    }
}

const Profile& find_profile(const ProfileStore& store, std::string_view name) {
    // The map compares std::string keys only, so the view is copied for the lookup.
    if (auto it = store.profiles.find(std::string(name)); it != store.profiles.end()) {
        return it->second;
    }
    const std::string saved =
        store.profiles.empty()
            ? fmt::format("none; add one with `{} profile add`", program_name())
            : join_texts(store.profiles, ", ", [](const auto& entry) -> const std::string& { return entry.first; });
    throw Failure(FailureKind::Usage,
                  fmt::format("no profile named '{}' (saved profiles: {})", name, saved));
}

std::optional<std::string> remove_profile(ProfileStore& store, std::string_view name) {
    store.profiles.erase(std::string(name));
    if (!store.active) return std::nullopt;
    // With a, b and c saved and b active, removing b makes a active, while removing c leaves b. An
    // active name that was never saved is replaced in the same way.
    if (*store.active == name) {
        if (store.profiles.empty()) {
            store.active.reset();
        } else {
            store.active = store.profiles.begin()->first;
        }
    }
    return store.active;
}

std::string mask_api_key(std::string_view key) {
    // Byte offsets at which the characters start, so that the cuts below never split a multi-byte
    // character.
    std::vector<std::size_t> starts;
    for (std::size_t pos = 0; pos < key.size();) {
        starts.push_back(pos);
        utf8::next(key, pos);
    }
    if (starts.size() <= 12) return "***";
    // For 13 characters, starts[8] is the end of the first eight and starts[9] the beginning of
    // the last four, which hides one. The length test above keeps both indexes in range.
    return std::string(key.substr(0, starts[8])) + "\u2026" +
           std::string(key.substr(starts[starts.size() - 4]));
}

bool same_hub_url(std::string_view a, std::string_view b) {
    while (!a.empty() && a.back() == '/') a.remove_suffix(1);
    while (!b.empty() && b.back() == '/') b.remove_suffix(1);
    return a == b;
}

}  // namespace kelvra
