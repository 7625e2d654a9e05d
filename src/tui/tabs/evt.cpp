#include "tui/tabs/evt.hpp"

#include "tui/effects.hpp"
#include "tui/jobs.hpp"
#include "tui/messages.hpp"
#include "tui/selection.hpp"
#include "tui/tabs/tab_kit.hpp"
#include "tui/ui/detail/live_tabs.hpp"
#include "tui/ui/detail_lines.hpp"

namespace kelvra {
namespace {

bool evt_loading(const AppState& s) { return s.events_slot.loading(); }

void load_evt(AppState& s, const FlightTarget& target) {
    mark_slot_loading(s.events_slot, target);
    spawn_events_job(*s.effects, s.client, s.ui_sender, target);
}

void enter_evt(AppState& s) {
    if (const auto target = selected_target(s); target && slot_idle(s.events_slot)) load_evt(s, *target);
}

void clear_evt(AppState& s) { reset_slot(s.events_slot); }

void apply_evt(AppState& s, TabLoaded& m) {
    if (auto* entries = m.outcome.as<std::vector<StatusChangeEntry>>())
        store_flight_result(s.events_slot, m.target, std::move(*entries));
}

void draw_evt(Buffer& buf, const Rect& content, const Rect& panel, AppState& s) {
    TabContent tab;
    if (auto header = events_tab_header(s)) tab.header.push_back(std::move(*header));
    tab.body = events_tab_lines(s);
    render_header_and_body(buf, content, panel, tab, s);
}

}  // namespace

const TabSpec evt_tab{DetailTab::Evt, "EVT", "Select a flight to load event history", "Loading events…",
                      evt_loading, evt_loading, false, load_evt, enter_evt, clear_evt, apply_evt, draw_evt, nullptr,
                      nullptr, nullptr, nullptr};

}  // namespace kelvra
