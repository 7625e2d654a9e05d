/*
 * Connects `evidence export` to the export flow. The leaf binds the parsed arguments to the
 * options struct, and the run function hands them over with the session's hub client; a failure
 * reaches the caller as the flow's exception.
 */
#include "commands/evidence/export.hpp"

#include "commands/evidence/evidence_flows.hpp"
#include "commands/output/streams.hpp"

namespace kelvra {

cli::CommandSpec evidence_export_command() {
    using O = EvidenceExportOptions;
    using K = cli::ValueKind;
    using cli::option;
    return leaf_command<O>(
        {.name = "export",
         .about = "Write one flight's evidence as JSON lines, closed by the chain head and the chain's "
                  "verification",
         .args = {option("flight", "flight", "FLIGHT", K::Uuid, "The canonical flight to export").required().to(&O::flight),
                  option("out", "out", "OUT", K::Text, "Write to this file instead of the terminal").to(&O::out)}},
        Need::tenant_key, &run_evidence_export);
}

void run_evidence_export(const EvidenceExportOptions& options, Io& io, const Session& session) {
    // Built from the same out value that the flow receives, so both agree on where the export
    // goes.
    const auto sinks = report_sinks(io, options.out);
    export_evidence_flow(session.hub(), options.flight, options.out, sinks.out, sinks.err);
}

}  // namespace kelvra
