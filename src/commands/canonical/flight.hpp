#pragma once
// `canonical flight ID`: show full canonical flight detail by UUID.
#include <optional>
#include <string>

#include "commands/command.hpp"
#include "models/flight/canonical_flight.hpp"
#include "values/utc_time.hpp"

namespace kelvra {

struct CanonicalFlightOptions {
    std::string id;
};

// "2026-06-15 06:30" (no zone letter, seconds dropped), or kAbsent.
std::string detail_time_text(const std::optional<UtcTime>& time);
// The titled sections, the sources table and the crew table.
std::string canonical_detail_text(const CanonicalFlightDetail& detail);

cli::CommandSpec canonical_flight_command();
void run_canonical_flight(const CanonicalFlightOptions& options, Io& io, const Session& session);

}  // namespace kelvra
