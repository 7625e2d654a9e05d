#pragma once
// `package generate`: builds a flight's EFF package, or a window's as a batch.
#include <optional>
#include <string>
#include <vector>

#include "commands/command.hpp"
#include "core/flight_ref.hpp"

namespace kelvra {

struct PackageGenerateOptions {
    std::optional<FlightRef> id;
    std::optional<std::string> format;
    std::vector<std::string> overrides;
    std::optional<std::string> reason, by;
    bool ready = false;
    std::optional<std::string> from, to;
    bool wait = false;
    bool no_wait = false;
};

cli::CommandSpec package_generate_command();
void run_package_generate(const PackageGenerateOptions& options, Io& io, const Session& session);

}  // namespace kelvra
