/*
 * Collects one flight's evidence page by page as JSON lines, then asks for a verification of the
 * chain and appends a closing line with its result. The query's since field is the cursor that
 * carries the loop from page to page. An exception at any step discards the text gathered so far.
 */
#include "views/evidence_export.hpp"

#include <fmt/format.h>

#include "client/endpoints/evidence_endpoints.hpp"
#include "views/evidence_texts.hpp"

namespace kelvra {

Failure evidence_paging_failure(std::int64_t cursor, std::int64_t next_since) {
    return Failure(FailureKind::Other,
                   fmt::format("the hub says more evidence follows link {} but points back to link {}; stopped paging",
                               cursor, next_since));
}

EvidenceExport collect_evidence_export(const HubClient& client, const Uuid& flight) {
    EvidenceExport result;
    std::optional<ChainHead> head;
    EvidenceQuery query;
    query.canonical_id = flight;
    query.limit = 500;
    for (;;) {
        const auto page = list_evidence(client, query);
        for (const auto& event : page.events) {
            result.text += serialize_evidence_event(event);
            result.text += '\n';
            ++result.links;
        }
        // A page without a head must not wipe out the one an earlier page gave.
        if (page.head) head = page.head;
        if (!page.has_more) break;
        // Equality counts as no progress too: since 500 with next_since 500 would request the same
        // page forever.
        if (page.next_since <= query.since) throw evidence_paging_failure(query.since, page.next_since);
        query.since = page.next_since;
    }
    const auto report = verify_evidence_chain(client);
    result.chain_verified = report.ok;
    result.text += export_closing_line(head, report, UtcTime::now(), flight, result.links);
    result.text += '\n';
    return result;
}

}  // namespace kelvra
