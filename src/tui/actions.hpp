#pragma once
// The one place where a user action changes the board's state.
#include "tui/keys.hpp"
#include "tui/state.hpp"

namespace kelvra {

// Applies one action; true only for Quit.
bool apply_action(AppState& state, const Action& action);

// Empties the board and starts every board-wide load (flights, header).
void reload_board(AppState& state);

}  // namespace kelvra
