/*
 * Keeps the detail panel in step with the selected row. A move empties the slots and sets a
 * deadline; load_selected_tabs later starts the loads and records their flight in `detail_flight`.
 * That record lets a repeated call do nothing and tells a retry whether the panel still belongs to
 * the selection.
 */
#include "tui/selection.hpp"

#include "models/flight/ofp.hpp"
#include "tui/effects.hpp"
#include "tui/tabs/note.hpp"
#include "tui/tabs/ofp.hpp"
#include "tui/tabs/tab_table.hpp"

namespace kelvra {
namespace {

constexpr auto kSettleDelay = std::chrono::milliseconds(150);

}  // namespace

// `board_rows` holds indexes into `flights`, so the two are emptied together.
void empty_board_for_load(AppState& s) {
    s.flight_list.state = SlotState::Loading;
    s.flight_list.flights.clear();
    s.flight_list.error.clear();
    clear_detail_slots(s);
    s.board_rows.clear();
    s.selected_row = 0;
}

void clear_detail_slots(AppState& s) {
    clear_tabs(s);
    s.detail_scroll = 0;
    s.detail_flight.reset();
}

// Starts no request: the Loading state set here is only for display until the loads begin.
void select_board_row(AppState& s) {
    s.marks.last_seen.reset();
    clear_detail_slots(s);
    // The panel says it is loading while the selection settles.
    if (const BoardFlightRow* row = selected_flight(s); row && flight_target_of(*row))
        s.ofp.slot.state = SlotState::Loading;
    // Each move replaces the deadline: moves at 0 and 100 ms leave it at 250 ms.
    s.settle_deadline = s.effects->mono_now() + kSettleDelay;
}

void load_selected_tabs(AppState& s) {
    const BoardFlightRow* row = selected_flight(s);
    const auto target = row ? flight_target_of(*row) : std::nullopt;
    if (!target) {
        clear_detail_slots(s);
        return;
    }
    // Keeps the loaded tabs when the same flight is still selected.
    if (s.detail_flight == target) return;
    clear_detail_slots(s);
    // Must follow the clearing, which resets `detail_flight`.
    s.detail_flight = target;
    load_tabs_for(s, *target);
}

std::optional<std::string> wb_mass_unit(const AppState& s) {
    if (s.ofp.slot.state != SlotState::Loaded || !s.ofp.slot.value) return std::nullopt;
    const auto& unit = s.ofp.slot.value->mass_unit;
    if (unit && (*unit == "kg" || *unit == "lb")) return unit;
    return std::nullopt;
}

void retry_failed_loads(AppState& s) {
    const auto target = selected_target(s);
    // After a move `detail_flight` is empty, so a retry does nothing until the new flight's loads
    // have begun.
    if (!target || s.detail_flight != target) return;
    // The open tab goes first: a slot its load has set to Loading is no longer Failed and is not
    // asked again below.
    if (const TabSpec& tab = tab_spec(s.tab); tab.load_on_entry) tab.load_on_entry(s);
    // The flight card reads the plan and the notes whichever tab is open (and the tabs without
    // a load of their own show the plan).
    if (s.ofp.slot.state == SlotState::Failed) ofp_tab.load_selected(s, *target);
    if (s.note.slot.state == SlotState::Failed) note_tab.load_selected(s, *target);
}

void load_tab_on_entry(AppState& s) {
    if (const TabSpec& tab = tab_spec(s.tab); tab.load_on_entry) tab.load_on_entry(s);
}

void mark_selected_seen(AppState& s) {
    const BoardFlightRow* row = selected_flight(s);
    if (!row) return;
    const auto key = flight_key_of(*row);
    if (!key) return;
    const auto found = s.marks.unseen.find(*key);
    if (found == s.marks.unseen.end()) return;
    // Copied before the erase, which invalidates `found`.
    s.marks.last_seen = std::make_pair(found->first, found->second);
    s.marks.unseen.erase(found);
}

}  // namespace kelvra
