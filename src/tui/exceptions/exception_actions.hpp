#pragma once
// The exception board's keys: opening and closing it, moving in its panes, the
// two-press acknowledgement of a flight and the jump to the flight on the board.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "tui/keys.hpp"
#include "tui/state.hpp"

namespace kelvra {

// Applies an exception-board action; any other action is left alone (false).
bool apply_exception_action(AppState& state, const Action& action);

// The first board row, in board order, whose flight has that halvo number.
std::optional<std::size_t> find_row_by_halvo_number(const std::vector<std::size_t>& board_rows,
                                                    const std::vector<BoardFlightRow>& flights,
                                                    std::int32_t number);

}  // namespace kelvra
