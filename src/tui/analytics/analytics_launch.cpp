/*
 * Prepares and runs the interactive analytics screen. Window, client, state and channel are made
 * first, and the terminal is entered after that. Inside the guarded block the first loads start,
 * then run_analytics_view takes over, with the effects at hand for further loads and new tenant
 * clients. Leaving follows a fixed order: channel closed, terminal restored, signal hold released,
 * and last a received stop signal raised again.
 */
#include "tui/analytics/analytics_launch.hpp"

#include <chrono>
#include <memory>
#include <stdexcept>

#include "client/hub_client.hpp"
#include "core/error_chain.hpp"
#include "text-fmt/time_text.hpp"
#include "tui-kit/glyph_mode.hpp"
#include "tui-kit/terminal.hpp"
#include "tui/analytics/analytics_loads.hpp"
#include "tui/analytics/analytics_view.hpp"

namespace kelvra {
AnalyticsWindow default_analytics_period(const std::optional<std::string>& from,
                                         const std::optional<std::string>& to, std::int64_t now) {
    // Whole days since 1970. On day 100 the default window runs from the start of day 70 to one
    // second before day 101, so the current day is included to its end.
    const std::int64_t today = now > 0 ? now / 86400 : 0;
    return {from ? ensure_zone(*from) : format_utc_instant(UtcTime::day_start(today - 30)),
            to ? ensure_zone(*to) : format_utc_instant(UtcTime::day_start(today + 1).plus_seconds(-1))};
}

AnalyticsState analytics_start_state(const AnalyticsWindow& window, const std::optional<std::string>& active_profile,
                                     const std::function<ProfileStore()>& load_store) {
    AnalyticsState state;
    state.from = window.from;
    state.to = window.to;
    state.active_profile = active_profile;
    try {
        const ProfileStore store = load_store();
        for (const auto& [name, profile] : store.profiles) state.profiles.push_back({name, profile.api_key, profile.base_url});
    } catch (...) {
        // A failure part way must not leave a partial list. The screen still opens, with the
        // notice in its header.
        state.profiles.clear();
        state.notice = "Could not load profiles: " + error_outer_message(std::current_exception());
    }
    return state;
}

std::runtime_error terminal_unavailable_error(const std::string& reason) {
    return std::runtime_error("Cannot start TUI: terminal not available (" + reason +
                              "). Run this command in an interactive terminal.");
}

void launch_analytics_view(const HubClient& client, const std::optional<std::string>& from,
                           const std::optional<std::string>& to, const std::optional<std::string>& active_profile,
                           Io& io) {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
    const AnalyticsWindow window = default_analytics_period(from, to, now);
    const ClientLimits limits = client.limits();
    // The screen gets its own client, shared with the background jobs, which keep it alive for as
    // long as they hold it.
    auto screen_client = std::make_shared<const HubClient>(
        HubClient::new_tenant(client.base_url(), strip_bearer(client.credential()), limits));
    AnalyticsState state = analytics_start_state(window, active_profile, [&] { return load_profiles(io.env); });
    auto channel = std::make_shared<AnalyticsChannel>();
    const bool ascii = detect_ascii_mode([&](std::string_view name) { return io.env.get(name); });

    const auto descriptors = io.terminal_descriptors();
    if (!descriptors) throw terminal_unavailable_error("no terminal to draw on");
    StopSignalHold hold;  // until the terminal is left and the loads are told to stop
    PosixTerminal terminal(descriptors->in, descriptors->out);
    if (auto error = enter_terminal(terminal)) throw terminal_unavailable_error(*error);
    int stop_signal = 0;
    {
        // The block bounds the guard's life: the terminal is restored at its end, also when
        // something inside throws.
        TerminalGuard guard(terminal);
        if (!terminal.size()) throw std::runtime_error("reading the terminal size failed");
        // The pool keeps this sink for the life of the process, as it does the Io.
        const ErrorSink sink = [&io](std::string_view line) { io.err(std::string(line) + "\n"); };
        AnalyticsEffects effects;
        // The references to state are good only during this call; spawn_analytics_loads copies
        // both times for its jobs.
        effects.spawn_loads = [&](const std::shared_ptr<const HubClient>& c, std::uint64_t generation) {
            spawn_analytics_loads(c, channel, state.from, state.to, generation, sink);
        };
        effects.client_for = [&limits](const ProfileChoice& profile) {
            return std::make_shared<const HubClient>(HubClient::new_tenant(profile.base_url, profile.api_key, limits));
        };
        // The reset comes before the spawn so that the first loads carry the generation the state
        // then holds.
        reset_analytics_results(state);
        effects.spawn_loads(screen_client, state.generation);
        try {
            stop_signal = run_analytics_view(terminal, state, *channel, screen_client, ascii, effects);
        } catch (...) {
            channel->close();
            throw;
        }
        channel->close();
    }
    hold.release();
    // Raised only after the guard's destructor has run, since the signal may end the process
    // without running any more destructors; 0 means no signal came and the function simply
    // returns.
    if (stop_signal != 0) reraise_signal(stop_signal);
}

}  // namespace kelvra
