#pragma once
// `notams flight ID`: a flight's NOTAMs by phase, as its plan was calculated with.
#include <cstdint>
#include <optional>

#include "commands/command.hpp"
#include "core/flight_ref.hpp"

namespace kelvra {

struct NotamsFlightOptions {
    FlightRef id{Uuid()};  // bound from a required argument
    bool relevant = false;
    bool briefed = false;
    std::optional<std::uint32_t> max_age;
};

cli::CommandSpec notams_flight_command();
void run_notams_flight(const NotamsFlightOptions& options, Io& io, const Session& session);

}  // namespace kelvra
