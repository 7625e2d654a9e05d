// Opening and reading the event stream, and the reader thread, against scripted streams
// of the stand-in hub.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "client/event_stream_request.hpp"
#include "tui/events_reader.hpp"
#include "core/error_chain.hpp"
#include "core/error_report.hpp"
#include "hub/test_hub.hpp"
#include "support/sample_flight.hpp"

namespace kelvra {
namespace {

using namespace std::chrono_literals;
using test_hub::EventScript;
using test_hub::Override;

// The flight used in payloads whose canonical_id has to parse.
constexpr const char* kFlight = test::kFlight4711;

// The payload goes in as raw JSON, neither quoted nor escaped, so a test can plant bad bytes or an
// overlong string in it. The id comes first in the text, which lets the reader name an event from
// the start of its data even when the rest cannot be read.
std::string event_json(std::int64_t id, const std::string& type, const std::string& payload) {
    return "{\"id\":" + std::to_string(id) + R"(,"event_id":"5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f","type":")" + type +
           R"(","occurred_at":"2026-06-15T06:00:00Z","payload":)" + payload + "}";
}

std::string flight_payload(const std::string& id) { return R"({"canonical_id":")" + id + "\"}"; }

// The UI's queue: records news; can refuse, or switch the tenant when an event arrives.
class RecordingUi : public StreamNewsSink {
public:
    // Runs on whichever thread the reader uses, hence the lock. A false return tells the reader
    // that the UI is gone; with refuse_events set that happens for events alone, so "connected"
    // and "skipped" are still accepted.
    bool send(StreamNews news) override {
        std::lock_guard lock(mutex);
        std::string text = news.kind == StreamNews::Kind::Connected ? "connected"
                           : news.kind == StreamNews::Kind::Skipped ? "skipped: " + skipped_line(news.skipped)
                                                                    : "event " + news.event_type;
        // The flight id is added only if the payload had a usable one, so the expected text shows
        // whether it was parsed.
        if (news.flight_id) text += " " + news.flight_id->to_string();
        received.push_back(text);
        // Raising the generation while the reader is still inside send() acts out a tenant switch
        // at a known point: after this event and before the next item.
        if (news.kind == StreamNews::Kind::Event && switch_on_event) switch_on_event->generation += 1;
        return !refuse_events || news.kind != StreamNews::Kind::Event;
    }
    std::mutex mutex;
    std::vector<std::string> received;
    bool refuse_events = false;
    std::shared_ptr<WatcherState> switch_on_event;
};

class RecordingReports : public ReaderReportSink {
public:
    // Keeps every report, so a test can tell one report from several.
    void send(ReaderReport report) override {
        std::lock_guard lock(mutex);
        reports.push_back(std::move(report));
    }
    std::mutex mutex;
    std::vector<ReaderReport> reports;
};

// Puts the outcome into words for comparison; whatever is neither a failed open nor an ended
// stream is taken as the UI having closed.
std::string outcome_text(const ReaderOutcome& outcome) {
    if (const auto* failed = std::get_if<ReaderOpenFailed>(&outcome))
        return failed->permanent ? "open failed, permanent" : "open failed, temporary";
    if (std::holds_alternative<ReaderEnded>(outcome)) return "ended";
    return "ui closed";
}

class EventStreamHub : public ::testing::Test {
protected:
    EventStreamHub() : hub_(test_hub::HubOptions{KELVRA_HUB_FIXTURES, {}, {}, 0}) { hub_.start(); }

    std::shared_ptr<const HubClient> client(std::string base = {}) const {
        ClientLimits limits;
        limits.request = 1000ms;
        limits.event_stream = 2000ms;
        return std::make_shared<const HubClient>(
            HubClient::new_tenant(base.empty() ? hub_.base_url() : base, hub_.tenant_keys().at(0), limits));
    }

    // Runs one reader on this thread and returns its one report.
    ReaderReport run_reader(std::optional<std::int64_t> last_id, std::uint64_t generation = 7,
                            std::string base = {}) {
        ReaderStart start;
        start.last_event_id = last_id;
        start.ui = ui_;
        start.reports = reports_;
        start.watcher = state_;
        start.client = client(std::move(base));
        start.generation = generation;
        // Returns only when the reader is done, so its report is already there and needs no
        // waiting.
        run_events_reader(std::move(start));
        std::lock_guard lock(reports_->mutex);
        // An EXPECT, because ASSERT macros return without a value and cannot be used in a function
        // that returns a report.
        EXPECT_EQ(reports_->reports.size(), 1u);
        auto report = reports_->reports.back();
        // Cleared so that the next run in the same test again finds exactly one report. The UI's
        // news is not cleared, so tests that loop do that themselves where they compare it.
        reports_->reports.clear();
        return report;
    }

