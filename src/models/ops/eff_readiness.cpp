#include "models/ops/eff_readiness.hpp"

namespace kelvra {

const jio::Table<RuleResult>& RuleResult::json_table() {
    static const auto table = jio::strict<RuleResult>("RuleResult", {
        jio::required("id", &RuleResult::id),
        jio::required("title", &RuleResult::title),
        jio::required("status", &RuleResult::status),
        jio::required("blocking", &RuleResult::blocking),
        jio::optional("detail", &RuleResult::detail),
        jio::optional_tail("override_reason", &RuleResult::override_reason, jio::omit_when_absent),
    });
    return table;
}

const jio::Table<ReadinessReport>& ReadinessReport::json_table() {
    static const auto table = jio::strict<ReadinessReport>("ReadinessReport", {
        jio::required("ready", &ReadinessReport::ready),
        jio::required("evaluated_at", &ReadinessReport::evaluated_at),
        jio::required("rules", &ReadinessReport::rules),
        jio::defaulted("inputs", &ReadinessReport::inputs),
    });
    return table;
}

const jio::Table<OverriddenRule>& OverriddenRule::json_table() {
    static const auto table = jio::strict<OverriddenRule>("OverriddenRule", {
        jio::required("rule", &OverriddenRule::rule),
        jio::required("reason", &OverriddenRule::reason),
        jio::optional("detail", &OverriddenRule::detail),
    });
    return table;
}

const jio::Table<EffReadyFlight>& EffReadyFlight::json_table() {
    using F = EffReadyFlight;
    static const auto table = jio::strict<F>("EffReadyFlight", {
        jio::required("canonical_id", &F::canonical_id),
        jio::optional("flight_number", &F::flight_number),
        jio::optional("dep", &F::dep),
        jio::optional("arr", &F::arr),
        jio::required("std", &F::std),
        jio::required("ready", &F::ready),
        jio::required("failing", &F::failing),
        jio::required("warnings", &F::warnings),
        jio::required("has_active_package", &F::has_active_package),
        jio::required("stale", &F::stale),
    });
    return table;
}

const jio::Table<EffReadyList>& EffReadyList::json_table() {
    static const auto table = jio::strict<EffReadyList>("EffReadyList", {
        jio::required("flights", &EffReadyList::flights),
    });
    return table;
}

const jio::Table<EffNotReady>& EffNotReady::json_table() {
    static const auto table = jio::strict<EffNotReady>("EffNotReady", {
        jio::required("error", &EffNotReady::error),
        jio::required("readiness", &EffNotReady::readiness),
    });
    return table;
}

std::string serialize_readiness_report(const ReadinessReport& report) {
    return jio::write_record(report, jio::Layout::pretty);
}

}  // namespace kelvra
