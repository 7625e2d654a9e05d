/*
 * Builds the error for a missing active profile, putting the running program's name into the
 * command it suggests.
 */
#include "commands/output/no_active_profile.hpp"

#include <fmt/format.h>

#include "core/program_name.hpp"

namespace kelvra {

Failure no_active_profile_error() {
    return Failure(FailureKind::Other,
                   fmt::format("No active profile. Run `{} profile use <name>` first.",
                               program_name()));
}

}  // namespace kelvra
