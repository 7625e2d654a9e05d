#include "models/ops/eff_packages.hpp"

namespace kelvra {

const jio::Table<GeneratedPackage>& GeneratedPackage::json_table() {
    using P = GeneratedPackage;
    static const auto table = jio::strict<P>("GeneratedPackage", {
        jio::required("package_id", &P::package_id),
        jio::required("file_name", &P::file_name),
        jio::required("format", &P::format),
        jio::required("size_bytes", &P::size_bytes),
        jio::required("dat_checkcode", &P::dat_checkcode),
        jio::required("warnings", &P::warnings),
        jio::defaulted("overridden", &P::overridden),
        jio::required("download_url", &P::download_url),
    });
    return table;
}

const jio::Table<EffPackageSummary>& EffPackageSummary::json_table() {
    using S = EffPackageSummary;
    static const auto table = jio::strict<S>("EffPackageSummary", {
        jio::required("id", &S::id),
        jio::required("canonical_id", &S::canonical_id),
        jio::required("package_state", &S::package_state),
        jio::required("package_state_updated_at", &S::package_state_updated_at),
        jio::optional("transport_state", &S::transport_state),
        jio::required("arinc_supplement", &S::arinc_supplement),
        jio::required("operational_step", &S::operational_step),
        jio::optional("file_name", &S::file_name),
        jio::optional("content_type", &S::content_type),
        jio::required("created_at", &S::created_at),
        jio::defaulted("source_briefing_pdf", &S::source_briefing_pdf, true),
    });
    return table;
}

const jio::Table<EffDocumentSummary>& EffDocumentSummary::json_table() {
    using D = EffDocumentSummary;
    static const auto table = jio::strict<D>("EffDocumentSummary", {
        jio::required("id", &D::id),
        jio::required("document_id", &D::document_id),
        jio::required("title", &D::title),
        jio::required("mime_type", &D::mime_type),
        jio::required("mandatory", &D::mandatory),
        jio::required("status", &D::status),
        jio::optional("content_length_bytes", &D::content_length_bytes),
    });
    return table;
}

const jio::Table<EffGenerateAccepted>& EffGenerateAccepted::json_table() {
    static const auto table = jio::strict<EffGenerateAccepted>("EffGenerateAccepted", {
        jio::required("job_id", &EffGenerateAccepted::job_id),
        jio::required("status_url", &EffGenerateAccepted::status_url),
    });
    return table;
}

const jio::Table<EffJobStatus>& EffJobStatus::json_table() {
    using J = EffJobStatus;
    static const auto table = jio::strict<J>("EffJobStatus", {
        jio::required("job_id", &J::job_id),
        jio::required("canonical_id", &J::canonical_id),
        jio::required("state", &J::state),
        jio::optional("package", &J::package),
        jio::optional("readiness", &J::readiness),
        jio::optional("error", &J::error),
    });
    return table;
}

}  // namespace kelvra
