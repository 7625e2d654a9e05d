/*
 * Reduces a flight plan to labelled texts and compares two such reductions. The caller keeps the
 * snapshot of the old plan and hands it over with the new plan, which goes through the same
 * function, so an index means the same figure on both sides. Texts are compared, not numbers, so a
 * difference the formatting drops is not reported.
 */
#include "tui/parts/ofp_changes.hpp"

#include "text-fmt/number_text.hpp"
#include "text-fmt/text_fmt.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

std::optional<std::string> ofp_time_value(const std::optional<UtcTime>& time) {
    if (!time) return std::nullopt;
    return format_utc_minute(*time);
}

// The unit is part of the compared text, so a plan that changes from kg to lb reports its masses
// even where the number stays the same. Without a unit the trailing space is trimmed.
std::optional<std::string> ofp_weight_value(const std::optional<double>& mass, const OperationalFlightPlan& plan) {
    if (!mass) return std::nullopt;
    const std::string text = whole_text(*mass) + " " + plan.mass_unit.value_or("");
    return std::string(utf8::trim_end(text));
}

std::optional<std::string> ofp_procedure_value(const std::optional<Procedure>& procedure) {
    if (!procedure) return std::nullopt;
    return procedure->name;
}

template <class T>
std::optional<std::string> ofp_integer_value(const std::optional<T>& value) {
    if (!value) return std::nullopt;
    return std::to_string(*value);
}

}  // namespace

// The snapshot owns its values and its labels are literals, so it stays valid after the plan is
// replaced.
OfpSnapshot ofp_snapshot(const OperationalFlightPlan& plan) {
    const std::optional<std::string> distance =
        plan.route.distance_nm ? std::optional<std::string>(whole_text(*plan.route.distance_nm)) : std::nullopt;
    return {{
        {"STD", ofp_time_value(plan.times.std)},
        {"STA", ofp_time_value(plan.times.sta)},
        {"ETA", ofp_time_value(plan.times.eta)},
        {"Trip fuel", ofp_weight_value(plan.fuel.trip.mass, plan)},
        {"Block fuel", ofp_weight_value(plan.fuel.block.mass, plan)},
        {"Taxi fuel", ofp_weight_value(plan.fuel.taxi.mass, plan)},
        {"Contingency fuel", ofp_weight_value(plan.fuel.contingency.mass, plan)},
        {"Alternate fuel", ofp_weight_value(plan.fuel.alternate.mass, plan)},
        {"Min fuel", ofp_weight_value(plan.fuel.minimum.mass, plan)},
        {"ZFW", ofp_weight_value(plan.weights.zero_fuel.planned, plan)},
        {"TOW", ofp_weight_value(plan.weights.takeoff.planned, plan)},
        {"PAX", ofp_integer_value(plan.load.passengers)},
        {"FL", ofp_integer_value(plan.route.cruise_level)},
        {"Route dist NM", distance},
        {"SID", ofp_procedure_value(plan.procedures.sid)},
        {"STAR", ofp_procedure_value(plan.procedures.star)},
    }};
}

std::vector<std::string> ofp_change_lines(const OfpSnapshot& before, const OperationalFlightPlan& after) {
    const OfpSnapshot now = ofp_snapshot(after);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < now.size(); ++i) {
        // Paired by position alone; the labels are not checked against each other.
        const auto& old_value = before[i].value;
        const auto& new_value = now[i].value;
        if (old_value == new_value) continue;  // both absent, or the same bytes
        // Whitespace is collapsed only for display, after the comparison of the raw texts.
        const auto shown = [](const std::optional<std::string>& v) { return v ? collapse_ws(*v) : std::string("—"); };
        // Cruise levels 350 and then 370 give "FL: 350 → 370"; a figure that disappears gets "—"
        // on the right.
        lines.push_back(std::string(now[i].label) + ": " + shown(old_value) + " → " + shown(new_value));
    }
    return lines;
}

}  // namespace kelvra
