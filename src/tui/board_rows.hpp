#pragma once
// The board: which flights of the list are shown, in which order, and where the selection
// lands after the view is rebuilt; and the jump search over it.
#include <cstddef>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "tui/state.hpp"

namespace kelvra {

// Both bounds inclusive; none is unbounded.
struct HorizonWindow {
    std::optional<UtcTime> start, end;
};
HorizonWindow horizon_window(Horizon horizon, const UtcTime& now);

bool is_unseen(const std::map<FlightKey, UnseenMark>& unseen, const BoardFlightRow& row);
bool row_needs_attention(const BoardFlightRow& row);
// True when a goes before b; rows without a time go last in both directions.
bool board_row_order(const BoardFlightRow& a, const BoardFlightRow& b, bool ascending);
bool same_flight(const BoardFlightRow& a, const BoardFlightRow& b);

struct ExceptionCounts {
    std::int64_t critical = 0, warn = 0;
};
// A flight's open exceptions as the list row and the flight card both show them, when
// something on screen holds them: a window row carries its counts; a search hit carries none
// and reads the exception board's summary of its flight.
std::optional<ExceptionCounts> exception_counts(const AppState& state, const BoardFlightRow& row);

// Replaces board_rows and sets selected_row; `keep` is the flight selected before.
void rebuild_board_rows(AppState& state, const UtcTime& now, const std::optional<BoardFlightRow>& keep);

// The selected flight as the flight to keep, when there is one.
std::optional<BoardFlightRow> kept_flight(const AppState& state);

// The first board row after the selection (wrapping, the selection itself last) whose
// number, registration, airports or route text holds the query, ASCII case ignored.
std::optional<std::size_t> find_next_match(const std::vector<BoardFlightRow>& flights,
                                           const std::vector<std::size_t>& board_rows, std::size_t selected_row,
                                           std::string_view query);
bool board_row_matches(const BoardFlightRow& row, std::string_view query);

}  // namespace kelvra
