#pragma once
// Reading evidence page by page, and one flight's evidence as an archivable export.
#include <cstdint>
#include <string>

#include "client/hub_client.hpp"
#include "core/failure.hpp"
#include "models/ops/evidence.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// The failure of a page that says more follows but whose cursor does not grow.
Failure evidence_paging_failure(std::int64_t cursor, std::int64_t next_since);

struct EvidenceExport {
    std::string text;  // every link as a JSON line, then the closing line; each ends "\n"
    std::uint64_t links = 0;
    bool chain_verified = false;
};

// Every link of the flight (pages of 500 from cursor 0) and the hub's verification of the
// whole chain, joined as JSON Lines. Fails before anything is built when a page or the
// verification fails, or the cursor does not grow.
EvidenceExport collect_evidence_export(const HubClient& client, const Uuid& flight);

}  // namespace kelvra
