#include "config/default_actor.hpp"

#include "config/profile_store.hpp"

namespace kelvra {

std::optional<std::string> default_actor() { return load_profiles().active; }

}  // namespace kelvra
