/*
 * Declares the `events` command line and runs it. The parsed options and the session's JSON
 * setting are copied into an EventReading, the output streams, sleep and clock are wrapped as an
 * EventsWorld, and read_events does the rest. It returns only when the reading is over, which is
 * why the wrappers can refer to local state.
 */
#include "commands/webhooks/events.hpp"

#include <chrono>
#include <thread>

#include "commands/webhooks/event_reading.hpp"

namespace kelvra {

// The defaults given here as text repeat the initial values in EventsOptions, so a change to one
// belongs in the other as well. The limit's range is not declared here: read_events checks it
// before the first request.
cli::CommandSpec events_command() {
    using O = EventsOptions;
    using K = cli::ValueKind;
    using cli::flag, cli::option;
    return leaf_command<O>(
        {.name = "events",
         .about = "Read stored webhook events from a cursor; --follow keeps polling for new ones",
         .args = {
             option("since", "since", "SINCE", K::I64,
                    "Only events with an id greater than this cursor (default: from the start)")
                 .with_default("0")
                 .to(&O::since),
             option("limit", "limit", "LIMIT", K::U32,
                    "Events to show per page, 1-1000 (default 100); prints the --since value to continue from")
                 .with_default("100")
                 .to(&O::limit),
             option("event_type", "type", "EVENT_TYPE", K::Text,
                    "Comma-separated event types, e.g. flight.released,flight.cancelled")
                 .to(&O::event_type),
             flag("follow", "follow",
                  "Keep showing new events as they happen until interrupted (Ctrl-C): pushed by the hub's "
                  "event stream, or polled from a hub without one")
                 .to(&O::follow),
             flag("poll", "poll", "With --follow: poll instead of using the event stream").needs({"follow"}).to(&O::poll),
             option("interval", "interval", "INTERVAL", K::U64,
                    "Seconds between polls while following without the stream, and between attempts to "
                    "reconnect it (default 5)")
                 .with_default("5")
                 .to(&O::interval),
         }},
        Need::tenant_key, &run_events);
}

void run_events(const EventsOptions& options, Io& io, const Session& session) {
    EventReading reading;
    reading.since = options.since;
    reading.limit = options.limit;
    reading.types = options.event_type;
    reading.mode = events_mode(options.follow, options.poll);
    reading.interval = options.interval;
    reading.json = session.json;
    EventsWorld world;
    // The line is written first and the stream asked afterwards, so the answer takes this very
    // write into account. A false result is what ends a follow quietly.
    world.write_line = [&io](std::string_view line) {
        io.out(line);
        return !io.out_closed();
    };
    world.note = [&io](std::string_view text) { io.err(text); };
    world.pause = [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); };
    // A steady clock, because the reader measures how long a stream lasted and a change of the
    // system time must not distort that.
    world.now = [] { return std::chrono::steady_clock::now(); };
    read_events(session.hub(), reading, world);
}

}  // namespace kelvra
