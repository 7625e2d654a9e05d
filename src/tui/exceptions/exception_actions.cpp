/*
 * Applies the exception board's actions to s.exceptions and starts the loads that follow from
 * them. apply_exception_action dispatches to helpers that first look up the selected flight or the
 * loaded row count; a slot that is not loaded counts as empty. Changes of the flights query set
 * the filter first and then load, since the loaders read the filter from the state. Only the jump
 * reaches beyond the board's own state: it may change the flight list's filters and selection.
 */
#include "tui/exceptions/exception_actions.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "models/ops/exceptions.hpp"
#include "tui/board_rows.hpp"
#include "tui/effects.hpp"
#include "tui/exceptions/exception_loaders.hpp"
#include "tui/exceptions/exception_texts.hpp"
#include "tui/selection.hpp"

namespace kelvra {
namespace {

using K = ActionKind;

// The slot keeps ownership, so the pointer must not be held across a change of the slot.
const std::vector<FlightExceptionSummary>* loaded_flights(const AppState& s) {
    if (s.exceptions.flights.state != SlotState::Loaded || !s.exceptions.flights.value) return nullptr;
    return s.exceptions.flights.value.get();
}

// Null covers both a list that is not loaded and a selection past its end.
const FlightExceptionSummary* selected_exception_flight(const AppState& s) {
    const auto* flights = loaded_flights(s);
    if (!flights || s.exceptions.selected >= flights->size()) return nullptr;
    return &(*flights)[s.exceptions.selected];
}

std::size_t detail_rows(const AppState& s) {
    if (s.exceptions.detail.state != SlotState::Loaded || !s.exceptions.detail.value) return 0;
    return s.exceptions.detail.value->size();
}

void reset_detail_view(AppState& s) {
    s.exceptions.history_top = 0;
    s.exceptions.history_cursor = 0;
}

// The cursor moved: the list's window follows it and never shows blank rows at the end.
void adjust_view(AppState& s, std::size_t rows) {
    // A page height of 0 counts as 1, so the window has at least one row.
    const std::size_t h = std::max<std::size_t>(s.exceptions.history_page, 1);
    if (s.exceptions.history_cursor < s.exceptions.history_top) s.exceptions.history_top = s.exceptions.history_cursor;
    // With h 10, top 0 and the cursor on 12, top becomes 3 and rows 3 to 12 show.
    if (s.exceptions.history_cursor >= s.exceptions.history_top + h)
        s.exceptions.history_top = s.exceptions.history_cursor - h + 1;
    // With 15 rows and h 10, top stays at 5 or less; a list shorter than the window starts at 0.
    s.exceptions.history_top = std::min(s.exceptions.history_top, rows > h ? rows - h : 0);
}

void move_cursor(AppState& s, K kind) {
    const std::size_t m = detail_rows(s);
    const std::size_t last = m == 0 ? 0 : m - 1;
    // A page step is one row short of the page, so one row stays in sight: 10 rows give a step of
    // 9. The floor of 2 keeps the step at 1 or more.
    const std::size_t page = std::max<std::size_t>(s.exceptions.history_page, 2) - 1;
    std::size_t& c = s.exceptions.history_cursor;
    switch (kind) {
        case K::ExceptionDetailUp: c = c > 0 ? c - 1 : 0; break;
        case K::ExceptionDetailDown: c = c + 1; break;
        case K::ExceptionPageUp: c = c > page ? c - page : 0; break;
        case K::ExceptionPageDown: c = c + page; break;
        case K::ExceptionHome: c = 0; break;
        // ExceptionEnd is the one kind the dispatcher passes that has no case of its own.
        default: c = last; break;
    }
    // The downward steps may overshoot and are cut back here, before adjust_view uses the cursor.
    // With no rows, last is 0 and the cursor returns to 0.
    c = std::min(c, last);
    adjust_view(s, m);
}

void move_exception_selection(AppState& s, bool down) {
    const auto* flights = loaded_flights(s);
    const std::size_t n = flights ? flights->size() : 0;
    const std::size_t before = s.exceptions.selected;
    // n > 0 is tested first because n - 1 would wrap around for an empty list.
    if (down && n > 0 && s.exceptions.selected < n - 1) ++s.exceptions.selected;
    if (!down && s.exceptions.selected > 0) --s.exceptions.selected;
    if (s.exceptions.selected != before) reset_detail_view(s);
    // Called even when the selection did not move: a detail already loading or loaded is left
    // alone, but a failed one is asked for again.
    load_exception_detail(s);
}

// A new query for the flights pane starts at its top with the focus on it.
void restart_board_list(AppState& s) {
    s.exceptions.detail_focused = false;
    s.exceptions.selected = 0;
    reset_detail_view(s);
    // Callers change show_all or the horizon before this, as the load reads both.
    load_exception_flights(s);
}

// The first press arms the flight under the selection, and a second press on the same flight sends
// the job. The flight's id is compared, not its row, so a reload that reorders the list cannot
// redirect the second press; a press on another flight arms that one instead.
void acknowledge(AppState& s) {
    const auto* row = selected_exception_flight(s);
    if (!row) return;
    const std::string label = exception_flight_label(*row);
    if (s.exceptions.ack_armed && s.exceptions.ack_armed_flight == row->canonical_id) {
        // Disarmed before the job starts, so a third press asks for confirmation again instead of
        // sending twice.
        s.exceptions.ack_armed = false;
        s.exceptions.status = fmt::format("Acknowledging {} for {}…", row->total, label);
        spawn_ack_flight_job(*s.effects, s.client, s.ui_sender, row->canonical_id, s.profile_name);
        return;
    }
    s.exceptions.ack_armed = true;
    s.exceptions.ack_armed_flight = row->canonical_id;
    s.exceptions.status = fmt::format("Press A again to acknowledge all {} open exception(s) of {}", row->total, label);
}

std::optional<std::size_t> find_on_board(const AppState& s, std::int32_t number) {
    if (!s.flight_list.loaded()) return std::nullopt;
    return find_row_by_halvo_number(s.board_rows, s.flight_list.flights, number);
}

void jump_to_flight(AppState& s) {
    const auto* row = selected_exception_flight(s);
    // The number is range-checked before the cast below, which would otherwise change a value that
    // does not fit 32 bits.
    if (!row || !row->halvo_id || *row->halvo_id < std::numeric_limits<std::int32_t>::min() ||
        *row->halvo_id > std::numeric_limits<std::int32_t>::max()) {
        s.exceptions.status = "This flight has no HALVO mapping any more, so it cannot be opened";
        return;
    }
    const auto number = static_cast<std::int32_t>(*row->halvo_id);
    auto found = find_on_board(s, number);
    // The flight may only be hidden by the flight list's filters, so they are opened and the
    // search is repeated. The rows must be rebuilt in between, because find_on_board searches
    // board_rows.
    if (!found && (s.attention_only || s.horizon != Horizon::All)) {
        const bool attention = s.attention_only;
        const Horizon horizon = s.horizon;
        s.attention_only = false;
        s.horizon = Horizon::All;
        rebuild_board_rows(s, s.effects->utc_now(), std::nullopt);
        found = find_on_board(s, number);
        if (!found) {
            // Opening the filters did not help, so both are put back and the rows rebuilt; a
            // failed jump leaves the filters as they were.
            s.attention_only = attention;
            s.horizon = horizon;
            rebuild_board_rows(s, s.effects->utc_now(), std::nullopt);
        }
    }
    if (!found) {
        s.exceptions.status = fmt::format("Flight {} is not in the flight list's time window", number);
        return;
    }
    // found is a position in the rows as last rebuilt, so no rebuild may come between the search
    // and this line.
    s.selected_row = *found;
    s.exceptions.open = false;
    load_selected_tabs(s);
}

}  // namespace

std::optional<std::size_t> find_row_by_halvo_number(const std::vector<std::size_t>& board_rows,
                                                    const std::vector<BoardFlightRow>& flights,
                                                    std::int32_t number) {
    // board_rows holds indexes into flights, and the result is a position in board_rows: with rows
    // {4, 2} and the match in flights[2], it is 1. An index past the end of flights is skipped.
    for (std::size_t i = 0; i < board_rows.size(); ++i)
        if (board_rows[i] < flights.size() && flights[board_rows[i]].halvo_id == number) return i;
    return std::nullopt;
}

bool apply_exception_action(AppState& s, const Action& action) {
    switch (action.kind) {
        case K::OpenExceptionBoard:
            s.exceptions.open = true;
            // Closing the board leaves the arm set, so it is dropped here and the first press
            // after opening cannot send. show_all, the horizon and history_view keep their values.
            s.exceptions.ack_armed = false;
            s.exceptions.detail_focused = false;
            s.exceptions.selected = 0;
            reset_detail_view(s);
            s.exceptions.status.reset();
            load_exception_flights(s);
            return true;
        case K::CloseExceptionBoard:
            s.exceptions.open = false;
            s.exceptions.detail_focused = false;
            reset_detail_view(s);
            return true;
        case K::ExceptionUp: move_exception_selection(s, false); return true;
        case K::ExceptionDown: move_exception_selection(s, true); return true;
        case K::FocusExceptionDetail: s.exceptions.detail_focused = true; return true;
        case K::FocusExceptionFlights: s.exceptions.detail_focused = false; return true;
        case K::ExceptionDetailUp:
        case K::ExceptionDetailDown:
        case K::ExceptionPageUp:
        case K::ExceptionPageDown:
        case K::ExceptionHome:
        case K::ExceptionEnd: move_cursor(s, action.kind); return true;
        // Only the flag changes here; load_exception_history reads it and starts nothing while it
        // is off.
        case K::ToggleExceptionView: s.exceptions.history_view = !s.exceptions.history_view; return true;
        case K::AckExceptionFlight: acknowledge(s); return true;
        case K::JumpToExceptionFlight: jump_to_flight(s); return true;
        case K::ToggleExceptionOpenAll:
            s.exceptions.show_all = !s.exceptions.show_all;
            restart_board_list(s);
            return true;
        case K::CycleExceptionHorizon:
            // Stepping by + 1 needs the Horizon enumerators to be consecutive, with All last and
            // Next6h first.
            s.exceptions.horizon = s.exceptions.horizon == Horizon::All
                                       ? Horizon::Next6h
                                       : static_cast<Horizon>(static_cast<int>(s.exceptions.horizon) + 1);
            restart_board_list(s);
            return true;
        // Unlike a changed query, a reload keeps the selection and the focus; the answer clamps
        // the selection if the list got shorter.
        case K::ReloadExceptions: load_exception_flights(s); return true;
        default: return false;
    }
}

}  // namespace kelvra
