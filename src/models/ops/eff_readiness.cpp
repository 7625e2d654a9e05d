/*
 * Describes the hub's EFF readiness answers to the JSON layer, one member table per record, and
 * writes a whole report back out as text. The tables nest: a refusal holds a report, a report
 * holds rule results, and the ready list holds flight rows. Verdicts pass through as stored
 * values; nothing here compares `ready` with the rules or with the failing ids. The tables are
 * function-local statics, so the returned references stay valid after the call.
 */
#include "models/ops/eff_readiness.hpp"

namespace kelvra {

// With neither optional text set, a rule is written with `detail` as null but with no
// `override_reason` key at all.
const jio::Table& RuleResult::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&RuleResult::id>("id"),
        jio::required<&RuleResult::title>("title"),
        jio::required<&RuleResult::status>("status"),
        jio::required<&RuleResult::blocking>("blocking"),
        jio::optional<&RuleResult::detail>("detail"),
        jio::optional_tail<&RuleResult::override_reason>("override_reason", jio::omit_when_absent),
    };
    static constexpr auto table = jio::strict("RuleResult", members);
    return table;
}

const jio::Table& ReadinessReport::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&ReadinessReport::ready>("ready"),
        jio::required<&ReadinessReport::evaluated_at>("evaluated_at"),
        jio::required<&ReadinessReport::rules>("rules"),
        jio::defaulted<&ReadinessReport::inputs>("inputs"),
    };
    static constexpr auto table = jio::strict("ReadinessReport", members);
    return table;
}

const jio::Table& OverriddenRule::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&OverriddenRule::rule>("rule"),
        jio::required<&OverriddenRule::reason>("reason"),
        jio::optional<&OverriddenRule::detail>("detail"),
    };
    static constexpr auto table = jio::strict("OverriddenRule", members);
    return table;
}

// The arrival key is `arr` here but `dest` in the exception rows, so the two cannot share member
// entries.
const jio::Table& EffReadyFlight::json_table() {
    using F = EffReadyFlight;
    static constexpr jio::Member members[] = {
        jio::required<&F::canonical_id>("canonical_id"),
        jio::optional<&F::flight_number>("flight_number"),
        jio::optional<&F::dep>("dep"),
        jio::optional<&F::arr>("arr"),
        jio::required<&F::std>("std"),
        jio::required<&F::ready>("ready"),
        jio::required<&F::failing>("failing"),
        jio::required<&F::warnings>("warnings"),
        jio::required<&F::has_active_package>("has_active_package"),
        jio::required<&F::stale>("stale"),
    };
    static constexpr auto table = jio::strict("EffReadyFlight", members);
    return table;
}

const jio::Table& EffReadyList::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&EffReadyList::flights>("flights"),
    };
    static constexpr auto table = jio::strict("EffReadyList", members);
    return table;
}

// The table accepts any string as `error`, so the caller has to compare it with "eff_not_ready"
// before acting on `readiness`.
const jio::Table& EffNotReady::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&EffNotReady::error>("error"),
        jio::required<&EffNotReady::readiness>("readiness"),
    };
    static constexpr auto table = jio::strict("EffNotReady", members);
    return table;
}

std::string serialize_readiness_report(const ReadinessReport& report) {
    return jio::write_record(report, jio::Layout::pretty);
}

}  // namespace kelvra
