/*
 * Describes stored packages, their documents and the jobs that build them as static strict tables.
 * A build yields either a GeneratedPackage at once or an accepted answer with a job id;
 * EffJobStatus carries that id too and can hold the same GeneratedPackage type once there is one.
 * Changing the package table therefore affects both the direct answer and the job answer.
 */
#include "models/ops/eff_packages.hpp"

namespace kelvra {

const jio::Table& GeneratedPackage::json_table() {
    using P = GeneratedPackage;
    // "warnings" must be present even when there are none, while "overridden" may be missing and
    // then reads as an empty list. An empty "overridden" thus does not show whether the hub sent
    // the member.
    static constexpr jio::Member members[] = {
        jio::required<&P::package_id>("package_id"),
        jio::required<&P::file_name>("file_name"),
        jio::required<&P::format>("format"),
        jio::required<&P::size_bytes>("size_bytes"),
        jio::required<&P::dat_checkcode>("dat_checkcode"),
        jio::required<&P::warnings>("warnings"),
        jio::defaulted<&P::overridden>("overridden"),
        jio::required<&P::download_url>("download_url"),
    };
    static constexpr auto table = jio::strict("GeneratedPackage", members);
    return table;
}

const jio::Table& EffPackageSummary::json_table() {
    using S = EffPackageSummary;
    // "source_briefing_pdf" is a plain bool with no state for absent, so the default is given as
    // the template argument true: a missing member reads as true, and only an explicit false gives
    // false. The field's initialiser in the struct is true as well; keep the two in step, or a
    // default-made summary would differ from one read without the member.
    static constexpr jio::Member members[] = {
        jio::required<&S::id>("id"),
        jio::required<&S::canonical_id>("canonical_id"),
        jio::required<&S::package_state>("package_state"),
        jio::required<&S::package_state_updated_at>("package_state_updated_at"),
        jio::optional<&S::transport_state>("transport_state"),
        jio::required<&S::arinc_supplement>("arinc_supplement"),
        jio::required<&S::operational_step>("operational_step"),
        jio::optional<&S::file_name>("file_name"),
        jio::optional<&S::content_type>("content_type"),
        jio::required<&S::created_at>("created_at"),
        jio::defaulted<&S::source_briefing_pdf, true>("source_briefing_pdf"),
    };
    static constexpr auto table = jio::strict("EffPackageSummary", members);
    return table;
}

const jio::Table& EffDocumentSummary::json_table() {
    using D = EffDocumentSummary;
    // The length is optional, so an unknown size stays none and is distinct from a document of 0
    // bytes. "id" is a UUID while "document_id" is a text, and the two are not interchangeable.
    static constexpr jio::Member members[] = {
        jio::required<&D::id>("id"),
        jio::required<&D::document_id>("document_id"),
        jio::required<&D::title>("title"),
        jio::required<&D::mime_type>("mime_type"),
        jio::required<&D::mandatory>("mandatory"),
        jio::required<&D::status>("status"),
        jio::optional<&D::content_length_bytes>("content_length_bytes"),
    };
    static constexpr auto table = jio::strict("EffDocumentSummary", members);
    return table;
}

const jio::Table& EffGenerateAccepted::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&EffGenerateAccepted::job_id>("job_id"),
        jio::required<&EffGenerateAccepted::status_url>("status_url"),
    };
    static constexpr auto table = jio::strict("EffGenerateAccepted", members);
    return table;
}

const jio::Table& EffJobStatus::json_table() {
    using J = EffJobStatus;
    // Only the ids and the state are required. The table does not tie the state to the three
    // optional members: "built" without a package would still fit it. Test each optional before
    // using it instead of relying on the state alone.
    static constexpr jio::Member members[] = {
        jio::required<&J::job_id>("job_id"),
        jio::required<&J::canonical_id>("canonical_id"),
        jio::required<&J::state>("state"),
        jio::optional<&J::package>("package"),
        jio::optional<&J::readiness>("readiness"),
        jio::optional<&J::error>("error"),
    };
    static constexpr auto table = jio::strict("EffJobStatus", members);
    return table;
}

}  // namespace kelvra
