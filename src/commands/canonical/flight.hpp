#pragma once
// `canonical flight ID`: show full canonical flight detail by UUID.
#include <string>

#include "commands/command.hpp"

namespace kelvra {

struct CanonicalFlightOptions {
    std::string id;
};

cli::CommandSpec canonical_flight_command();
void run_canonical_flight(const CanonicalFlightOptions& options, Io& io, const Session& session);

}  // namespace kelvra
