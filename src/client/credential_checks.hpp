#pragma once
// The credentials a command needs, checked before any client is built.
#include <optional>
#include <string>

#include "core/failure.hpp"
#include "core/note_sink.hpp"

namespace kelvra {

// The Unauthorized failure for a run without an API key.
Failure no_api_key_error();

// The admin secret: the option (with a warning handed to `warnings`), else the configured
// one, else the Unauthorized failure.
std::string require_admin_secret(const std::optional<std::string>& option,
                                 const std::optional<std::string>& configured, const NoteSink& warnings);

}  // namespace kelvra