    test_hub::TestHub hub_;
    std::shared_ptr<RecordingUi> ui_ = std::make_shared<RecordingUi>();
    std::shared_ptr<RecordingReports> reports_ = std::make_shared<RecordingReports>();
    // Starts at 7, the default generation of run_reader, so the reader counts as current until a
    // test raises this number.
    std::shared_ptr<WatcherState> state_ = [] {
        auto s = std::make_shared<WatcherState>();
        s->generation = 7;
        return s;
    }();
};

TEST_F(EventStreamHub, RequestCarriesResumePointAndFilter) {
    // One script for each open below, closed at once because only the request matters here.
    for (int i = 0; i < 3; ++i) hub_.push_event_script(EventScript().close());
    open_event_stream(*client(), std::nullopt, std::nullopt);
    // Zero is a real resume point and is sent as "0"; only a missing id leaves the header out.
    open_event_stream(*client(), 0, std::nullopt);
    open_event_stream(*client(), 4711, std::string("flight.released,flight.cancelled"));
    const auto seen = hub_.requests().matching("GET", "/v1/events/stream");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].header("Accept"), "text/event-stream");
    EXPECT_EQ(seen[0].header("Authorization"), "Bearer " + hub_.tenant_keys().at(0));
    EXPECT_EQ(seen[0].header("Last-Event-ID"), std::nullopt);
    EXPECT_EQ(seen[0].query, "");
    EXPECT_EQ(seen[1].header("Last-Event-ID"), "0");
    EXPECT_EQ(seen[2].header("Last-Event-ID"), "4711");
    // The comma between the types is percent-encoded as %2C in the query.
    EXPECT_EQ(seen[2].query, "type=flight.released%2Cflight.cancelled");
}

TEST_F(EventStreamHub, ReadsEventsCommentsBadEventsAndTheEnd) {
    // Event 42 arrives in two chunks with a pause after 20 bytes of its JSON, so the reader has to
    // keep a half line between reads. It also ends in CRLF, unlike the hand-written line feeds
    // elsewhere.
    hub_.push_event_script(EventScript()
                               .comment("keep-alive")
                               .event(41, event_json(41, "flight.released", "null"))
                               .event(std::nullopt, R"({"id":"x"})")
                               .chunk("data: " + event_json(42, "eff.build_finished", "{}").substr(0, 20))
                               .pause(50ms)
                               .chunk(event_json(42, "eff.build_finished", "{}").substr(20) + "\r\n\r\n")
                               .close());
    auto stream = open_event_stream(*client(), std::nullopt, std::nullopt);
    std::vector<std::string> items;
    // Six reads for five items: the last one shows that reading past the end gives the end again
    // and neither fails nor blocks.
    for (int i = 0; i < 6; ++i) {
        try {
            const auto item = read_next_event(stream);
            if (const auto* event = std::get_if<EventRecord>(&item))
                items.push_back(std::to_string(event->id) + " " + event->type);
            else
                items.push_back(std::holds_alternative<StreamComment>(item) ? "comment" : "end");
        } catch (...) {
            // Thirty characters are exactly "reading an event of the stream", which leaves the
            // parser's own wording out of the comparison.
            items.push_back(error_chain_message(std::current_exception()).substr(0, 30));
        }
    }
    EXPECT_EQ(items, (std::vector<std::string>{"comment", "41 flight.released", "reading an event of the stream",
                                               "42 eff.build_finished", "end", "end"}));
}

TEST_F(EventStreamHub, OpenFailuresGoThroughTheRecipe) {
    // Old overrides are cleared first because these answers have no use count and would otherwise
    // stay for the next case.
    auto open_outcome = [&](Override answer) {
        hub_.clear_overrides();
        hub_.set_override("GET", "/v1/events/stream", std::move(answer));
        try {
            open_event_stream(*client(), std::nullopt, std::nullopt);
            return std::string("opened");
        } catch (...) {
            const auto error = std::current_exception();
            return std::to_string(exit_code_for(error)) + " " + error_chain_message(error);
        }
    };
    Override too_old;
    too_old.status = 404;
    too_old.body = "";
    EXPECT_EQ(open_outcome(too_old),
              "6 the hub at http://127.0.0.1 is older than this kelvra needs (hub 3.61 or later): it has no "
              "/v1/events/stream. Update the hub, or use a kelvra of the hub's version.");
    // Differs from too_old by its body alone: a 404 that says something is an ordinary API error
    // with exit 4, a blank one means an old hub with exit 6.
    Override not_found = too_old;
    not_found.body = R"({"error":"not found"})";
    EXPECT_EQ(open_outcome(not_found), "4 API returned 404 Not Found: not found");
    Override unauthorized = too_old;
    unauthorized.status = 401;
    unauthorized.body = R"({"error":"invalid key"})";
    EXPECT_EQ(open_outcome(unauthorized), "3 API returned 401 Unauthorized: invalid key");
    // The redirect is reported, not followed, and the message names its target. The comparison
    // stops after 67 characters, inside that address.
    Override redirect = too_old;
    redirect.status = 302;
    redirect.headers = {{"Location", "https://elsewhere/v1/events/stream"}};
    EXPECT_EQ(open_outcome(redirect).substr(0, 67),
              "1 API answered 302 Found, a redirect to https://elsewhere/v1/events");
}

