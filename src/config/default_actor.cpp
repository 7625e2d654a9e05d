/*
 * Takes the active name from the profile store, which is loaded anew on each call; nothing is
 * cached here.
 */
#include "config/default_actor.hpp"

#include "config/profile_store.hpp"

namespace kelvra {

std::optional<std::string> default_actor(const Environment& env) { return default_actor_from(profiles_path(env)); }

std::optional<std::string> default_actor_from(const std::filesystem::path& profiles_file) {
    return load_profiles_from(profiles_file).active;
}

}  // namespace kelvra
