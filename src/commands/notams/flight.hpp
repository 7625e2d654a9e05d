#pragma once
// `notams flight ID`: a flight's NOTAMs by phase, as its plan was calculated with.
#include <cstdint>
#include <optional>

#include "commands/command.hpp"
#include "core/flight_ref.hpp"
#include "core/note_sink.hpp"
#include "models/flight/notam_briefing.hpp"

namespace kelvra {

struct NotamsFlightOptions {
    FlightRef id{Uuid()};  // bound from a required argument
    bool relevant = false;
    bool briefed = false;
    std::optional<std::uint32_t> max_age;
};

// The briefing by phase: all NOTAMs or the relevant ones, of the current or the released plan.
FlightNotams load_flight_notams(const HubClient& client, const FlightRef& ref, bool relevant, bool briefed,
                                const NoteSink& notes);

cli::CommandSpec notams_flight_command();
void run_notams_flight(const NotamsFlightOptions& options, Io& io, const Session& session);

}  // namespace kelvra
