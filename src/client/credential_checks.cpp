/*
 * Builds the failure for a missing API key and picks the admin secret. Both failures are
 * Unauthorized, but no_api_key_error returns its own for the caller to throw, while
 * require_admin_secret throws directly.
 */
#include "client/credential_checks.hpp"

#include <fmt/format.h>

#include "core/program_name.hpp"

namespace kelvra {

Failure no_api_key_error() {
    const std::string& name = program_name();
    return Failure(FailureKind::Unauthorized,
                   fmt::format("No API key configured. Either:\n- Run `{0} profile add <name>` then `{0} profile use "
                               "<name>`\n- Set KELVRA_API_KEY in your .env file",
                               name));
}

// Presence alone decides, so an empty option still wins over a configured secret; the warning is
// handed over before the value is returned.
std::string require_admin_secret(const std::optional<std::string>& option,
                                 const std::optional<std::string>& configured, const NoteSink& warnings) {
    if (option) {
        warnings("warning: --admin-secret is visible in process listings (ps aux) and shell history.\n"
                 "         Set KELVRA_ADMIN_SECRET in .env instead.\n");
        return *option;
    }
    if (configured) return *configured;
    throw Failure(FailureKind::Unauthorized,
                  "Admin secret is not set. Pass --admin-secret or set KELVRA_ADMIN_SECRET in .env");
}

}  // namespace kelvra
