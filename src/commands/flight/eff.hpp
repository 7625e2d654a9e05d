#pragma once
// `eff ID`: builds the flight's EFF package and saves it.
#include <filesystem>
#include <optional>
#include <string>

#include "commands/command.hpp"
#include "core/flight_ref.hpp"

namespace kelvra {

struct EffOptions {
    FlightRef id{Uuid()};  // bound from a required argument
    std::optional<std::filesystem::path> output;
    std::optional<std::string> format, mass_unit;
};

cli::CommandSpec eff_command();
void run_eff(const EffOptions& options, Io& io, const Session& session);

}  // namespace kelvra
