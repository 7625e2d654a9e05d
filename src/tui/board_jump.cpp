/*
 * Moves the board's selection, by text or to the next unseen flight, and clears the unseen marks.
 * Selections are positions in board_rows, whose entries are indices into flight_list.flights, so
 * the two must belong together. When no target is found the selection stays where it was, and
 * status_line gives the reason unless there was no query at all.
 */
#include "tui/board_jump.hpp"

#include "text-fmt/utf8.hpp"
#include "tui/board_rows.hpp"
#include "tui/selection.hpp"

namespace kelvra {
namespace {

// Row positions from the one after `selected`, wrapping, `selected` last.
template <class Test>
std::optional<std::size_t> scan_rows(std::size_t count, std::size_t selected, Test test) {
    // With 5 rows and row 3 selected the order is 4, 0, 1, 2, 3. A count of 0 skips the loop, and
    // with it the modulo by zero.
    for (std::size_t step = 1; step <= count; ++step) {
        const std::size_t pos = (selected + step) % count;
        if (test(pos)) return pos;
    }
    return std::nullopt;
}

}  // namespace

void submit_jump(AppState& s, std::string text) {
    std::string query(utf8::trim(text));
    if (query.empty()) query = s.last_jump_query;
    if (query.empty()) return;
    const auto found = s.flight_list.loaded()
                           ? find_next_match(s.flight_list.flights, s.board_rows, s.selected_row, query)
                           : std::nullopt;
    // Stored before the result is checked, so a blank prompt repeats a query that found nothing
    // too.
    s.last_jump_query = query;
    if (!found) {
        s.status_line = "No flight in the list matches \"" + query + "\" (the horizon is " +
                        std::string(horizon_label(s.horizon)) + ": [H] widens it)";
        return;
    }
    s.selected_row = *found;
    s.detail_focused = false;
    load_selected_tabs(s);
}

void select_next_unseen(AppState& s) {
    if (!s.flight_list.loaded() || s.marks.unseen.empty()) {
        s.status_line = "No unseen changes";
        return;
    }
    const auto& flights = s.flight_list.flights;
    auto unseen_at = [&](std::size_t pos) {
        // The bounds test must come first: it keeps an index past the end of the list from being
        // read.
        return s.board_rows[pos] < flights.size() && is_unseen(s.marks.unseen, flights[s.board_rows[pos]]);
    };
    // The empty check also guards the modulo, which brings a selected_row past the end back into
    // range.
    if (!s.board_rows.empty())
        if (const auto found = scan_rows(s.board_rows.size(), s.selected_row % s.board_rows.size(), unseen_at)) {
            s.selected_row = *found;
            s.detail_focused = false;
            select_board_row(s);
            return;
        }
    std::size_t shown = 0;
    for (std::size_t pos = 0; pos < s.board_rows.size(); ++pos) shown += unseen_at(pos) ? 1 : 0;
    const std::size_t hidden = s.marks.unseen.size() > shown ? s.marks.unseen.size() - shown : 0;
    if (hidden == 0) {
        s.status_line = "No unseen changes";
        return;
    }
    s.status_line = "No unseen changes in view; " + std::to_string(hidden) + " hidden by [" +
                    std::string(horizon_label(s.horizon)) + "]" + (s.attention_only ? " · attention" : "") +
                    " ([H] widens the horizon)";
}

void mark_all_seen(AppState& s) {
    if (s.marks.unseen.empty()) {
        s.status_line = "No unseen changes";
        return;
    }
    // Taken before the clear, since the message reports it.
    const std::size_t n = s.marks.unseen.size();
    s.marks.unseen.clear();
    s.status_line = n == 1 ? "1 flight marked seen" : std::to_string(n) + " flights marked seen";
}

}  // namespace kelvra
