#pragma once
// `wb ID`: a flight's weight and balance.
#include <optional>
#include <string>

#include "commands/command.hpp"
#include "core/flight_ref.hpp"

namespace kelvra {

struct WbOptions {
    FlightRef id{Uuid()};  // bound from a required argument
    std::optional<std::string> mass_unit;
};

cli::CommandSpec wb_command();
void run_wb(const WbOptions& options, Io& io, const Session& session);

}  // namespace kelvra
