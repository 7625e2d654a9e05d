#pragma once
// Who the hub records as acting when the user names nobody (`exceptions ack` without
// --by, `notes add` without --author, the EFF commands without --by).
#include <filesystem>
#include <optional>
#include <string>

namespace kelvra {

class Environment;

// The active profile's name, read from profiles.toml at the time of the call; nothing when
// no profile is active or the file is absent. A store that cannot be read or parsed fails
// with the store's own error ("reading {path}", "parsing {path}").
std::optional<std::string> default_actor(const Environment& env);
std::optional<std::string> default_actor_from(const std::filesystem::path& profiles_file);

}  // namespace kelvra
