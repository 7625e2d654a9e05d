#pragma once
// The one place where a user action changes the board's state.
#include <optional>
#include <string>

#include "tui/keys.hpp"
#include "tui/state.hpp"

namespace kelvra {

// Applies one action; true only for Quit.
bool apply_action(AppState& state, const Action& action);

// Empties the board and starts every board-wide load (flights, header).
void reload_board(AppState& state);

// The prompt's last character removed (a whole UTF-8 sequence).
void erase_last_char(std::optional<std::string>& prompt);

}  // namespace kelvra
