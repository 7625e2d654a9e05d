#pragma once
// `canonical list`: canonical flights, populated by sync.
#include <cstdint>
#include <optional>
#include <string>

#include "commands/command.hpp"
#include "models/flight/flight_list_response.hpp"

namespace kelvra {

struct CanonicalListOptions {
    std::optional<std::string> from, to, dep, dest, phase;
    std::uint32_t page = 1;
    std::uint32_t per_page = 50;
};

// The page's table and page line, or "No flights found.".
std::string canonical_list_text(const FlightListResponse& page);
std::string canonical_list_json(const FlightListResponse& page);

cli::CommandSpec canonical_list_command();
void run_canonical_list(const CanonicalListOptions& options, Io& io, const Session& session);

}  // namespace kelvra
