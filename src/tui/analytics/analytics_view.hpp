#pragma once
// The analytics screen's loop: results in, a frame when something changed, keys applied.
#include <cstdint>
#include <functional>
#include <memory>

#include "tui-kit/terminal.hpp"
#include "tui/analytics/analytics_state.hpp"

namespace kelvra {

class HubClient;

// What the loop does to the world besides the terminal, injected so tests see it.
struct AnalyticsEffects {
    // Starts the three loads of `generation` with `client`.
    std::function<void(const std::shared_ptr<const HubClient>& client, std::uint64_t generation)> spawn_loads;
    // A client for a saved profile's hub and key.
    std::function<std::shared_ptr<const HubClient>(const ProfileChoice& profile)> client_for;
};

// Runs until the user quits (returns 0) or a stop signal arrives (returns SIGINT, SIGTERM,
// SIGHUP or SIGQUIT); the terminal is already entered and is left by the caller. A failure to size,
// draw or read the terminal is thrown.
int run_analytics_view(TerminalPort& terminal, AnalyticsState& state, AnalyticsChannel& receiver,
                       std::shared_ptr<const HubClient> client, bool ascii, const AnalyticsEffects& effects);

}  // namespace kelvra
