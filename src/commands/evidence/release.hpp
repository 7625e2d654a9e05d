#pragma once
// `evidence release ID`: releases a flight's hold.
#include <optional>
#include <string>

#include "commands/command.hpp"
#include "core/flight_ref.hpp"

namespace kelvra {

struct EvidenceReleaseOptions {
    FlightRef id{Uuid()};  // bound from a required argument
    std::optional<std::string> by;
};

cli::CommandSpec evidence_release_command();
void run_evidence_release(const EvidenceReleaseOptions& options, Io& io, const Session& session);

}  // namespace kelvra
