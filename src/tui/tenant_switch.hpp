#pragma once
// The tenant chooser and the switch to another profile's hub.
#include <cstdint>

#include "tui/state.hpp"

namespace kelvra {

// Opens the chooser, or says in a popup why there is nothing to choose from.
void open_tenant_chooser(AppState& state);

// Switches to the profile at position `digit` − 1 of the choices; nothing happens (the
// chooser stays open) when there is no such profile. The new client comes from the
// effects; when it cannot be built the error leaves this function and ends the board.
void choose_tenant(AppState& state, std::uint8_t digit);

}  // namespace kelvra
