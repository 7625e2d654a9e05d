#pragma once
// `canonical notams ID`: show NOTAMs linked to the pre-flight briefing for a flight.
#include <string>

#include "commands/command.hpp"

namespace kelvra {

struct CanonicalNotamsOptions {
    std::string id;
};

cli::CommandSpec canonical_notams_command();
void run_canonical_notams(const CanonicalNotamsOptions& options, Io& io, const Session& session);

}  // namespace kelvra
