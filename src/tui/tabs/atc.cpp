#include "tui/tabs/atc.hpp"

#include "tui/effects.hpp"
#include "tui/jobs.hpp"
#include "tui/messages.hpp"
#include "tui/selection.hpp"
#include "tui/tabs/tab_kit.hpp"
#include "tui/ui/detail_lines.hpp"

namespace kelvra {
namespace {

constexpr std::string_view kAtcIdle = "Select a flight to load ATC data", kAtcLoading = "Loading ATC…";

bool atc_loading(const AppState& s) { return s.atc_slot.loading(); }

void load_atc(AppState& s, const FlightTarget& target) {
    mark_slot_loading(s.atc_slot, target);
    spawn_atc_job(*s.effects, s.client, s.ui_sender, target);
}

void enter_atc(AppState& s) {
    if (const auto target = selected_target(s); target && slot_idle(s.atc_slot)) load_atc(s, *target);
}

void clear_atc(AppState& s) { reset_slot(s.atc_slot); }

void apply_atc(AppState& s, TabLoaded& m) {
    if (auto* plan = m.outcome.as<AtcFlightPlan>()) store_flight_result(s.atc_slot, m.target, std::move(*plan));
}

void draw_atc(Buffer& buf, const Rect& content, const Rect& panel, AppState& s) {
    std::vector<Line> lines;
    if (auto p = slot_placeholder(s.atc_slot, kAtcIdle, kAtcLoading, s.tick))
        lines = {*p};
    else if (s.atc_slot.value)
        lines = atc_tab_lines(*s.atc_slot.value);
    draw_tab_lines(buf, content, panel, s, lines);
}

}  // namespace

const TabSpec atc_tab{DetailTab::Atc, "ATC", kAtcIdle, kAtcLoading, atc_loading, atc_loading, false, load_atc, enter_atc,
                      clear_atc, apply_atc, draw_atc, nullptr, nullptr, nullptr, nullptr};

}  // namespace kelvra
