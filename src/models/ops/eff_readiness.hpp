#pragma once
// EFF package readiness: the hub's verdict per flight, rule by rule, and the EFF-ready list.
#include <optional>
#include <string>
#include <vector>

#include "json-io/record.hpp"
#include "values/utc_time.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// `status` is kept as sent: "pass", "fail", "warn", "not_checked", "overridden", or other.
struct RuleResult {
    std::string id;  // "R1" .. "R15"
    std::string title;
    std::string status;
    bool blocking = false;
    std::optional<std::string> detail;
    std::optional<std::string> override_reason;  // left out of the JSON form when none
    static const jio::Table& json_table();
};

struct ReadinessReport {
    bool ready = false;  // as the hub decided; never recomputed from the rules
    UtcTime evaluated_at;
    std::vector<RuleResult> rules;
    jio::SortedJson inputs;  // opaque; null when absent
    static const jio::Table& json_table();
};

// A blocking rule a dispatcher overrode for a build that went ahead.
struct OverriddenRule {
    std::string rule;
    std::string reason;
    std::optional<std::string> detail;
    static const jio::Table& json_table();
};

// One row of the EFF-ready list.
struct EffReadyFlight {
    Uuid canonical_id;
    std::optional<std::string> flight_number;
    std::optional<std::string> dep;
    std::optional<std::string> arr;
    UtcTime std;
    bool ready = false;
    std::vector<std::string> failing;   // rule ids
    std::vector<std::string> warnings;  // rule ids
    bool has_active_package = false;
    bool stale = false;
    static const jio::Table& json_table();
};

// The answer of GET /v1/flights/eff-ready.
struct EffReadyList {
    std::vector<EffReadyFlight> flights;
    static const jio::Table& json_table();
};

// The hub's 409 refusal of a build; only `error` "eff_not_ready" makes it a readiness answer.
struct EffNotReady {
    std::string error;
    ReadinessReport readiness;
    static const jio::Table& json_table();
};

// Pretty JSON, no trailing line feed (`package check --json`).
std::string serialize_readiness_report(const ReadinessReport& report);

}  // namespace kelvra
