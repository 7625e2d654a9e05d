#include "tui/tabs/ofp.hpp"

#include "tui/effects.hpp"
#include "tui/jobs.hpp"
#include "tui/keys.hpp"
#include "tui/live/detail_results.hpp"
#include "tui/messages.hpp"
#include "tui/selection.hpp"
#include "tui/tabs/tab_kit.hpp"
#include "tui/ui/detail_lines.hpp"

namespace kelvra {
namespace {

constexpr std::string_view kOfpIdle = "Select a flight to load OFP", kOfpLoading = "Loading OFP…";

bool ofp_loading(const AppState& s) { return s.ofp_slot.loading(); }

void load_ofp(AppState& s, const FlightTarget& target) {
    s.ofp_slot.state = SlotState::Loading;
    spawn_ofp_job(*s.effects, s.client, s.ui_sender, target);
}

// The OFP slot awaits no target of its own: it follows the detail flight.
void clear_ofp(AppState& s) {
    s.ofp_slot.state = SlotState::Empty;
    s.ofp_slot.value.reset();
    s.ofp_slot.error.clear();
    // A refresh under way belongs to the flight that was shown.
    s.ofp_refreshing = false;
    s.ofp_refresh_for.reset();
    s.ofp_before_refresh.reset();
}

void apply_plan(AppState& s, const FlightTarget& target, Outcome<OperationalFlightPlan>& result) {
    if (!s.detail_flight || !(*s.detail_flight == target)) return;
    finish_ofp_refresh(s, result);
    store_slot_outcome(s.ofp_slot, std::move(result), false);
    // The loadsheet is asked again in the plan's unit once the plan names one.
    const auto unit = wb_mass_unit(s);
    if (unit && s.wb_slot.state != SlotState::Empty) {
        mark_slot_loading(s.wb_slot, target);
        spawn_wb_job(*s.effects, s.client, s.ui_sender, target, unit);
    }
}

void apply_ofp(AppState& s, TabLoaded& m) {
    if (auto* plan = m.outcome.as<OperationalFlightPlan>())
        apply_plan(s, m.target, *plan);
    else if (auto* refresh = m.outcome.as<RefreshOutcome>())
        apply_ofp_refreshed(s, m.target, *refresh);
}

void draw_ofp(Buffer& buf, const Rect& content, const Rect& panel, AppState& s) {
    std::vector<Line> lines;
    if (auto p = slot_placeholder(s.ofp_slot, kOfpIdle, kOfpLoading, s.tick))
        lines = {*p};
    else if (s.ofp_slot.value)
        lines = ofp_tab_lines(*s.ofp_slot.value);
    draw_tab_lines(buf, content, panel, s, lines);
}

bool ofp_act(AppState& s, const Action& action) {
    if (action.kind != ActionKind::RefreshOfp) return false;
    refresh_ofp(s);
    return true;
}

}  // namespace

const TabSpec ofp_tab{DetailTab::Ofp, "OFP", kOfpIdle, kOfpLoading, ofp_loading, ofp_loading, true, load_ofp, nullptr,
                      clear_ofp, apply_ofp, draw_ofp, nullptr, nullptr, nullptr, ofp_act};

}  // namespace kelvra
