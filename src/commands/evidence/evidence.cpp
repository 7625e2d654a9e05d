/*
 * Builds the evidence parent spec from five leaf builders, one for each subcommand. The parent
 * sets no action here, so the work belongs to the leaves, and they are listed in the order given
 * below.
 */
#include "commands/evidence/evidence.hpp"

#include "commands/evidence/export.hpp"
#include "commands/evidence/hold.hpp"
#include "commands/evidence/list.hpp"
#include "commands/evidence/release.hpp"
#include "commands/evidence/verify.hpp"

namespace kelvra {

cli::CommandSpec evidence_command() {
    using cli::option;
    return {.name = "evidence",
            .about = "What changed and who acknowledged what: the append-only evidence log",
            .subcommands = {
                evidence_list_command(),
                evidence_verify_command(),
                evidence_export_command(),
                evidence_hold_command(),
                evidence_release_command(),
            }};
}

}  // namespace kelvra
