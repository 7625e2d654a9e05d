#pragma once
// The board's start and end: saved preferences and theme, the client and the state, the
// loop on the terminal behind the Io, and the preferences written back.
#include <optional>
#include <string>

#include "client/hub_client.hpp"
#include "core/io.hpp"
#include "tui/state.hpp"

namespace kelvra {

struct TuiStart {
    std::string hub_url;
    std::string api_key;
    ClientLimits limits;
    std::string window_from, window_to;
    std::optional<std::string> profile;
    WebAppLink web_app;
};

// Returns when the user quit; a stop signal is raised again once the terminal is restored
// and the preferences are saved. Errors of the loop are thrown after the write-back.
void run_tui(TuiStart start, Io& io);

}  // namespace kelvra
