#include "tui/selection.hpp"

#include "models/flight/ofp.hpp"
#include "tui/eff/eff_state.hpp"
#include "tui/effects.hpp"
#include "tui/jobs.hpp"
#include "tui/notams/notam_loads.hpp"

namespace kelvra {
namespace {

template <class T>
void reset_slot(Slot<T>& slot) {
    slot.state = SlotState::Empty;
    slot.value.reset();
    slot.error.clear();
    slot.awaited.reset();
    ++slot.generation;
}

constexpr auto kSettleDelay = std::chrono::milliseconds(150);

}  // namespace

void empty_board_for_load(AppState& s) {
    s.flight_list.state = SlotState::Loading;
    s.flight_list.flights.clear();
    s.flight_list.error.clear();
    clear_detail_slots(s);
    s.board_rows.clear();
    s.selected_row = 0;
}

void clear_detail_slots(AppState& s) {
    s.ofp_slot.state = SlotState::Empty;
    s.ofp_slot.value.reset();
    s.ofp_slot.error.clear();
    reset_slot(s.atc_slot);
    reset_slot(s.wb_slot);
    reset_slot(s.events_slot);
    reset_slot(s.notes_slot);
    reset_slot(s.weather_slot);
    reset_slot(s.sigmets_slot);
    reset_slot(s.area_notams_slot);
    reset_slot(s.flight_notams_slot);
    reset_slot(s.eff_slot);
    s.override_prompt.reset();
    s.show_sigmets = false;
    s.airport_side = 0;
    s.detail_scroll = 0;
    s.detail_flight.reset();
    // A refresh under way belongs to the flight that was shown.
    s.ofp_refreshing = false;
    s.ofp_refresh_for.reset();
    s.ofp_before_refresh.reset();
}

void select_board_row(AppState& s) {
    s.last_seen.reset();
    clear_detail_slots(s);
    // The panel says it is loading while the selection settles.
    if (const BoardFlightRow* row = selected_flight(s); row && flight_target_of(*row))
        s.ofp_slot.state = SlotState::Loading;
    s.settle_deadline = s.effects->mono_now() + kSettleDelay;
}

void load_selected_tabs(AppState& s) {
    const BoardFlightRow* row = selected_flight(s);
    const auto target = row ? flight_target_of(*row) : std::nullopt;
    if (!target) {
        clear_detail_slots(s);
        return;
    }
    if (s.detail_flight == target) return;
    clear_detail_slots(s);
    s.detail_flight = target;
    s.ofp_slot.state = SlotState::Loading;
    spawn_ofp_job(*s.effects, s.client, s.ui_sender, *target);
    mark_slot_loading(s.notes_slot, *target);
    spawn_notes_job(*s.effects, s.client, s.ui_sender, *target);
    if (s.tab == DetailTab::Atc) {
        mark_slot_loading(s.atc_slot, *target);
        spawn_atc_job(*s.effects, s.client, s.ui_sender, *target);
    } else if (s.tab == DetailTab::Wb) {
        mark_slot_loading(s.wb_slot, *target);
        spawn_wb_job(*s.effects, s.client, s.ui_sender, *target, std::nullopt);
    } else if (s.tab == DetailTab::Eff) {
        load_eff_tab(s, *target);
    } else if (s.tab == DetailTab::Evt) {
        mark_slot_loading(s.events_slot, *target);
        spawn_events_job(*s.effects, s.client, s.ui_sender, *target);
    } else if (s.tab == DetailTab::Wx) {
        mark_slot_loading(s.weather_slot, *target);
        spawn_weather_job(*s.effects, s.client, s.ui_sender, *target);
    }
}

std::optional<std::string> wb_mass_unit(const AppState& s) {
    if (s.ofp_slot.state != SlotState::Loaded || !s.ofp_slot.value) return std::nullopt;
    const auto& unit = s.ofp_slot.value->mass_unit;
    if (unit && (*unit == "kg" || *unit == "lb")) return unit;
    return std::nullopt;
}

void load_tab_on_entry(AppState& s) {
    auto idle = [](const auto& slot) { return slot.state == SlotState::Empty || slot.state == SlotState::Failed; };
    // The NTM loader says itself when no flight is selected.
    if (s.tab == DetailTab::Ntm) {
        if (s.notam_source == 0 ? idle(s.flight_notams_slot) : idle(s.area_notams_slot)) load_notams(s, false);
        return;
    }
    const BoardFlightRow* row = selected_flight(s);
    const auto target = row ? flight_target_of(*row) : std::nullopt;
    if (!target) return;
    if (s.tab == DetailTab::Atc && idle(s.atc_slot)) {
        mark_slot_loading(s.atc_slot, *target);
        spawn_atc_job(*s.effects, s.client, s.ui_sender, *target);
    } else if (s.tab == DetailTab::Wb && idle(s.wb_slot)) {
        mark_slot_loading(s.wb_slot, *target);
        spawn_wb_job(*s.effects, s.client, s.ui_sender, *target, wb_mass_unit(s));
    } else if (s.tab == DetailTab::Eff && idle(s.eff_slot)) {
        load_eff_tab(s, *target);
    } else if (s.tab == DetailTab::Note && idle(s.notes_slot)) {
        mark_slot_loading(s.notes_slot, *target);
        spawn_notes_job(*s.effects, s.client, s.ui_sender, *target);
    } else if (s.tab == DetailTab::Evt && idle(s.events_slot)) {
        mark_slot_loading(s.events_slot, *target);
        spawn_events_job(*s.effects, s.client, s.ui_sender, *target);
    } else if (s.tab == DetailTab::Wx && idle(s.weather_slot)) {
        mark_slot_loading(s.weather_slot, *target);
        spawn_weather_job(*s.effects, s.client, s.ui_sender, *target);
    }
}

void mark_selected_seen(AppState& s) {
    const BoardFlightRow* row = selected_flight(s);
    if (!row) return;
    const auto key = flight_key_of(*row);
    if (!key) return;
    const auto found = s.unseen.find(*key);
    if (found == s.unseen.end()) return;
    s.last_seen = std::make_pair(found->first, found->second);
    s.unseen.erase(found);
}

}  // namespace kelvra
