/*
 * Describes the answers of a batch build as static strict tables: the first answer with its
 * counts, then the progress with one list per result. The batch id is the common member that links
 * the two. Progress is made up of the three per-flight types, whose tables are reused for the list
 * elements, and one helper writes such a package list under a name the caller picks.
 */
#include "models/ops/eff_batches.hpp"

namespace kelvra {

const jio::Table& EffBatchPackage::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&EffBatchPackage::canonical_id>("canonical_id"),
        jio::required<&EffBatchPackage::package_id>("package_id"),
    };
    static constexpr auto table = jio::strict("EffBatchPackage", members);
    return table;
}

const jio::Table& EffBatchRefused::json_table() {
    // A refusal carries a list of rules, a failure a single error text, so the two lists of a
    // progress answer cannot share one element type.
    static constexpr jio::Member members[] = {
        jio::required<&EffBatchRefused::canonical_id>("canonical_id"),
        jio::required<&EffBatchRefused::rules>("rules"),
    };
    static constexpr auto table = jio::strict("EffBatchRefused", members);
    return table;
}

const jio::Table& EffBatchFailed::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&EffBatchFailed::canonical_id>("canonical_id"),
        jio::required<&EffBatchFailed::error>("error"),
    };
    static constexpr auto table = jio::strict("EffBatchFailed", members);
    return table;
}

const jio::Table& EffBatchAccepted::json_table() {
    using A = EffBatchAccepted;
    // "skipped" and "refused" are numbers here but arrays of flights in EffBatchProgress. Code
    // that reads both answers must take the list sizes there to compare them with these counts.
    static constexpr jio::Member members[] = {
        jio::required<&A::batch_id>("batch_id"),
        jio::required<&A::queued>("queued", jio::usize),
        jio::required<&A::skipped>("skipped", jio::usize),
        jio::required<&A::refused>("refused", jio::usize),
    };
    static constexpr auto table = jio::strict("EffBatchAccepted", members);
    return table;
}

const jio::Table& EffBatchProgress::json_table() {
    using P = EffBatchProgress;
    // "queued" and "running" are counts only, so flights still in work cannot be named from this
    // answer. "done" is read as its own member and not derived from the counts. "built" and
    // "skipped" share the element type EffBatchPackage, so only the list tells which case a flight
    // is.
    static constexpr jio::Member members[] = {
        jio::required<&P::batch_id>("batch_id"),
        jio::required<&P::done>("done"),
        jio::required<&P::queued>("queued", jio::usize),
        jio::required<&P::running>("running", jio::usize),
        jio::required<&P::built>("built"),
        jio::required<&P::skipped>("skipped"),
        jio::required<&P::refused>("refused"),
        jio::required<&P::failed>("failed"),
    };
    static constexpr auto table = jio::strict("EffBatchProgress", members);
    return table;
}

void serialize_batch_packages_field(jio::Writer& w, std::string_view key,
                                    const std::vector<EffBatchPackage>& packages) {
    // Taking the key as an argument lets the same function write the built and the skipped list.
    // The key is written even when the list is empty, with an empty array as its value. The caller
    // must not pass a name already used in the open object.
    w.key(key);
    jio::write_value(w, packages);
}

}  // namespace kelvra
