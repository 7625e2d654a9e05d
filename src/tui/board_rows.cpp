/*
 * Turns the flight list into the rows on the board. rebuild_board_rows filters by attention and
 * horizon, sorts by time and then places the selection. It stores indices into
 * flight_list.flights, not copies, so board_rows must be rebuilt whenever that list changes;
 * selected_row is a position in board_rows and is 0 when there are none. The matching functions
 * read the same indices and leave the state alone.
 */
#include "tui/board_rows.hpp"

#include <algorithm>
#include <string>

#include "models/ops/exceptions.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

// Bytes outside A to Z pass unchanged, so UTF-8 sequences stay whole and the locale plays no part.
std::string ascii_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool eff_mark_stale(const std::optional<EffMark>& mark) {
    return mark && (*mark == EffMark::ReadyStale || *mark == EffMark::NotReadyStale);
}

// Picks the first row, in board order, that departs no earlier than 30 minutes ago, passing over
// cancelled flights; then the same with cancelled ones allowed; then the last row. At 12:00,
// ascending rows 11:00, 11:40 (cancelled) and 12:10 give 12:10; without the 12:10 row, 11:40 is
// chosen. Rows without a time are skipped in both searches.
std::optional<std::size_t> default_selection(const AppState& state, const UtcTime& now) {
    const UtcTime threshold = now.plus_seconds(-1800);
    const auto& rows = state.board_rows;
    const auto& flights = state.flight_list.flights;
    auto first = [&](bool skip_cancelled) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& f = flights[rows[i]];
            if (!f.std || *f.std < threshold) continue;
            if (skip_cancelled && f.phase && *f.phase == "cancelled") continue;
            return i;
        }
        return std::nullopt;
    };
    if (auto i = first(true)) return i;
    if (auto i = first(false)) return i;
    if (!rows.empty()) return rows.size() - 1;
    return std::nullopt;
}

}  // namespace

HorizonWindow horizon_window(Horizon horizon, const UtcTime& now) {
    switch (horizon) {
        // From two hours back to six hours ahead.
        case Horizon::Next6h: return {now.plus_seconds(-7200), now.plus_seconds(21600)};
        case Horizon::Next12h: return {now.plus_seconds(-7200), now.plus_seconds(43200)};
        case Horizon::Today: {
            std::int64_t day = now.unix_seconds() / 86400;
            // Integer division rounds toward zero, so second -1 would land in day 0; the step back
            // puts it in day -1. Exact multiples of a day are already right.
            if (now.unix_seconds() < 0 && now.unix_seconds() % 86400 != 0) --day;
            return {UtcTime::from_unix(day * 86400), UtcTime::from_unix(day * 86400 + 86399)};
        }
        case Horizon::All: break;
    }
    return {};
}

// A row that yields no flight key counts as seen.
bool is_unseen(const std::map<FlightKey, UnseenMark>& unseen, const BoardFlightRow& row) {
    if (unseen.empty()) return false;
    const auto key = flight_key_of(row);
    return key && unseen.count(*key) > 0;
}

bool row_needs_attention(const BoardFlightRow& row) {
    return row.plan_status == BoardPlanStatus::Modified || row.plan_status == BoardPlanStatus::Recalculated ||
           row.exceptions_critical > 0 || row.exceptions_warn > 0 || eff_mark_stale(row.eff_mark) ||
           (row.phase && *row.phase == "cancelled");
}

// An empty result means the counts are not known, which differs from zero. When the list holds
// search hits, the zeros in a row are only defaults, so the exception board is asked instead; a
// flight it does not list stays unknown.
std::optional<ExceptionCounts> exception_counts(const AppState& s, const BoardFlightRow& f) {
    if (!s.list_holds_hits) return ExceptionCounts{f.exceptions_critical, f.exceptions_warn};
    const auto& board = s.exceptions.flights;
    if (!f.id || s.exceptions.show_all || board.state != SlotState::Loaded || !board.value) return std::nullopt;
    for (const auto& summary : *board.value)
        if (summary.canonical_id == *f.id) return ExceptionCounts{summary.critical, summary.warn};
    return std::nullopt;
}

