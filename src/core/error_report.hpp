#pragma once
// Turning any error into an exit code and the text (or JSON object) the user sees.
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace kelvra {

class Io;

// Exit code 1 to 9: the first link that decides, outermost first (a Failure, the
// hub-too-old error, an ApiError by status, an HTTP connect or timeout failure);
// 1 when none does.
int exit_code_for(const std::exception_ptr& error);

// The hint for a request that went to the hub's former public host; built from the
// given host names (the defaults are the service's).
std::optional<std::string> old_host_hint(const std::exception_ptr& error);
std::optional<std::string> old_host_hint(const std::exception_ptr& error,
                                         std::string_view former_host,
                                         std::string_view current_host);

// "error: <chain>" with an optional "\nhint: ..." line, or with `json` the compact
// object {"error":{"exit_code":..,"hint":..,"kind":..,"message":..}}. No final newline.
std::string render_error(const std::exception_ptr& error, int exit_code, bool json);

// Writes the rendered error and a newline to standard error and ends the process with
// its exit code.
[[noreturn]] void report_and_exit(Io& io, const std::exception_ptr& error, bool json);

// The outermost message, with " — <hint>" when there is a hint; for status lines.
std::string error_one_line(const std::exception_ptr& error);

}  // namespace kelvra
