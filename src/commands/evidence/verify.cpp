/*
 * Describes `evidence verify` to the command parser and ties it to its run function. The leaf
 * binds the optional anchors text to the options struct and asks for a tenant key; the run
 * function hands the session to not_available.
 */
#include "commands/evidence/verify.hpp"

namespace kelvra {

cli::CommandSpec evidence_verify_command() {
    using O = EvidenceVerifyOptions;
    using K = cli::ValueKind;
    using cli::option;
    return leaf_command<O>(
        {.name = "verify",
         .about = "Check the whole evidence chain for tampering; exits with an error when it fails",
         .args = {option("anchors", "anchors", "ANCHORS", K::Text,
                         "Also compare an anchor file (a copy of the server's EVIDENCE_ANCHOR_FILE) with the "
                         "chain: a link that is missing or has another hash means the chain was rewritten "
                         "after it was anchored")
                      .to(&O::anchors)}},
        Need::tenant_key, &run_evidence_verify);
}

void run_evidence_verify(const EvidenceVerifyOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