TEST_F(EventStreamHub, SilentStreamEndsAtTheLimitOfTheWholeExchange) {
    hub_.push_event_script(EventScript().comment("hello"));  // then silent, never closed
    // The clock starts before the open, since the limit runs from there and not from the first
    // read.
    const auto started = std::chrono::steady_clock::now();
    auto stream = open_event_stream(*client(), std::nullopt, std::nullopt);
    EXPECT_TRUE(std::holds_alternative<StreamComment>(read_next_event(stream)));
    try {
        read_next_event(stream);
        FAIL() << "no time-out";
    } catch (...) {
        const auto error = std::current_exception();
        EXPECT_EQ(error_chain_message(error), "reading the event stream: operation timed out");
        EXPECT_EQ(exit_code_for(error), 5);
    }
    const auto took = std::chrono::steady_clock::now() - started;
    // The limit is 2000 ms: the lower bound allows for a slightly early timer, the upper one for a
    // busy machine.
    EXPECT_GE(took, 1900ms);
    EXPECT_LT(took, 4500ms);
    // The time-out finishes the stream, so the next read gives the end at once and does not wait
    // another two seconds.
    EXPECT_TRUE(std::holds_alternative<StreamEnd>(read_next_event(stream)));
}

// The stream's time limit bounds the whole exchange: a slow head and a slow body that each
// fit in it still end the call when together they do not.
TEST_F(EventStreamHub, SlowHeadAndSlowBodyShareOneLimit) {
    // Each delay of 1200 ms fits in the 2000 ms limit by itself; both together take 2400 ms and do
    // not. Separate limits for head and body would let the third case through.
    struct Case {
        std::chrono::milliseconds head, stall;
        bool times_out;
    } cases[] = {{1200ms, 0ms, false}, {0ms, 1200ms, false}, {1200ms, 1200ms, true}};
    for (const auto& c : cases) {
        test_hub::Override slow;
        slow.headers = {{"Content-Type", "text/event-stream"}};
        slow.body = ": one\n\n: two\n\n";
        slow.head_delay = c.head;
        // The first comment is 7 bytes long with its blank line, so a stall after 8 bytes comes
        // one byte into the second: the first can be read before the wait.
        slow.stall_after = 8;
        slow.stall = c.stall;
        slow.times = 1;
        hub_.set_override("GET", "/v1/events/stream", slow);
        const auto started = std::chrono::steady_clock::now();
        std::string outcome;
        try {
            auto stream = open_event_stream(*client(), std::nullopt, std::nullopt);
            EXPECT_TRUE(std::holds_alternative<StreamComment>(read_next_event(stream)));
            EXPECT_TRUE(std::holds_alternative<StreamComment>(read_next_event(stream)));
            EXPECT_TRUE(std::holds_alternative<StreamEnd>(read_next_event(stream)));
            outcome = "whole";
        } catch (...) {
            const auto error = std::current_exception();
            outcome = std::to_string(exit_code_for(error)) + " " + error_chain_message(error);
        }
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_EQ(outcome, c.times_out ? "5 reading the event stream: operation timed out" : "whole")
            << c.head.count() << "+" << c.stall.count();
        EXPECT_LT(took, 3500ms);
        if (c.times_out) {
            // A time-out much before 2000 ms would mean that something other than the shared limit
            // ended the call.
            EXPECT_GE(took, 1900ms);
        }
    }
}

