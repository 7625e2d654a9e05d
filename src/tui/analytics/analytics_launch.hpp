#pragma once
// `analytics tui`: works out the window, prepares the screen's state, client and queue,
// enters the terminal, starts the first loads, runs the screen and restores the terminal.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "config/profile_store.hpp"
#include "core/io.hpp"
#include "tui/analytics/analytics_state.hpp"

namespace kelvra {

class HubClient;

struct AnalyticsWindow {
    std::string from, to;
    friend bool operator==(const AnalyticsWindow&, const AnalyticsWindow&) = default;
};

// A given time gets a zone (ensure_zone); else 30 days before today "T00:00:00Z" and today
// "T23:59:59Z", today being the UTC day of `now` (seconds since 1970; earlier counts as 0).
AnalyticsWindow default_analytics_period(const std::optional<std::string>& from,
                                         const std::optional<std::string>& to, std::int64_t now);

// The screen's first state: the window, the saved profiles in name order (none, and the
// notice "Could not load profiles: {}", when `load_store` throws) and the active profile.
AnalyticsState analytics_start_state(const AnalyticsWindow& window, const std::optional<std::string>& active_profile,
                                     const std::function<ProfileStore()>& load_store);

// "Cannot start TUI: terminal not available ({reason}). Run this command in an interactive
// terminal." (exit code 1).
std::runtime_error terminal_unavailable_error(const std::string& reason);

// Runs the screen on the Io's terminal until the user quits. A stop signal ends the process
// by that signal once the terminal is restored.
void launch_analytics_view(const HubClient& client, const std::optional<std::string>& from,
                           const std::optional<std::string>& to, const std::optional<std::string>& active_profile,
                           Io& io);

}  // namespace kelvra
