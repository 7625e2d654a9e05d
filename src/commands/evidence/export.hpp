#pragma once
// `evidence export --flight`: one flight's evidence as JSON lines.
#include <optional>
#include <string>

#include "commands/command.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct EvidenceExportOptions {
    Uuid flight;
    std::optional<std::string> out;
};

cli::CommandSpec evidence_export_command();
void run_evidence_export(const EvidenceExportOptions& options, Io& io, const Session& session);

}  // namespace kelvra
