#include "tui/tabs/wb.hpp"

#include "tui/effects.hpp"
#include "tui/jobs.hpp"
#include "tui/messages.hpp"
#include "tui/selection.hpp"
#include "tui/tabs/tab_kit.hpp"
#include "tui/ui/detail_lines.hpp"

namespace kelvra {
namespace {

bool wb_loading(const AppState& s) { return s.wb_slot.loading(); }

// Asked before the plan is loaded, in the hub's default unit.
void load_wb(AppState& s, const FlightTarget& target) {
    mark_slot_loading(s.wb_slot, target);
    spawn_wb_job(*s.effects, s.client, s.ui_sender, target, std::nullopt);
}

void enter_wb(AppState& s) {
    const auto target = selected_target(s);
    if (!target || !slot_idle(s.wb_slot)) return;
    mark_slot_loading(s.wb_slot, *target);
    spawn_wb_job(*s.effects, s.client, s.ui_sender, *target, wb_mass_unit(s));
}

void clear_wb(AppState& s) { reset_slot(s.wb_slot); }

void apply_wb(AppState& s, TabLoaded& m) {
    if (auto* wb = m.outcome.as<WeightAndBalance>()) store_flight_result(s.wb_slot, m.target, std::move(*wb));
}

void draw_wb(Buffer& buf, const Rect& content, const Rect& panel, AppState& s) {
    draw_tab_lines(buf, content, panel, s, wb_tab_lines(s));
}

}  // namespace

const TabSpec wb_tab{DetailTab::Wb, "WB", "Select a flight to load W&B data", "Loading W&B…", wb_loading,
                     wb_loading, false, load_wb, enter_wb, clear_wb, apply_wb, draw_wb, nullptr, nullptr, nullptr,
                     nullptr};

}  // namespace kelvra
