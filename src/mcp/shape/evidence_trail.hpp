#pragma once
// The evidence_trail result: each link of the hub's evidence log as one row, oldest first,
// its recorded snapshot reduced to short scalar members.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <vector>

namespace kelvra {
struct EvidenceEvent;
}  // namespace kelvra

namespace kelvra::mcp {

// The booleans, numbers and strings of a snapshot object, strings past 200 characters cut
// to 200 and " [cut]"; anything that is not an object gives {}.
nlohmann::json cut_evidence_data(const nlohmann::json& data);

// {actor, at, claimed_name, data, flight_id, halvo_id, redacted, seq, subject_id, type}.
nlohmann::json evidence_link_row(const EvidenceEvent& link);

// The first `limit` links read under "links", total = all read; when reading stopped with
// more links waiting, `truncated` is true and `note` says that total is a lower bound.
nlohmann::json evidence_trail_result(const std::vector<EvidenceEvent>& links, std::uint64_t limit,
                                     bool more_waiting);

}  // namespace kelvra::mcp
