#include "models/ops/evidence.hpp"

namespace kelvra {

const jio::Table<EvidenceEvent>& EvidenceEvent::json_table() {
    using E = EvidenceEvent;
    static const auto table = jio::strict<E>("EvidenceEvent", {
        jio::required("seq", &E::seq),
        jio::required("at", &E::at),
        jio::required("type", &E::type),
        jio::optional("canonical_id", &E::canonical_id),
        jio::optional("halvo_id", &E::halvo_id),
        jio::optional("subject_id", &E::subject_id),
        jio::optional("actor_key_id", &E::actor_key_id),
        jio::optional("actor_label", &E::actor_label),
        jio::optional("claimed_name", &E::claimed_name),
        jio::required("data", &E::data),
        jio::required("prev_hash", &E::prev_hash),
        jio::required("hash", &E::hash),
        jio::optional_tail("redacted_at", &E::redacted_at),
    });
    return table;
}

const jio::Table<ChainHead>& ChainHead::json_table() {
    static const auto table = jio::strict<ChainHead>("ChainHead", {
        jio::required("seq", &ChainHead::seq),
        jio::required("hash", &ChainHead::hash),
    });
    return table;
}

const jio::Table<ChainProblem>& ChainProblem::json_table() {
    static const auto table = jio::strict<ChainProblem>("ChainProblem", {
        jio::optional("seq", &ChainProblem::seq),
        jio::required("kind", &ChainProblem::kind),
        jio::required("detail", &ChainProblem::detail),
    });
    return table;
}

const jio::Table<AnchorProblem>& AnchorProblem::json_table() {
    static const auto table = jio::strict<AnchorProblem>("AnchorProblem", {
        jio::required("seq", &AnchorProblem::seq),
        jio::required("kind", &AnchorProblem::kind),
        jio::required("detail", &AnchorProblem::detail),
    });
    return table;
}

const jio::Table<ChainReport>& ChainReport::json_table() {
    static const auto table = jio::strict<ChainReport>("ChainReport", {
        jio::required("rows", &ChainReport::rows),
        jio::required("head_seq", &ChainReport::head_seq),
        jio::defaulted("redacted", &ChainReport::redacted),
        jio::required("ok", &ChainReport::ok),
        jio::required("problems", &ChainReport::problems),
    });
    return table;
}

const jio::Table<AnchorCheck>& AnchorCheck::json_table() {
    static const auto table = jio::strict<AnchorCheck>("AnchorCheck", {
        jio::required("file_ok", &AnchorCheck::file_ok),
        jio::required("file_problems", &AnchorCheck::file_problems),
        jio::required("anchors_in_file", &AnchorCheck::anchors_in_file, jio::usize),
        jio::required("anchors_for_tenant", &AnchorCheck::anchors_for_tenant, jio::usize),
        jio::required("matched", &AnchorCheck::matched, jio::usize),
        jio::required("problems", &AnchorCheck::problems),
        jio::required("ok", &AnchorCheck::ok),
    });
    return table;
}

const jio::Table<EvidencePage>& EvidencePage::json_table() {
    static const auto table = jio::strict<EvidencePage>("EvidencePage", {
        jio::required("events", &EvidencePage::events),
        jio::required("next_since", &EvidencePage::next_since),
        jio::required("has_more", &EvidencePage::has_more),
        jio::optional("head", &EvidencePage::head),
    });
    return table;
}

std::string serialize_evidence_event(const EvidenceEvent& event) {
    return jio::write_record(event, jio::Layout::compact);
}

nlohmann::json serialize_chain_problems(const std::vector<ChainProblem>& problems) {
    auto out = nlohmann::json::array();
    for (const auto& p : problems) out.push_back(jio::to_json_value(p));
    return out;
}

nlohmann::json serialize_chain_report(const ChainReport& report) {
    return nlohmann::json{
        {"rows", report.rows},
        {"head_seq", report.head_seq},
        {"redacted", report.redacted},
        {"ok", report.ok},
        {"problems", serialize_chain_problems(report.problems)},
    };
}

}  // namespace kelvra