TEST_F(EventStreamHub, ReaderPassesEventsAndReportsTheLastIdWhichTheNextOpenSends) {
    // Events 42 to 44 carry a canonical_id that is no uuid, one that is a number, and a payload
    // that is an array. Each is still passed on, just without a flight id, and still moves the
    // resume point.
    hub_.push_event_script(EventScript()
                               .comment()
                               .event(41, event_json(41, "flight.released", flight_payload(kFlight)))
                               .event(42, event_json(42, "flight.delayed", R"({"canonical_id":"not-a-uuid"})"))
                               .event(43, event_json(43, "flight.x", R"({"canonical_id":42})"))
                               .event(44, event_json(44, "eff.build_finished", R"(["canonical_id"])"))
                               .close());
    // Answers the second run, whose stream closes without sending anything.
    hub_.push_event_script(EventScript().close());

    const auto first = run_reader(std::nullopt);
    EXPECT_EQ(ui_->received, (std::vector<std::string>{"connected", "event flight.released " + std::string(kFlight),
                                                       "event flight.delayed", "event flight.x",
                                                       "event eff.build_finished"}));
    EXPECT_EQ(outcome_text(first.outcome), "ended");
    EXPECT_EQ(first.last_event_id, 44);
    EXPECT_EQ(first.generation, 7u);

    const auto second = run_reader(first.last_event_id);
    EXPECT_EQ(outcome_text(second.outcome), "ended");
    EXPECT_EQ(second.last_event_id, 44);  // read nothing: keeps the id it was given
    // The first open had no id to send; the second sends the one the first run reported.
    EXPECT_EQ(hub_.stream_last_event_ids(), (std::vector<std::optional<std::string>>{std::nullopt, "44"}));
}

