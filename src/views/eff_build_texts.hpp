#pragma once
// How a package build and a flight's readiness read as text. Shared by the commands and
// the terminal UI; nothing here writes anywhere.
#include <cstdint>
#include <optional>
#include <string>

#include "core/failure.hpp"
#include "models/ops/eff_batches.hpp"
#include "models/ops/eff_generate_outcome.hpp"
#include "models/ops/eff_packages.hpp"
#include "models/ops/eff_readiness.hpp"

namespace kelvra {

// The pieces of one rule's line.
struct RuleLine {
    std::string id_cell;      // padded to 4 characters
    std::string status_cell;  // padded to 11 characters
    std::string title;
    std::string detail_part;    // ": {detail}" or empty
    std::string override_part;  // " (overridden: {reason})" or empty
};

RuleLine rule_result_line(const RuleResult& rule);

// Appends "{id} {status} {title}{detail}{override}\n"; with colour, fail is red and warn
// and overridden are yellow.
void print_readiness_rules(std::string& text, const RuleResult& rule, bool colour);

// Every rule's line, then "READY" or "NOT READY: {failing rules}".
std::string print_readiness(const ReadinessReport& report, bool colour);

// "Built ...", "Package:  ...", "Warnings: ..." and one "OVERRIDDEN" line per overridden rule.
std::string print_built_package(const GeneratedPackage& package);

// A byte count in KB, rounded up (0 bytes: 0).
std::uint64_t size_in_kb(std::uint64_t bytes);

struct OutcomeReport {
    std::string text;
    std::optional<Failure> error;  // NotReady: "the flight is not ready, nothing was built: ..."
};

// For a Built or NotReady outcome (an Accepted one is the caller's business and gives an
// empty text).
OutcomeReport report_generate_outcome(const GenerateOutcome& outcome, bool colour);

// "Batch {id}: {} queued, {} skipped (package current), {} refused\n".
std::string batch_line(const EffBatchAccepted& batch);

// "Built {}, skipped {}, refused {}, failed {}\n", then one line per refused and per failed
// flight.
std::string batch_summary(const EffBatchProgress& progress);

// "{n} build(s) of the batch failed" when any failed.
std::optional<Failure> batch_failure(const EffBatchProgress& progress);

}  // namespace kelvra
