/*
 * Applies what the EFF jobs bring back to the board state. A readiness answer is first checked by
 * its request number, then merged into a new map, published through store_ready_map and passed on
 * to eff_ready_applied. Answers for the window and for one flight can arrive in either order, so
 * the numbers in eff_board decide which entry stands. Package results end in a popup, and a
 * finished build asks for its flight's readiness again.
 */
#include "tui/tabs/eff.hpp"
#include "tui/eff/eff_results.hpp"

#include <fmt/format.h>

#include "core/error_chain.hpp"
#include "core/terminal_safe.hpp"
#include "tui/eff/eff_state.hpp"
#include "tui/messages.hpp"
#include "views/eff_build_texts.hpp"

namespace kelvra {
namespace {

using ReadyMap = std::map<Uuid, EffReadyFlight>;

// The map is replaced whole and never edited in place, so whoever still holds the earlier pointer
// keeps a stable snapshot.
void store_ready_map(AppState& s, ReadyMap map) {
    s.eff_board.ready.state = SlotState::Loaded;
    s.eff_board.ready.value = std::make_shared<const ReadyMap>(std::move(map));
    s.eff_board.ready.error.clear();
}

// A flight asked of alone after the window request `window` keeps what its own answer said.
void keep_fresher_entries(const AppState& s, ReadyMap& map, RequestNo window) {
    const ReadyMap* old = s.eff_board.ready.state == SlotState::Loaded ? s.eff_board.ready.value.get() : nullptr;
    if (!old) return;
    for (const Uuid& flight : s.eff_board.flight_requests.fresher_than(window)) {
        // Erased first because insert would not overwrite the window's entry, and because a flight
        // missing from the old map had an own answer without an entry. With window request 5 and
        // an own answer landed as 7, the entry of 7 stays.
        map.erase(flight);
        if (const auto found = old->find(flight); found != old->end()) map.insert(*found);
    }
}

}  // namespace

std::string not_built_text(const ReadinessReport& report) {
    std::string text = "The flight is not ready; nothing was built.\n\n";
    // A failing rule that does not block is left out of the text.
    for (const auto& rule : report.rules)
        if (rule.blocking && rule.status == "fail") print_readiness_rules(text, rule, false);
    for (const auto& rule : report.rules)
        if (rule.status == "overridden") print_readiness_rules(text, rule, false);
    for (const auto& rule : report.rules)
        if (rule.status == "warn") print_readiness_rules(text, rule, false);
    return text;
}

void apply_eff_result(AppState& s, EffReadyLoaded& m) {
    // A superseded answer leaves here before ready_loading is cleared.
    if (!s.eff_board.ready.requests.answers_newest(m.request)) return;
    s.eff_board.ready_loading = false;
    if (m.result.value) {
        ReadyMap map;
        // A flight listed twice keeps its last entry.
        for (auto& flight : *m.result.value) map.insert_or_assign(flight.canonical_id, std::move(flight));
        // Has to run before store_ready_map, which replaces the old map these entries are copied
        // from.
        keep_fresher_entries(s, map, m.request);
        s.eff_board.flight_requests.window_landed(m.request);
        store_ready_map(s, std::move(map));
        eff_ready_applied(s);
        return;
    }
    // A failed refresh keeps the loaded map and only reports in the status line; without one the
    // slot itself fails.
    if (s.eff_board.ready.state == SlotState::Loaded) {
        s.status_line = "EFF readiness refresh failed: " + error_outer_message(m.result.error);
        return;
    }
    s.eff_board.ready.state = SlotState::Failed;
    s.eff_board.ready.value.reset();
    s.eff_board.ready.error = error_outer_message(m.result.error);
    eff_ready_applied(s);
}

void apply_eff_result(AppState& s, EffReadyFlightLoaded& m) {
    if (!s.eff_board.flight_requests.answers_newest(m.flight, m.request)) return;
    if (!m.result.value) {
        s.status_line = "EFF readiness of the flight not updated: " + error_outer_message(m.result.error);
        return;
    }
    // Without a loaded map there is nothing to merge into: storing one entry would present it as
    // the whole window.
    if (s.eff_board.ready.state != SlotState::Loaded || !s.eff_board.ready.value) return;
    ReadyMap map = *s.eff_board.ready.value;
    // Erased before the search, so an answer without this flight removes its old entry.
    map.erase(m.flight);
    for (auto& flight : *m.result.value)
        if (flight.canonical_id == m.flight) {
            map.emplace(m.flight, std::move(flight));
            break;
        }
    // Recorded so that a window answer asked for earlier but arriving later does not overwrite
    // this entry.
    s.eff_board.flight_requests.landed(m.flight, m.request);
    store_ready_map(s, std::move(map));
    eff_ready_applied(s);
}

void apply_eff_result(AppState& s, PackageDownloaded& m) {
    s.status_line.reset();
    if (m.result.value)
        s.popup = Popup{"EFF", std::move(*m.result.value), Popup::Kind::Info};
    else
        s.popup = Popup{"EFF", "EFF error: " + error_outer_message(m.result.error), Popup::Kind::Error};
}

void apply_eff_result(AppState& s, PackageBuilt& m) {
    // Cleared on failure too, since build_package refuses to start while it is set.
    s.eff_board.package_building = false;
    s.status_line.reset();
    const std::string label = target_label(m.target);
    if (!m.result.value) {
        s.popup = Popup{"EFF package · " + label, error_chain_message(m.result.error), Popup::Kind::Error};
    } else if (const auto* refused = std::get_if<ReadinessReport>(&m.result.value->value)) {
        s.popup = Popup{"EFF package not built · " + label, not_built_text(*refused), Popup::Kind::Error};
    } else {
        const auto& built = std::get<BuiltPackage>(m.result.value->value);
        s.popup = Popup{"EFF package · " + label,
                        fmt::format("{}Saved to {}", print_built_package(built.package), terminal_safe(built.path)),
                        Popup::Kind::Info};
    }
    load_eff_ready_flight(s, m.target);
    // The selection may have moved during the build, so the tab reloads only if this flight is
    // still selected and the tab's slot is not Empty.
    const BoardFlightRow* row = selected_flight(s);
    if (s.flight_list.loaded() && row && flight_target_of(*row) == m.target && s.eff.slot.state != SlotState::Empty)
        load_eff_tab(s, m.target);
}

}  // namespace kelvra
