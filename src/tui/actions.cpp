/*
 * Applies one user action at a time to the state of the terminal interface. apply_action first
 * drops confirmations that the action does not continue, then offers it to the board, detail and
 * prompt handlers in turn until one returns true, and leaves the rest to the exception actions.
 * Handlers change the shared AppState directly and start loads where the visible flight or tab may
 * have changed.
 */
#include "tui/tabs/eff.hpp"
#include "tui/actions.hpp"

#include <algorithm>

#include "tui-kit/theme.hpp"
#include "text-fmt/utf8.hpp"
#include "tui/board_jump.hpp"
#include "tui/board_rows.hpp"
#include "tui/eff/eff_state.hpp"
#include "tui/effects.hpp"
#include "tui/exceptions/exception_actions.hpp"
#include "tui/hub_search.hpp"
#include "tui/jobs.hpp"
#include "tui/tabs/tab_table.hpp"
#include "tui/selection.hpp"
#include "tui/tenant_switch.hpp"

namespace kelvra {
namespace {

using K = ActionKind;

constexpr std::size_t kPageRows = 10;

// The single steps return early at either end of the list, so nothing is selected anew there; the
// page steps clamp and select in any case.
void move_selection(AppState& s, ActionKind kind) {
    const std::size_t rows = s.board_rows.size();
    switch (kind) {
        case K::ListUp:
            if (s.selected_row == 0) return;
            --s.selected_row;
            break;
        case K::ListDown:
            // The empty list is tested first because `rows - 1` would wrap around to a huge
            // unsigned value.
            if (rows == 0 || s.selected_row >= rows - 1) return;
            ++s.selected_row;
            break;
        // Comparing before subtracting keeps the unsigned row from wrapping: row 7 goes to 0, row
        // 18 to 8.
        case K::ListPageUp: s.selected_row = s.selected_row > kPageRows ? s.selected_row - kPageRows : 0; break;
        // Page down stops at the last row: with 25 rows, row 18 goes to 24, not 28.
        default: s.selected_row = rows == 0 ? 0 : std::min(s.selected_row + kPageRows, rows - 1); break;
    }
    select_board_row(s);
}

// Used after a sort or filter change, so that the selection follows the flight rather than the row
// number.
void rebuild_keeping_selection(AppState& s) { rebuild_board_rows(s, s.effects->utc_now(), kept_flight(s)); }

// Steps by enumerator value and wraps from All to Next6h, so the values must be consecutive with
// All last. A horizon added after All would never be reached.
Horizon next_horizon(Horizon h) {
    return h == Horizon::All ? Horizon::Next6h : static_cast<Horizon>(static_cast<int>(h) + 1);
}

// Relies on consecutive values in the same way: ansi_light has to remain the last theme and wraps
// to dark.
Theme next_theme(Theme t) {
    return t == Theme::ansi_light ? Theme::dark : static_cast<Theme>(static_cast<int>(t) + 1);
}

void reload(AppState& s) {
    s.list_refreshing = false;
    leave_search_mode(s);
    // A loaded list is refreshed in place; without one the board is started over.
    if (s.flight_list.loaded())
        refresh_flights(s);
    else
        reload_board(s);
    start_header_info(s);
    load_eff_ready(s);
    // The EFF tab is loaded again only if it is showing and the selected flight yields a target.
    if (s.tab == DetailTab::Eff)
        if (const BoardFlightRow* row = selected_flight(s))
            if (const auto target = flight_target_of(*row)) load_eff_tab(s, *target);
    retry_failed_loads(s);
}

// An absent text means the prompt is closed, so a character arriving then is dropped rather than
// opening it.
void type_into(std::optional<std::string>& prompt, char32_t ch) {
    if (prompt) utf8::append(*prompt, ch);
}

}  // namespace

// Removes a whole character, not a byte. It walks from the start, because UTF-8 lengths vary, and
// remembers where the last character began: for "aé", three bytes, `last` goes 0, then 1, and
// erasing from 1 leaves "a".
void erase_last_char(std::optional<std::string>& prompt) {
    if (!prompt || prompt->empty()) return;
    std::size_t pos = 0, last = 0;
    while (pos < prompt->size()) {
        last = pos;
        utf8::next(*prompt, pos);
    }
    prompt->erase(last);
}

// Starts over with an emptied board, unlike a refresh of a loaded list. EFF readiness is forgotten
// before it is requested again.
void reload_board(AppState& s) {
    empty_board_for_load(s);
    s.list_refreshing = false;
    leave_search_mode(s);
    start_header_info(s);
    s.eff_board.forget_readiness();
    load_window_list(s);
    load_eff_ready(s);
}

namespace {

// The flight list, its filters, the bell, the theme, the tenant chooser, popups and the EFF
// package keys, which work on any tab.
bool apply_board_action(AppState& s, const Action& action) {
    // Returning true ends the search for a handler, even when the action changed nothing, such as
    // ListUp on the first row.
    switch (action.kind) {
        case K::ListUp:
        case K::ListDown:
        case K::ListPageUp:
        case K::ListPageDown: move_selection(s, action.kind); return true;
        case K::Reload: reload(s); return true;
        case K::ToggleSort:
            s.sort_ascending = !s.sort_ascending;
            rebuild_keeping_selection(s);
            return true;
        case K::CycleHorizon:
            s.horizon = next_horizon(s.horizon);
            rebuild_keeping_selection(s);
            // The filter may have removed the selected flight, so the tabs are loaded for
            // whichever is selected now. Sorting only reorders the rows and skips this.
            load_selected_tabs(s);
            return true;
        case K::ToggleAttention:
            s.attention_only = !s.attention_only;
            rebuild_keeping_selection(s);
            load_selected_tabs(s);
            return true;
        case K::ToggleAlerts:
            s.marks.alerts = !s.marks.alerts;
            s.status_line = s.marks.alerts ? "Alerts: the bell rings for a cancellation, RCL or UNREL, a new critical "
                                       "exception, and a stale EFF package departing within 6 h"
                                     : "Alerts off: unseen changes are marked, the bell stays silent";
            return true;
        case K::NextUnseen: select_next_unseen(s); return true;
        case K::MarkAllSeen: mark_all_seen(s); return true;
        case K::CancelConfirm: s.status_line.reset(); return true;
        case K::DismissPopup: s.popup.reset(); return true;
        case K::CycleTheme: set_current_theme(next_theme(current_theme())); return true;
        case K::DownloadEff: download_eff(s); return true;
        case K::BuildPackage: build_package(s); return true;
        case K::ToggleBriefingPdf: toggle_briefing_pdf(s); return true;
        case K::OpenTenantChooser: open_tenant_chooser(s); return true;
        case K::ChooseTenant: choose_tenant(s, action.digit); return true;
        case K::CloseTenantChooser: s.prompts.tenant_chooser_open = false; return true;
        default: return false;
    }
}

// The detail panel's focus, scrolling and tab; the tabs' own actions go to their rows.
bool apply_detail_action(AppState& s, const Action& action) {
    switch (action.kind) {
        case K::ToggleFocus: s.detail_focused = !s.detail_focused; return true;
        case K::DetailScrollUp: s.detail_scroll = s.detail_scroll > 0 ? s.detail_scroll - 1 : 0; return true;
        case K::DetailScrollDown:
            // `detail_scroll_max` is the furthest offset allowed; both downward moves stop there.
            if (s.detail_scroll < s.detail_scroll_max) ++s.detail_scroll;
            return true;
        case K::DetailPageUp: s.detail_scroll = s.detail_scroll > 10 ? s.detail_scroll - 10 : 0; return true;
        case K::DetailPageDown: s.detail_scroll = std::min(s.detail_scroll + 10, s.detail_scroll_max); return true;
        case K::NextTab:
            s.tab = next_tab(s.tab);
            // An offset from the previous tab would not suit the new content, so it starts at the
            // top.
            s.detail_scroll = 0;
            load_tab_on_entry(s);
            return true;
        // Kinds unknown here go to the tabs, whose answer decides whether the prompts get a turn.
        default: return apply_tab_action(s, action);
    }
}

// The jump and search prompts of the board.
bool apply_prompt_action(AppState& s, const Action& action) {
    switch (action.kind) {
        // An empty string opens the prompt and an absent one closes it, so erasing the last
        // character leaves it open.
        case K::OpenJump: s.prompts.jump = std::string(); return true;
        case K::OpenSearch: s.prompts.search = std::string(); return true;
        case K::JumpInput: type_into(s.prompts.jump, action.ch); return true;
        case K::SearchInput: type_into(s.prompts.search, action.ch); return true;
        case K::JumpBackspace: erase_last_char(s.prompts.jump); return true;
        case K::SearchBackspace: erase_last_char(s.prompts.search); return true;
        case K::JumpCancel: s.prompts.jump.reset(); return true;
        case K::SearchCancel: s.prompts.search.reset(); return true;
        case K::JumpSubmit:
            if (s.prompts.jump) {
                // The text is moved out and the prompt closed before submitting, so submit_jump
                // runs with no jump prompt open. A submit without an open prompt does nothing but
                // still counts as handled.
                std::string text = std::move(*s.prompts.jump);
                s.prompts.jump.reset();
                submit_jump(s, std::move(text));
            }
            return true;
        case K::SearchSubmit:
            if (s.prompts.search) {
                std::string text = std::move(*s.prompts.search);
                s.prompts.search.reset();
                submit_search(s, std::move(text));
            }
            return true;
        default: return false;
    }
}

}  // namespace

// Returns true only for Quit, which is checked after the pending confirmations are cleared.
bool apply_action(AppState& s, const Action& action) {
    const ActionKind kind = action.kind;
    // An armed acknowledgement survives only if the next action is AckExceptionFlight again;
    // moving the selection in between disarms it.
    if (kind != K::AckExceptionFlight) {
        s.exceptions.ack_armed = false;
        s.exceptions.status.reset();
    }
    // A pending build is dropped by any action other than these two. The status line is cleared
    // only along with it, so unrelated messages stay.
    if (kind != K::BuildPackage && kind != K::ToggleBriefingPdf && s.eff_board.pending_build) {
        s.eff_board.pending_build.reset();
        s.status_line.reset();
    }
    if (kind == K::Quit) return true;
    // The `&&` chain stops at the first handler that returns true, so a kind claimed by two would
    // reach only the earlier one.
    if (!apply_board_action(s, action) && !apply_detail_action(s, action) && !apply_prompt_action(s, action))
        apply_exception_action(s, action);
    return false;
}

}  // namespace kelvra
