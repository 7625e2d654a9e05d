/*
 * Turns readiness reports, build outcomes and batch results into text for the caller to show. A
 * rule goes through rule_result_line, which cleans and pads its parts, then print_readiness_rules,
 * which adds colour and the newline, and print_readiness closes the lines with the verdict.
 * report_generate_outcome picks the text by the alternative the outcome holds and pairs a refusal
 * with a Failure. Results are returned or appended to the caller's string, and no state is kept
 * between calls.
 */
#include "views/eff_build_texts.hpp"

#include <fmt/format.h>

#include "core/terminal_safe.hpp"
#include "text-fmt/absent_mark.hpp"
#include "text-fmt/cell_fit.hpp"
#include "text-fmt/join_texts.hpp"

namespace kelvra {
namespace {

// Compares the raw status, before cleaning and padding change it. An empty result means no colour,
// and print_readiness_rules then leaves out the reset code as well.
std::string_view status_colour(std::string_view status) {
    if (status == "fail") return "\x1b[31m";
    if (status == "warn" || status == "overridden") return "\x1b[33m";
    return {};
}

// Keeps report order. The "NOT READY" line asks for every failed rule, the refusal's error for the
// blocking ones alone, so with A failed and blocking and B failed but not blocking the first reads
// "A, B" and the second "A".
std::string join_ids(const ReadinessReport& report, bool blocking_only) {
    std::vector<std::string> ids;
    for (const auto& rule : report.rules)
        if (rule.status == "fail" && (!blocking_only || rule.blocking)) ids.push_back(terminal_safe(rule.id));
    return join_texts(ids, ", ");
}

}  // namespace

RuleLine rule_result_line(const RuleResult& rule) {
    RuleLine line;
    line.id_cell = padded(terminal_safe(rule.id), 4);
    line.status_cell = padded(terminal_safe(rule.status), 11);
    line.title = terminal_safe(rule.title);
    if (rule.detail) {
        std::string detail = terminal_safe_line(*rule.detail);
        // Emptiness is tested after cleaning, so a detail that cleans away to nothing leaves no
        // dangling ": " after the title.
        if (!detail.empty()) line.detail_part = ": " + detail;
    }
    if (rule.override_reason) line.override_part = " (overridden: " + terminal_safe_line(*rule.override_reason) + ")";
    return line;
}

void print_readiness_rules(std::string& text, const RuleResult& rule, bool colour) {
    const RuleLine line = rule_result_line(rule);
    const std::string_view paint = colour ? status_colour(rule.status) : std::string_view{};
    text += line.id_cell;
    text += ' ';
    if (paint.empty()) {
        text += line.status_cell;
    } else {
        // The codes go around the padded cell, not into it: padding a string that already held
        // them would count their characters and shift the title column.
        text += paint;
        text += line.status_cell;
        text += "\x1b[0m";
    }
    text += ' ';
    text += line.title;
    text += line.detail_part;
    text += line.override_part;
    text += '\n';
}

std::string print_readiness(const ReadinessReport& report, bool colour) {
    std::string text;
    for (const auto& rule : report.rules) print_readiness_rules(text, rule, colour);
    if (report.ready)
        text += "READY\n";
    else
        text += "NOT READY: " + join_ids(report, false) + "\n";
    return text;
}

// Quotient plus remainder test instead of adding 1023 first, which could overflow near the top of
// the range. 2048 gives 2 + 0 = 2, 2049 gives 2 + 1 = 3.
std::uint64_t size_in_kb(std::uint64_t bytes) { return bytes / 1024 + (bytes % 1024 != 0 ? 1 : 0); }

std::string print_built_package(const GeneratedPackage& package) {
    const std::string warnings =
        package.warnings.empty()
            ? std::string(kAbsent)
            : join_texts(package.warnings, ", ", [](const std::string& warning) { return terminal_safe(warning); });
    std::string text = fmt::format("Built {} ({} KB, {})\nPackage:  {}\nWarnings: {}\n", terminal_safe(package.file_name),
                                   size_in_kb(package.size_bytes), terminal_safe(package.format),
                                   package.package_id.to_string(), warnings);
    for (const auto& rule : package.overridden)
        text += fmt::format("OVERRIDDEN {}: {}\n", terminal_safe(rule.rule), terminal_safe_line(rule.reason));
    return text;
}

OutcomeReport report_generate_outcome(const GenerateOutcome& outcome, bool colour) {
    OutcomeReport report;
    // get_if gives null for an alternative that is not held, so an outcome matching neither branch
    // leaves the error unset along with the empty text.
    if (const auto* built = std::get_if<GenerateOutcome::Built>(&outcome.value)) {
        report.text = print_built_package(built->package);
    } else if (const auto* refused = std::get_if<GenerateOutcome::NotReady>(&outcome.value)) {
        report.text = print_readiness(refused->readiness, colour);
        report.error.emplace(FailureKind::NotReady,
                             "the flight is not ready, nothing was built: " + join_ids(refused->readiness, true));
    }
    return report;
}

std::string batch_line(const EffBatchAccepted& batch) {
    return fmt::format("Batch {}: {} queued, {} skipped (package current), {} refused\n", batch.batch_id.to_string(),
                       batch.queued, batch.skipped, batch.refused);
}

// Skipped flights show up as a count alone. The two spaces after "failed" make it as wide as
// "refused ", which keeps the ids in one column.
std::string batch_summary(const EffBatchProgress& progress) {
    std::string text = fmt::format("Built {}, skipped {}, refused {}, failed {}\n", progress.built.size(),
                                   progress.skipped.size(), progress.refused.size(), progress.failed.size());
    for (const auto& refused : progress.refused) {
        text += fmt::format("  refused {}: {}\n", refused.canonical_id.to_string(),
                            terminal_safe(join_texts(refused.rules, ", ")));
    }
    for (const auto& failed : progress.failed)
        text += fmt::format("  failed  {}: {}\n", failed.canonical_id.to_string(), terminal_safe(failed.error));
    return text;
}

// Refused and skipped flights do not count as failure: 3 built, 2 refused and 0 failed gives
// nullopt.
std::optional<Failure> batch_failure(const EffBatchProgress& progress) {
    if (progress.failed.empty()) return std::nullopt;
    return Failure(FailureKind::Other, fmt::format("{} build(s) of the batch failed", progress.failed.size()));
}

}  // namespace kelvra
