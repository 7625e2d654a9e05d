#pragma once
// The error raised when a command needs the active profile and none is set.
#include "core/failure.hpp"

namespace kelvra {

// A Failure of kind Other: "No active profile. Run `kelvra profile use <name>` first.",
// with the program's own name.
Failure no_active_profile_error();

}  // namespace kelvra
