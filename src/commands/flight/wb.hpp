#pragma once
// `wb ID`: a flight's weight and balance.
#include <optional>
#include <string>

#include "commands/command.hpp"
#include "core/flight_ref.hpp"
#include "models/flight/weight_and_balance.hpp"

namespace kelvra {

struct WbOptions {
    FlightRef id{Uuid()};  // bound from a required argument
    std::optional<std::string> mass_unit;
};

// The five cards (the first always), then the load sheet.
std::string wb_text(const WeightAndBalance& wb);

cli::CommandSpec wb_command();
void run_wb(const WbOptions& options, Io& io, const Session& session);

}  // namespace kelvra
