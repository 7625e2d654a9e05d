/*
 * Gathers the five canonical subcommands under one parent spec, which sets no action itself, and
 * supplies the time cell that the list and notams tables use.
 */
#include "commands/canonical/canonical.hpp"

#include "commands/canonical/flight.hpp"
#include "commands/canonical/list.hpp"
#include "commands/canonical/notams.hpp"
#include "commands/canonical/phase.hpp"
#include "commands/canonical/route.hpp"
#include "text-fmt/time_text.hpp"

namespace kelvra {

std::string canonical_time_cell(const std::optional<UtcTime>& time) {
    // A missing time gives an empty cell, unlike detail_time_text in the flight detail, which
    // gives kAbsent.
    return time ? format_date_minute(*time) : std::string();
}

cli::CommandSpec canonical_command() {
    using cli::option;
    return {.name = "canonical",
            .about = "Canonical (source-agnostic) flight data from the data hub",
            .subcommands = {
                canonical_list_command(),
                canonical_flight_command(),
                canonical_phase_command(),
                canonical_route_command(),
                canonical_notams_command(),
            }};
}

}  // namespace kelvra
