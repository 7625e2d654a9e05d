/*
 * Checks the options, then prints events either as one page or as an endless follow over the hub's
 * stream or by polling. An EventReader carries the run: both follow loops resume from its cursor,
 * so the stream loop can hand over to polling without repeating what was shown. Events leave
 * through one function, which throws OutputClosed once the writer reports that its reader has
 * gone; that unwinds whichever loop is running, and read_events turns it into a normal return.
 * Notes and warnings take a separate channel, so standard output carries only events and the
 * empty-page line.
 */
#include "commands/webhooks/event_reading.hpp"

#include <exception>
#include <variant>

#include <fmt/format.h>

#include "client/endpoints/evidence_endpoints.hpp"
#include "client/event_stream.hpp"
#include "client/event_stream_request.hpp"
#include "commands/webhooks/event_line.hpp"
#include "core/error_chain.hpp"
#include "core/error_links.hpp"
#include "core/failure.hpp"
#include "core/terminal_safe.hpp"
#include "views/skipped_texts.hpp"

namespace kelvra {
namespace {

// Counts failures in a row: a successful open or poll sets the counter back to 0. The tenth
// failure gives up at once, without a further pause.
constexpr int kEventsMaxFailures = 10;

// Thrown when standard output has gone: the follow ends quietly.
struct OutputClosed {};

// The stored exception is thrown again because throw_with_nested takes its cause from the
// exception being handled; called outside a handler it would nest nothing. The caller gets `what`
// outermost with the last failure beneath it.
[[noreturn]] void give_up(const std::exception_ptr& last, const char* what) {
    try {
        std::rethrow_exception(last);
    } catch (...) {
        std::throw_with_nested(Context(what));
    }
}

class EventReader {
public:
    // The three arguments are held by reference and must outlive the reader. Only the start cursor
    // is copied, since following moves it.
    EventReader(const HubClient& client, const EventReading& options, const EventsWorld& world)
        : client_(client), o_(options), w_(world), cursor_(options.since) {}

    // There is no retry here: a failed request leaves as its own exception. The start cursor is
    // used directly, as a single page has nothing to resume.
    void one_page() {
        const EventsPageRead read = list_events(client_, o_.since, o_.limit, o_.types, std::nullopt);
        const EventsPage& page = read.page;
        show_page(read);
        if (page.has_more) w_.note(fmt::format("more events available: continue with --since {}\n", page.next_cursor));
        // A page whose only events were skipped is not empty: its warnings said so.
        if (page.events.empty() && read.skipped.empty() && !o_.json)
            (void)w_.write_line(fmt::format("No events after cursor {}.\n", o_.since));
    }

    // Only failed opens are counted. A stream that opened and broke later leads to a reconnect
    // from the cursor with the count at 0.
    void follow_stream() {
        int failures = 0;
        for (;;) {
            std::optional<EventStream> stream;
            try {
                stream.emplace(open_event_stream(client_, cursor_, o_.types));
            } catch (...) {
                const auto error = std::current_exception();
                // Tested before the failure is counted: a hub without the stream is not worth
                // retrying, so polling takes over for the rest of the run, from the same cursor
                // and with its own count.
                if (find_error_link<UnknownEndpoint>(error)) {
                    w_.note(fmt::format("note: this hub has no event stream; polling every {} s\n", o_.interval));
                    return follow_poll();
                }
                ++failures;
                w_.note(fmt::format("warning: event stream failed ({}/{}): {}\n", failures, kEventsMaxFailures,
                                    terminal_safe_line(error_outer_message(error))));
                if (failures >= kEventsMaxFailures) give_up(error, "giving up after repeated stream failures");
                pause_interval();
                continue;
            }
            failures = 0;
            const auto opened = w_.now();
            read_stream(*stream);
            // Destroys the finished stream before any pause, so that it is not held while waiting
            // or while the next one is opened.
            stream.reset();
            // Keeps a hub that accepts and then closes at once from being asked in a tight loop. A
            // stream that lasted 0.2 s is followed by a pause of 1 s; one that lasted 5 s is
            // reopened immediately.
            if (w_.now() - opened < std::chrono::seconds(1)) w_.pause(std::chrono::seconds(1));
        }
    }

