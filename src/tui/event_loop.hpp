#pragma once
// The board's one loop: results applied, timers fired, frames drawn when something visible
// changed, keys turned into actions. The terminal is entered at its start and left on every
// way out.
#include "tui-kit/terminal.hpp"
#include "tui/state.hpp"

namespace kelvra {

struct LoopEnd {
    int stop_signal = 0;  // SIGINT, SIGTERM, SIGHUP or SIGQUIT ended the loop; 0 for Quit
};

// Throws the first terminal or input error, after the terminal was left.
LoopEnd run_event_loop(AppState& state, TerminalPort& port);

}  // namespace kelvra
