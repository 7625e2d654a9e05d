/*
 * Carries the parsed filters of `evidence list` from the command leaf to the run function.
 */
#pragma once
// `evidence list`: the evidence log, oldest first.
#include <cstdint>
#include <optional>
#include <string>

#include "commands/command.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct EvidenceListOptions {
    std::optional<Uuid> flight;
    std::optional<std::int64_t> halvo_id;
    std::optional<Uuid> exception;
    // Kept as typed; from and to get a zone only when the request is built.
    std::optional<std::string> event_type, from, to;
    std::int64_t since = 0;
    std::uint32_t limit = 100;
    bool all = false;
};

cli::CommandSpec evidence_list_command();
void run_evidence_list(const EvidenceListOptions& options, Io& io, const Session& session);

}  // namespace kelvra