    void follow_poll() {
        int failures = 0;
        for (;;) {
            EventsPageRead read;
            try {
                read = list_events(client_, cursor_, o_.limit, o_.types, std::nullopt);
            } catch (...) {
                const auto error = std::current_exception();
                ++failures;
                w_.note(fmt::format("warning: poll failed ({}/{}): {}\n", failures, kEventsMaxFailures,
                                    terminal_safe_line(error_chain_message(error))));
                if (failures >= kEventsMaxFailures) give_up(error, "giving up after repeated poll failures");
                pause_interval();
                continue;
            }
            failures = 0;
            show_page(read);
            // The cursor moves past an event that could not be read too: it is not asked again.
            const EventsPage& page = read.page;
            // Kept for the comparison, as the next line overwrites the cursor. Asked from 40 and
            // answered 140 with has_more, the loop fetches again at once; answered 40, it pauses
            // first.
            const std::int64_t sent = cursor_;
            cursor_ = page.next_cursor;
            // A hub that answers has_more without moving its cursor would be asked again
            // and again at once; it waits like any other.
            if (page.has_more && page.next_cursor > sent) continue;
            pause_interval();
        }
    }

private:
    // Returns on a normal end and on a broken connection alike; the caller reconnects in both
    // cases. Only the read sits inside the try, so OutputClosed from showing an event is not
    // mistaken for an interruption.
    void read_stream(EventStream& stream) {
        for (;;) {
            StreamItem item;
            try {
                item = read_next_event(stream);
            } catch (...) {
                const auto error = std::current_exception();
                if (const auto skipped = skipped_stream_event(error)) {
                    // Skipped on the same connection, and resumed after: a reconnect that
                    // resumed before it would meet it again, for ever.
                    w_.note(skipped_warning(skipped->skipped));
                    if (skipped->resume_id) cursor_ = *skipped->resume_id;
                    continue;
                }
                w_.note(fmt::format("warning: event stream interrupted: {}\n",
                                    terminal_safe_line(error_chain_message(error))));
                return;
            }
            if (std::holds_alternative<StreamEnd>(item)) return;
            if (const auto* event = std::get_if<EventRecord>(&item)) {
                show(*event);
                // Moved only after the line was written, so a reconnect resumes behind the last
                // event shown.
                cursor_ = event->id;
            }
        }
    }

    // Each event of the page in order, a warning in the place of each one that could not
    // be read.
    void show_page(const EventsPageRead& read) {
        in_sent_order(
            read.page.events.size(), read.skipped, [&](std::size_t i) { show(read.page.events[i]); },
            [&](const SkippedElement& element) { w_.note(skipped_warning(skipped_event(element))); });
    }

    void show(const EventRecord& event) {
        if (!w_.write_line(event_line(event, o_.json))) throw OutputClosed{};
    }

    void pause_interval() { w_.pause(std::chrono::seconds(o_.interval)); }

    const HubClient& client_;
    const EventReading& o_;
    const EventsWorld& w_;
    std::int64_t cursor_;
};

void check_events_options(const EventReading& o) {
    if (o.since < 0) throw Failure(FailureKind::Usage, fmt::format("--since must be 0 or greater, got {}", o.since));
    if (o.limit < 1 || o.limit > 1000)
        throw Failure(FailureKind::Usage, fmt::format("--limit must be between 1 and 1000, got {}", o.limit));
    // One page never pauses, so an interval of 0 matters only when following, where it would make
    // polls and retries run without a wait.
    if (o.mode != EventsMode::OnePage && o.interval == 0)
        throw Failure(FailureKind::Usage, "--interval must be at least 1 second");
}

}  // namespace

// `poll` has no effect without `follow`: the result is then one page.
EventsMode events_mode(bool follow, bool poll) {
    if (!follow) return EventsMode::OnePage;
    return poll ? EventsMode::FollowPoll : EventsMode::FollowStream;
}

void read_events(const HubClient& client, const EventReading& options, const EventsWorld& world) {
    check_events_options(options);
    EventReader run(client, options, world);
    try {
        switch (options.mode) {
            case EventsMode::OnePage: return run.one_page();
            case EventsMode::FollowStream: return run.follow_stream();
            case EventsMode::FollowPoll: return run.follow_poll();
        }
    } catch (const OutputClosed&) {
        // the reader of standard output has gone: a normal end
    }
}

}  // namespace kelvra
