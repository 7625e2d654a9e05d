#pragma once
// `evidence hold ID`: keeps a flight's originals and evidence whatever the retention.
#include <optional>
#include <string>

#include "commands/command.hpp"
#include "core/flight_ref.hpp"

namespace kelvra {

struct EvidenceHoldOptions {
    FlightRef id{Uuid()};  // bound from a required argument
    std::optional<std::string> reason, by;
};

cli::CommandSpec evidence_hold_command();
void run_evidence_hold(const EvidenceHoldOptions& options, Io& io, const Session& session);

}  // namespace kelvra
