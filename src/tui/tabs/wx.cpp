#include "tui/tabs/wx.hpp"

#include "tui/effects.hpp"
#include "tui/jobs.hpp"
#include "tui/keys.hpp"
#include "tui/live/detail_results.hpp"
#include "tui/messages.hpp"
#include "tui/selection.hpp"
#include "tui/tabs/tab_kit.hpp"
#include "tui/ui/detail/live_tabs.hpp"

namespace kelvra {
namespace {

bool wx_shows_loading(const AppState& s) {
    return s.show_sigmets ? s.sigmets_slot.loading() : s.weather_slot.loading();
}

bool wx_busy(const AppState& s) { return s.weather_slot.loading() || s.sigmets_slot.loading(); }

void load_weather(AppState& s, const FlightTarget& target) {
    mark_slot_loading(s.weather_slot, target);
    spawn_weather_job(*s.effects, s.client, s.ui_sender, target);
}

void enter_wx(AppState& s) {
    if (const auto target = selected_target(s); target && slot_idle(s.weather_slot)) load_weather(s, *target);
}

void clear_wx(AppState& s) {
    reset_slot(s.weather_slot);
    reset_slot(s.sigmets_slot);
    s.show_sigmets = false;
}

void apply_wx(AppState& s, TabLoaded& m) {
    if (auto* report = m.outcome.as<FlightWeatherReport>())
        store_flight_result(s.weather_slot, m.target, std::move(*report));
    else if (auto* sigmets = m.outcome.as<std::vector<Sigmet>>())
        store_flight_result(s.sigmets_slot, m.target, std::move(*sigmets));
}

void draw_wx(Buffer& buf, const Rect& content, const Rect& panel, AppState& s) {
    draw_tab_lines(buf, content, panel, s, weather_tab_lines(s));
}

std::vector<KeyHint> wx_hints(const AppState& s) { return {{"[G]", s.show_sigmets ? " Hide SIGMETs" : " SIGMETs"}}; }

std::optional<Action> wx_key(const Key& key, const AppState&) {
    if (key_is_letter(key, 'g')) return Action{ActionKind::ToggleSigmets};
    return std::nullopt;
}

void toggle_sigmets(AppState& s) {
    const bool was_on = std::exchange(s.show_sigmets, !s.show_sigmets);
    if (!was_on && slot_idle(s.sigmets_slot)) load_sigmets(s);
}

bool wx_act(AppState& s, const Action& action) {
    if (action.kind != ActionKind::ToggleSigmets) return false;
    toggle_sigmets(s);
    return true;
}

}  // namespace

const TabSpec wx_tab{DetailTab::Wx, "WX", "Select a flight to load its weather", "Loading weather…",
                     wx_shows_loading, wx_busy, false, load_weather, enter_wx, clear_wx, apply_wx, draw_wx, wx_hints,
                     nullptr, wx_key, wx_act};

}  // namespace kelvra
