#pragma once
// `canonical`: source-agnostic flight data from the hub.
#include <optional>
#include <string>

#include "commands/command.hpp"
#include "values/utc_time.hpp"

namespace kelvra {

cli::CommandSpec canonical_command();

// A time cell of the canonical tables: "2026-06-15 06:30" (no zone letter), or empty.
std::string canonical_time_cell(const std::optional<UtcTime>& time);

}  // namespace kelvra
