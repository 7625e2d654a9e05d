#pragma once
// Who a request names as its requester when the user gave no name.
#include <optional>
#include <string>

namespace kelvra {

// The active profile's name, read from the profile store now; none when the store names
// no active profile (a missing store is an empty one). An unreadable or broken store fails.
std::optional<std::string> default_actor();

}  // namespace kelvra
