#include "models/ops/eff_batches.hpp"

namespace kelvra {

const jio::Table<EffBatchPackage>& EffBatchPackage::json_table() {
    static const auto table = jio::strict<EffBatchPackage>("EffBatchPackage", {
        jio::required("canonical_id", &EffBatchPackage::canonical_id),
        jio::required("package_id", &EffBatchPackage::package_id),
    });
    return table;
}

const jio::Table<EffBatchRefused>& EffBatchRefused::json_table() {
    static const auto table = jio::strict<EffBatchRefused>("EffBatchRefused", {
        jio::required("canonical_id", &EffBatchRefused::canonical_id),
        jio::required("rules", &EffBatchRefused::rules),
    });
    return table;
}

const jio::Table<EffBatchFailed>& EffBatchFailed::json_table() {
    static const auto table = jio::strict<EffBatchFailed>("EffBatchFailed", {
        jio::required("canonical_id", &EffBatchFailed::canonical_id),
        jio::required("error", &EffBatchFailed::error),
    });
    return table;
}

const jio::Table<EffBatchAccepted>& EffBatchAccepted::json_table() {
    using A = EffBatchAccepted;
    static const auto table = jio::strict<A>("EffBatchAccepted", {
        jio::required("batch_id", &A::batch_id),
        jio::required("queued", &A::queued, jio::usize),
        jio::required("skipped", &A::skipped, jio::usize),
        jio::required("refused", &A::refused, jio::usize),
    });
    return table;
}

const jio::Table<EffBatchProgress>& EffBatchProgress::json_table() {
    using P = EffBatchProgress;
    static const auto table = jio::strict<P>("EffBatchProgress", {
        jio::required("batch_id", &P::batch_id),
        jio::required("done", &P::done),
        jio::required("queued", &P::queued, jio::usize),
        jio::required("running", &P::running, jio::usize),
        jio::required("built", &P::built),
        jio::required("skipped", &P::skipped),
        jio::required("refused", &P::refused),
        jio::required("failed", &P::failed),
    });
    return table;
}

void serialize_batch_packages_field(jio::Writer& w, std::string_view key,
                                    const std::vector<EffBatchPackage>& packages) {
    w.key(key);
    jio::write_value(w, packages);
}

}  // namespace kelvra