// The board's reader skips an event it cannot read, tells the board which and why, and stays
// on the connection; a line over the limit is one such event.
TEST_F(EventStreamHub, ReaderSkipsAnEventThatCannotBeRead) {
    struct Case {
        std::string data;
        std::string why;
    };
    // The first case is well-formed JSON that lacks a field; its column 24 is the closing brace,
    // where the parser finds the field missing. The bare FF has no id in its data, so the name
    // "event 2" comes from its id line.
    const Case cases[] = {
        {R"({"id":2,"type":"broken"})", "missing field `event_id` at line 1 column 24"},
        {event_json(2, "b", "\"\xC3\x28\""), "event data is not valid UTF-8"},
        {"\xFF", "event data is not valid UTF-8"},
        {event_json(2, "b", "\"" + std::string(kMaxEventLine, 'x') + "\""),
         "the event stream sent a line longer than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        // Requests and news are cleared for each case, so the single GET checked below belongs to
        // this case and proves that the reader did not reconnect.
        hub_.requests().clear();
        ui_->received.clear();
        hub_.push_event_script(EventScript()
                                   .event(1, event_json(1, "a", "{}"))
                                   .event(2, c.data)
                                   .event(3, event_json(3, "c", "{}"))
                                   .close());
        const auto report = run_reader(std::nullopt);
        EXPECT_EQ(ui_->received,
                  (std::vector<std::string>{"connected", "event a",
                                            "skipped: event 2 could not be read and was skipped: " + c.why, "event c"}))
            << c.data.substr(0, 40);
        EXPECT_EQ(report.last_event_id, 3);
        EXPECT_EQ(outcome_text(report.outcome), "ended");
        EXPECT_EQ(hub_.requests().matching("GET", "/v1/events/stream").size(), 1u);
    }
}

// A skipped event that was the last one read is the resume point: the next connection does
// not ask for it again. Its id line names it, or else the id its data starts with.
TEST_F(EventStreamHub, ReaderResumesAfterASkippedEvent) {
    struct Case {
        std::optional<std::int64_t> id_line;
        std::string data;
    };
    // The id 2 comes from the id line in the first and third cases and from the data in the
    // second. The last data is valid JSON with no fields at all.
    const Case cases[] = {{2, "{broken"}, {std::nullopt, event_json(2, "b", "\"\xC3\x28\"")}, {2, "{}"}};
    for (const auto& c : cases) {
        ui_->received.clear();
        hub_.push_event_script(EventScript().event(1, event_json(1, "a", "{}")).event(c.id_line, c.data).close());
        const auto report = run_reader(std::nullopt);
        // An ASSERT, because the lines below index into the list.
        ASSERT_EQ(ui_->received.size(), 3u) << c.data;
        EXPECT_EQ(ui_->received[1], "event a");
        EXPECT_EQ(ui_->received[2].rfind("skipped: event 2 could not be read and was skipped: ", 0), 0u)
            << ui_->received[2];
        EXPECT_EQ(report.last_event_id, 2) << c.data;
    }
}

TEST_F(EventStreamHub, ReaderEndsAtABrokenStreamWithTheLastGoodId) {
    // The connection is dropped without a proper end. That still counts as "ended" with no skipped
    // news, and the report holds 5, the event that was passed on, not the 3 it started from.
    hub_.push_event_script(EventScript().event(5, event_json(5, "a", "{}")).drop());
    const auto report = run_reader(3);
    EXPECT_EQ(ui_->received, (std::vector<std::string>{"connected", "event a"}));
    EXPECT_EQ(report.last_event_id, 5);
    EXPECT_EQ(outcome_text(report.outcome), "ended");
}

TEST_F(EventStreamHub, ReaderOpenFailuresArePermanentOnlyWhenRetryingCannotHelp) {
    struct Case {
        int status;
        std::string body;
        const char* expected;
    };
    // Only 401, 403 and 404 are permanent, and for 404 the body makes no difference. A 402 or a
    // redirect counts as temporary, just like 429 and 503.
    const Case cases[] = {
        {404, "", "open failed, permanent"},
        {404, R"({"error":"no"})", "open failed, permanent"},
        {401, R"({"error":"no"})", "open failed, permanent"},
        {403, "forbidden", "open failed, permanent"},
        {402, "", "open failed, temporary"},
        {429, "", "open failed, temporary"},
        {503, "", "open failed, temporary"},
        {302, "", "open failed, temporary"},
    };
    for (const auto& c : cases) {
        hub_.clear_overrides();
        Override answer;
        answer.status = c.status;
        answer.body = c.body;
        hub_.set_override("GET", "/v1/events/stream", answer);
        const auto report = run_reader(12);
        EXPECT_EQ(outcome_text(report.outcome), c.expected) << c.status << " " << c.body;
        // A failed open reads nothing, so the report gives back the id the reader was started with
        // and the resume point is not lost.
        EXPECT_EQ(report.last_event_id, 12);
    }
    // "connected" is sent only after a successful open, so none of these cases may leave any news.
    EXPECT_TRUE(ui_->received.empty());

    // Starting a second hub and stopping it yields a port where nothing listens any more, so the
    // connection is refused without a fixed port number in the test.
    int closed_port = 0;
    {
        test_hub::TestHub gone(test_hub::HubOptions{KELVRA_HUB_FIXTURES, {}, {}, 0});
        gone.start();
        closed_port = gone.port();
        gone.stop();
    }
    const auto refused = run_reader(std::nullopt, 7, "http://127.0.0.1:" + std::to_string(closed_port));
    EXPECT_EQ(outcome_text(refused.outcome), "open failed, temporary");
}

TEST_F(EventStreamHub, ATenantSwitchStopsTheReaderAtTheNextItem) {
    // Event 1 raises the generation to 8 while the reader still holds 7. The comment is the next
    // item, where the reader notices and stops, so event 2 is never passed on.
    hub_.push_event_script(EventScript()
                               .event(1, event_json(1, "a", "{}"))
                               .pause(100ms)
                               .comment("keep-alive")
                               .event(2, event_json(2, "b", "{}"))
                               .close());
    ui_->switch_on_event = state_;
    const auto report = run_reader(std::nullopt);
    EXPECT_EQ(ui_->received, (std::vector<std::string>{"connected", "event a"}));
    EXPECT_EQ(outcome_text(report.outcome), "ended");
    EXPECT_EQ(report.last_event_id, 1);
    // The report keeps the generation the reader was started with, not the new one, so it can be
    // told apart from a report for the new tenant.
    EXPECT_EQ(report.generation, 7u);
    EXPECT_EQ(state_->generation, 8u);
}

TEST_F(EventStreamHub, AGoneUiClosesTheReader) {
    // The UI refuses the first event. The report still has id 1, because the event had been read
    // even though nobody took it.
    hub_.push_event_script(EventScript().event(1, event_json(1, "a", "{}")).pause(2s).close());
    ui_->refuse_events = true;
    const auto report = run_reader(std::nullopt);
    EXPECT_EQ(outcome_text(report.outcome), "ui closed");
    EXPECT_EQ(report.last_event_id, 1);
}

TEST_F(EventStreamHub, SpawnedReaderRunsOnItsOwnThread) {
    hub_.push_event_script(EventScript().event(9, event_json(9, "a", "{}")).close());
    ReaderStart start;
    start.ui = ui_;
    start.reports = reports_;
    start.watcher = state_;
    start.client = client();
    start.generation = 7;
    auto thread = spawn_events_reader(std::move(start));
    // Joining first makes sure the reader has finished, so its report is in place before the list
    // is checked.
    thread.join();
    std::lock_guard lock(reports_->mutex);
    ASSERT_EQ(reports_->reports.size(), 1u);
    EXPECT_EQ(reports_->reports[0].last_event_id, 9);
}

}  // namespace
}  // namespace kelvra
