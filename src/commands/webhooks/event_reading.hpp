#pragma once
// `events`: one page of the tenant's events from a cursor, or following them live through
// the hub's event stream or by polling.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "client/hub_client.hpp"

namespace kelvra {

enum class EventsMode { OnePage, FollowStream, FollowPoll };

// One page unless following; following takes the stream unless polling is asked for.
EventsMode events_mode(bool follow, bool poll);

struct EventReading {
    std::int64_t since = 0;
    std::uint32_t limit = 100;
    std::optional<std::string> types{};  // sent to the hub unchanged
    EventsMode mode = EventsMode::OnePage;
    std::uint64_t interval = 5;        // seconds
    bool json = false;
};

// What the command touches outside the hub, so that tests can stand in for the streams
// and the clock.
struct EventsWorld {
    // One whole line to standard output, flushed; false when the reader has gone (closed
    // pipe). Any other failure is thrown.
    std::function<bool(std::string_view)> write_line;
    // A note or warning for standard error, line feed included.
    std::function<void(std::string_view)> note;
    std::function<void(std::chrono::milliseconds)> pause;
    std::function<std::chrono::steady_clock::time_point()> now;
};

// Checks the options (usage failures, before any request), then runs the mode. The follow
// modes end only when they give up after 10 failures in a row (the last one kept as the
// cause) or when standard output is closed (success).
void read_events(const HubClient& client, const EventReading& options, const EventsWorld& world);

}  // namespace kelvra
