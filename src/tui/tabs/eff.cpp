#include "tui/tabs/eff.hpp"

#include "tui/eff/eff_state.hpp"
#include "tui/keys.hpp"
#include "tui/messages.hpp"
#include "tui/tabs/tab_kit.hpp"
#include "tui/ui/detail_lines.hpp"

namespace kelvra {
namespace {

bool eff_loading(const AppState& s) { return s.eff_slot.loading(); }

void enter_eff(AppState& s) {
    if (const auto target = selected_target(s); target && slot_idle(s.eff_slot)) load_eff_tab(s, *target);
}

void clear_eff(AppState& s) {
    reset_slot(s.eff_slot);
    s.override_prompt.reset();
}

void apply_eff(AppState& s, TabLoaded& m) {
    if (auto* data = m.outcome.as<EffTabData>()) store_flight_result(s.eff_slot, m.target, std::move(*data));
}

void draw_eff(Buffer& buf, const Rect& content, const Rect& panel, AppState& s) {
    draw_tab_lines(buf, content, panel, s, eff_tab_lines(s));
}

std::vector<KeyHint> eff_hints(const AppState&) { return {{"[R]", " Reload"}}; }

// The override prompt opens from P on this tab.
bool eff_act(AppState& s, const Action& action) {
    using K = ActionKind;
    switch (action.kind) {
        case K::OverrideInput: override_input(s, action.ch); return true;
        case K::OverrideBackspace: override_backspace(s); return true;
        case K::OverrideToggle: override_toggle(s); return true;
        case K::OverrideCancel: override_cancel(s); return true;
        case K::OverrideSubmit: override_submit(s); return true;
        default: return false;
    }
}

}  // namespace

const TabSpec eff_tab{DetailTab::Eff, "EFF", "Select a flight to load its EFF readiness", "Loading EFF readiness…",
                      eff_loading, eff_loading, false, load_eff_tab, enter_eff, clear_eff, apply_eff, draw_eff,
                      eff_hints, nullptr, nullptr, eff_act};

}  // namespace kelvra
