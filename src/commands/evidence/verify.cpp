#include "commands/evidence/verify.hpp"

#include "commands/evidence/evidence_flows.hpp"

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

void run_evidence_verify(const EvidenceVerifyOptions& options, Io& io, const Session& session) {
    verify_evidence_flow(session.hub(), session.json, options.anchors, line_printer(io));
}

}  // namespace kelvra
