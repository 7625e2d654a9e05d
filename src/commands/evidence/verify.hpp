#pragma once
// `evidence verify`: checks the whole evidence chain for tampering.
#include <optional>
#include <string>

#include "commands/command.hpp"

namespace kelvra {

struct EvidenceVerifyOptions {
    std::optional<std::string> anchors;
};

cli::CommandSpec evidence_verify_command();
void run_evidence_verify(const EvidenceVerifyOptions& options, Io& io, const Session& session);

}  // namespace kelvra
