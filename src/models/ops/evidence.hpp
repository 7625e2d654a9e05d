#pragma once
// The evidence chain: links, the chain head, the hub's verification and anchor check.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>


#include "json-io/record.hpp"
#include "values/utc_time.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// One link of the chain. The hub computes and checks the hashes; the client only shows them.
struct EvidenceEvent {
    std::int64_t seq = 0;
    UtcTime at;
    std::string type;
    std::optional<Uuid> canonical_id;
    std::optional<std::int64_t> halvo_id;
    std::optional<Uuid> subject_id;
    std::optional<Uuid> actor_key_id;
    std::optional<std::string> actor_label;
    std::optional<std::string> claimed_name;
    jio::RawJson data;  // null is a value
    std::string prev_hash;
    std::string hash;
    std::optional<UtcTime> redacted_at;  // may also be left off the array form
    static const jio::Table& json_table();
};

struct ChainHead {
    std::int64_t seq = 0;
    std::string hash;
    static const jio::Table& json_table();
};

struct ChainProblem {
    std::optional<std::int64_t> seq;  // none: the problem concerns the chain head
    std::string kind;
    std::string detail;
    static const jio::Table& json_table();
};

struct AnchorProblem {
    std::int64_t seq = 0;
    std::string kind;
    std::string detail;
    static const jio::Table& json_table();
};

// The answer of GET /v1/evidence/verify.
struct ChainReport {
    std::int64_t rows = 0;
    std::int64_t head_seq = 0;
    std::int64_t redacted = 0;
    bool ok = false;
    std::vector<ChainProblem> problems;
    static const jio::Table& json_table();
};

// The answer of POST /v1/evidence/anchors/check.
struct AnchorCheck {
    bool file_ok = false;
    std::vector<std::string> file_problems;
    std::uint64_t anchors_in_file = 0;
    std::uint64_t anchors_for_tenant = 0;
    std::uint64_t matched = 0;
    std::vector<AnchorProblem> problems;
    bool ok = false;
    static const jio::Table& json_table();
};

// The answer of GET /v1/evidence.
struct EvidencePage {
    std::vector<EvidenceEvent> events;
    std::int64_t next_since = 0;
    bool has_more = false;
    std::optional<ChainHead> head;
    static const jio::Table& json_table();
};

// The filters of GET /v1/evidence; the query is built by the endpoint operation.
struct EvidenceQuery {
    std::int64_t since = 0;
    std::uint32_t limit = 0;
    std::optional<Uuid> canonical_id{};
    std::optional<std::int64_t> halvo_id{};
    std::optional<Uuid> subject_id{};
    std::optional<std::string> type{};
    std::optional<std::string> from{};
    std::optional<std::string> to{};
};

// One link as one line of compact JSON, without the line feed.
std::string serialize_evidence_event(const EvidenceEvent& event);
inline std::string serialize_evidence_events(const EvidenceEvent& event) {
    return serialize_evidence_event(event);
}


}  // namespace kelvra
