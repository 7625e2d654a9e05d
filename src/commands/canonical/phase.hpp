#pragma once
// `canonical phase ID`: poll the current phase of a canonical flight.
#include <string>

#include "commands/command.hpp"

namespace kelvra {

struct CanonicalPhaseOptions {
    std::string id;
};

cli::CommandSpec canonical_phase_command();
void run_canonical_phase(const CanonicalPhaseOptions& options, Io& io, const Session& session);

}  // namespace kelvra
