#pragma once
// How evidence links, the chain verdicts and retention holds read as text. Shared by the
// commands and the terminal UI; nothing here writes anywhere.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "models/ops/evidence.hpp"
#include "models/ops/notes.hpp"
#include "values/utc_time.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// The key's label, else "key " and the key id's first 8 hex digits, else kAbsent; then the
// claimed name in quotes: `ops ("Mara")`.
std::string actor_text(const EvidenceEvent& event);

// A short phrase for what an exception link records ("detected", "seen again", ...);
// any other type as it stands.
std::string evidence_kind_text(const EvidenceEvent& event);

// The detail column of a link's line, chosen by its type; may be empty.
std::string evidence_detail_text(const EvidenceEvent& event);

// One link as a line of `evidence list` (seq, time, type, actor, detail), terminal-safe.
std::string evidence_line(const EvidenceEvent& event);

// Generic values, so their members come out in name order.
nlohmann::json serialize_chain_report(const ChainReport& report);
nlohmann::json serialize_chain_problems(const std::vector<ChainProblem>& problems);

// "Evidence chain: OK  (...)" or "Evidence chain: FAILED  (...)" with one line per problem.
std::string chain_report_text(const ChainReport& report);

// "Anchors: OK  (...)", the "nothing to check" line or "Anchors: FAILED  (...)" with the
// file's and the anchors' problems.
std::string anchor_check_text(const AnchorCheck& check);

// Pretty JSON of the verification, members sorted: the chain report alone, or
// {"anchors", "chain"} when an anchor check was made.
std::string verification_json(const ChainReport& report, const AnchorCheck* anchors);

// The closing line of an export, compact: {"export":{"chain_head",...,"problems"}}.
std::string export_closing_line(const std::optional<ChainHead>& head, const ChainReport& report,
                                const UtcTime& exported_at, const Uuid& flight, std::uint64_t links);

// "Flight {}: on hold since {} by {}\n  reason: {}" or "Flight {}: not on hold; ...".
// Not yet terminal-safe.
std::string print_hold(const RetentionHold& hold);

}  // namespace kelvra
