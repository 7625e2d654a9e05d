/*
 * Turns the filters of `evidence list` into a request and runs the list flow with it. Parsing
 * fills the options struct, the run function copies that field by field, and the flow reports
 * through the line printer. The time window is the one part whose text may change on the way.
 */
#include "commands/evidence/list.hpp"

#include "commands/evidence/evidence_flows.hpp"
#include "text-fmt/time_text.hpp"

namespace kelvra {

cli::CommandSpec evidence_list_command() {
    using O = EvidenceListOptions;
    using K = cli::ValueKind;
    using cli::flag, cli::option;
    // The text defaults of since and limit state the same values as the member initialisers in the
    // options struct, 0 and 100, so change both together.
    return leaf_command<O>(
        {.name = "list",
         .about = "List the evidence, oldest first: exceptions detected and acknowledged, status changes, "
                  "stored OFPs",
         .args = {option("flight", "flight", "FLIGHT", K::Uuid,
                         "Only this canonical flight (a UUID, as the `canonical` command and the exception "
                         "board show it)")
                      .to(&O::flight),
                  option("halvo_id", "halvo-id", "HALVO_ID", K::I64, "Only this HALVO flight id").to(&O::halvo_id),
                  option("exception", "exception", "EXCEPTION", K::Uuid,
                         "Only the history of this exception (its id)")
                      .to(&O::exception),
                  option("event_type", "type", "EVENT_TYPE", K::Text,
                         "Comma-separated event types, e.g. exception.acknowledged,exception.resurfaced")
                      .to(&O::event_type),
                  option("from", "from", "FROM", K::Text,
                         "Only links recorded at or after this UTC time (ISO 8601)")
                      .to(&O::from),
                  option("to", "to", "TO", K::Text, "Only links recorded before this UTC time (ISO 8601)").to(&O::to),
                  option("since", "since", "SINCE", K::I64,
                         "Only links with a seq greater than this cursor (default: from the start)")
                      .with_default("0")
                      .to(&O::since),
                  option("limit", "limit", "LIMIT", K::U32, "Links per page, 1-500 (default 100)")
                      .with_default("100")
                      .to(&O::limit),
                  flag("all", "all", "Read every page, not just the first").to(&O::all)}},
        Need::tenant_key, &run_evidence_list);
}

void run_evidence_list(const EvidenceListOptions& options, Io& io, const Session& session) {
    EvidenceListRequest request;
    request.flight = options.flight;
    request.halvo_id = options.halvo_id;
    request.exception = options.exception;
    // Still the one comma-separated string the user typed; it is not split or checked here.
    request.event_type = options.event_type;
    // The hub ignores a window whose times carry no zone.
    if (options.from) request.from = ensure_zone(*options.from);
    // Each bound is handled on its own, so a window given only one end stays open at the other: an
    // absent time is left unset in the request.
    if (options.to) request.to = ensure_zone(*options.to);
    request.since = options.since;
    // Widens from 32 bits unsigned to 64 bits signed, so no parsed value can change or turn
    // negative.
    request.limit = options.limit;
    request.all = options.all;
    list_evidence_flow(session.hub(), session.json, request, line_printer(io));
}

}  // namespace kelvra
