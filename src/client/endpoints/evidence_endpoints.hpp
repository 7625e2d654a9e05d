#pragma once
// The evidence log and the event list, one page per call; paging with the cursor is the
// caller's.
#include <cstdint>
#include <optional>
#include <string>

#include "client/hub_client.hpp"
#include "models/ops/events.hpp"
#include "models/ops/evidence.hpp"
#include "values/utc_time.hpp"

namespace kelvra {

// The hub's verification of the tenant's whole chain.
ChainReport verify_evidence_chain(const HubClient& client);

// POST /v1/evidence/anchors/check with {"anchors": the file's text}, sent unread.
AnchorCheck check_evidence_anchors(const HubClient& client, const std::string& anchors);

// since and limit always, then each filter that is given, in the record's order.
EvidencePage list_evidence(const HubClient& client, const EvidenceQuery& query);

// since and limit, then type and from when given. An event that cannot be read is set
// aside (see read_events_page_skipping). A hub that ignored `from` (it answered an event
// older than it) fails with FailureKind::HubTooOld instead of giving the page.
EventsPageRead list_events(const HubClient& client, std::int64_t since, std::uint32_t limit,
                           const std::optional<std::string>& type, const std::optional<std::string>& from);

// The instant of an events `from` text: trimmed, then RFC 3339, else a date and time
// without offset taken as UTC; nothing when neither reads.
std::optional<UtcTime> events_start_time(std::string_view from);

}  // namespace kelvra