// Two rows without a time compare false both ways, so they count as equal, as the sort requires.
// Descending swaps the operands instead of negating, which keeps equal times equal too.
bool board_row_order(const BoardFlightRow& a, const BoardFlightRow& b, bool ascending) {
    if (!a.std) return false;
    if (!b.std) return true;
    return ascending ? *a.std < *b.std : *b.std < *a.std;
}

// Ids decide whenever both rows have one, even if their halvo ids agree. The halvo id is the
// fallback, and rows with neither in common never match.
bool same_flight(const BoardFlightRow& a, const BoardFlightRow& b) {
    if (a.id && b.id) return *a.id == *b.id;
    return a.halvo_id && b.halvo_id && *a.halvo_id == *b.halvo_id;
}

// Returns a copy of the row, so it outlives a replaced list; take it before the list or board_rows
// changes.
std::optional<BoardFlightRow> kept_flight(const AppState& state) {
    if (const auto* row = selected_flight(state)) return *row;
    return std::nullopt;
}

void rebuild_board_rows(AppState& state, const UtcTime& now, const std::optional<BoardFlightRow>& keep) {
    auto& rows = state.board_rows;
    rows.clear();
    if (!state.flight_list.loaded()) {
        state.selected_row = 0;
        return;
    }
    const auto& flights = state.flight_list.flights;
    const HorizonWindow window = horizon_window(state.horizon, now);
    for (std::size_t i = 0; i < flights.size(); ++i) {
        const auto& f = flights[i];
        // An unseen change passes the attention filter even when nothing else about the row calls
        // for it.
        if (state.attention_only && !is_unseen(state.marks.unseen, f) && !row_needs_attention(f)) continue;
        // A flight without a time stays in view under every horizon.
        if (f.std && ((window.start && *f.std < *window.start) || (window.end && *window.end < *f.std))) continue;
        rows.push_back(i);
    }
    const bool ascending = state.sort_ascending;
    // Stable, so flights with equal or no times keep the order of the list.
    std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
        return board_row_order(flights[a], flights[b], ascending);
    });
    // The selection follows the kept flight to its new position. If that flight is gone, the old
    // position is clamped: position 7 with 5 rows left becomes 4.
    if (keep) {
        const auto found = std::find_if(rows.begin(), rows.end(),
                                        [&](std::size_t i) { return same_flight(flights[i], *keep); });
        if (found != rows.end())
            state.selected_row = static_cast<std::size_t>(found - rows.begin());
        else
            state.selected_row = rows.empty() ? 0 : std::min(state.selected_row, rows.size() - 1);
        return;
    }
    state.selected_row = default_selection(state, now).value_or(0);
}

bool board_row_matches(const BoardFlightRow& row, std::string_view query) {
    const std::string q = ascii_lower(utf8::trim(query));
    if (q.empty()) return false;
    auto holds = [&](const std::optional<std::string>& text) {
        return text && ascii_lower(*text).find(q) != std::string::npos;
    };
    if (holds(row.flight_number) || holds(row.aircraft_reg) || holds(row.dep) || holds(row.dest)) return true;
    // EDDF to LEMD is searched as "EDDFLEMD|EDDF-LEMD|EDDF>LEMD", so "eddf-lemd" matches. The bars
    // keep a match from running from one form into the next.
    if (row.dep && row.dest && !row.dep->empty() && !row.dest->empty()) {
        const std::string& d = *row.dep;
        const std::string& a = *row.dest;
        return holds(d + a + "|" + d + "-" + a + "|" + d + ">" + a);
    }
    return false;
}

// The entries of board_rows must be valid indices into flights; they are not checked here. Testing
// the selection last lets a repeated jump stay put on a sole match.
std::optional<std::size_t> find_next_match(const std::vector<BoardFlightRow>& flights,
                                           const std::vector<std::size_t>& board_rows, std::size_t selected_row,
                                           std::string_view query) {
    const std::size_t n = board_rows.size();
    for (std::size_t step = 1; step <= n; ++step) {
        const std::size_t pos = (selected_row + step) % n;
        if (board_row_matches(flights[board_rows[pos]], query)) return pos;
    }
    return std::nullopt;
}

}  // namespace kelvra
