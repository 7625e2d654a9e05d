#pragma once
// The user's saved hub connections (profiles.toml): each profile pairs a hub URL with the
// API key that belongs to that hub; at most one is active.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/environment.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// Where the hub runs when nothing else is configured.
inline constexpr std::string_view kDefaultHubUrl = "http://localhost:3000";

struct Profile {
    std::string api_key;
    std::string base_url{kDefaultHubUrl};  // as entered: not trimmed, case kept
    std::optional<Uuid> tenant_id;
    std::optional<std::string> web_app_url;

    friend bool operator==(const Profile&, const Profile&) = default;
};

struct ProfileStore {
    std::optional<std::string> active;
    std::map<std::string, Profile> profiles;  // byte order of the UTF-8 names

    friend bool operator==(const ProfileStore&, const ProfileStore&) = default;
};

// The profile `active` names, when it names one that exists.
const Profile* active_profile(const ProfileStore& store);

// <config_dir>/profiles.toml.
std::filesystem::path profiles_path(const Environment& env);

// An absent (or unexaminable) file is an empty store. Errors: "reading {path}" or
// "parsing {path}" wrapped around the cause.
ProfileStore load_profiles(const Environment& env);
ProfileStore load_profiles_from(const std::filesystem::path& file);

// Writes the whole store; errors: "writing {path}" wrapped around the cause.
void save_profiles(const ProfileStore& store, const Environment& env);
void save_profiles_to(const ProfileStore& store, const std::filesystem::path& file);

// The store read from TOML text; throws the reader's message (naming key and place).
ProfileStore parse_profile_store(std::string_view text);
// The file's text: `active` first, then one [profiles.<name>] section per profile.
std::string profile_store_text(const ProfileStore& store);

// The profile saved under `name`, or a usage Failure listing the saved names.
const Profile& find_profile(const ProfileStore& store, std::string_view name);

// Removes `name`; when it was active, the first remaining profile becomes active.
// Returns the active name afterwards, if any.
std::optional<std::string> remove_profile(ProfileStore& store, std::string_view name);

// "***" for keys of up to 12 characters, else the first 8, "…" and the last 4.
std::string mask_api_key(std::string_view key);

// Whether two hub URLs name the same hub: equal once every trailing "/" is removed.
bool same_hub_url(std::string_view a, std::string_view b);

}  // namespace kelvra
