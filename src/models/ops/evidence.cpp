/*
 * Gives the JSON shape of the evidence chain's links, of pages of links, and of the hub's two
 * check results, and writes a single link as text. A page holds links and perhaps a chain head;
 * the chain report and the anchor check each hold their own kind of problem. Hashes, counts and
 * `ok` flags are carried as plain values, and no code here recomputes a hash or walks from
 * `prev_hash` to `hash`.
 */
#include "models/ops/evidence.hpp"

namespace kelvra {

// Keep `redacted_at` last: in the array form values are told apart by position, so only a member
// at the end can be left off without shifting the others.
const jio::Table& EvidenceEvent::json_table() {
    using E = EvidenceEvent;
    static constexpr jio::Member members[] = {
        jio::required<&E::seq>("seq"),
        jio::required<&E::at>("at"),
        jio::required<&E::type>("type"),
        jio::optional<&E::canonical_id>("canonical_id"),
        jio::optional<&E::halvo_id>("halvo_id"),
        jio::optional<&E::subject_id>("subject_id"),
        jio::optional<&E::actor_key_id>("actor_key_id"),
        jio::optional<&E::actor_label>("actor_label"),
        jio::optional<&E::claimed_name>("claimed_name"),
        jio::required<&E::data>("data"),
        jio::required<&E::prev_hash>("prev_hash"),
        jio::required<&E::hash>("hash"),
        jio::optional_tail<&E::redacted_at>("redacted_at"),
    };
    static constexpr auto table = jio::strict("EvidenceEvent", members);
    return table;
}

const jio::Table& ChainHead::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&ChainHead::seq>("seq"),
        jio::required<&ChainHead::hash>("hash"),
    };
    static constexpr auto table = jio::strict("ChainHead", members);
    return table;
}

// Differs from the anchor problem's table only in `seq`, which may be absent here. Merging the two
// would lose the case of a problem that belongs to no single link.
const jio::Table& ChainProblem::json_table() {
    static constexpr jio::Member members[] = {
        jio::optional<&ChainProblem::seq>("seq"),
        jio::required<&ChainProblem::kind>("kind"),
        jio::required<&ChainProblem::detail>("detail"),
    };
    static constexpr auto table = jio::strict("ChainProblem", members);
    return table;
}

const jio::Table& AnchorProblem::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&AnchorProblem::seq>("seq"),
        jio::required<&AnchorProblem::kind>("kind"),
        jio::required<&AnchorProblem::detail>("detail"),
    };
    static constexpr auto table = jio::strict("AnchorProblem", members);
    return table;
}

// `redacted` is the one count an answer may lack; it then keeps its initial 0, so 0 can mean
// either none redacted or not reported.
const jio::Table& ChainReport::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&ChainReport::rows>("rows"),
        jio::required<&ChainReport::head_seq>("head_seq"),
        jio::defaulted<&ChainReport::redacted>("redacted"),
        jio::required<&ChainReport::ok>("ok"),
        jio::required<&ChainReport::problems>("problems"),
    };
    static constexpr auto table = jio::strict("ChainReport", members);
    return table;
}

// `file_ok` and `ok` are separate verdicts with separate problem lists, and neither is derived
// from the other here.
const jio::Table& AnchorCheck::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&AnchorCheck::file_ok>("file_ok"),
        jio::required<&AnchorCheck::file_problems>("file_problems"),
        jio::required<&AnchorCheck::anchors_in_file>("anchors_in_file", jio::usize),
        jio::required<&AnchorCheck::anchors_for_tenant>("anchors_for_tenant", jio::usize),
        jio::required<&AnchorCheck::matched>("matched", jio::usize),
        jio::required<&AnchorCheck::problems>("problems"),
        jio::required<&AnchorCheck::ok>("ok"),
    };
    static constexpr auto table = jio::strict("AnchorCheck", members);
    return table;
}

const jio::Table& EvidencePage::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&EvidencePage::events>("events"),
        jio::required<&EvidencePage::next_since>("next_since"),
        jio::required<&EvidencePage::has_more>("has_more"),
        jio::optional<&EvidencePage::head>("head"),
    };
    static constexpr auto table = jio::strict("EvidencePage", members);
    return table;
}

// Compact layout keeps a link on one line. A caller that prints several must add the line feed
// between them, unlike with `event_json_line`, which appends its own.
std::string serialize_evidence_event(const EvidenceEvent& event) {
    return jio::write_record(event, jio::Layout::compact);
}

}  // namespace kelvra
