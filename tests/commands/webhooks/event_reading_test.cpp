// `events` against the stand-in hub: one page, following the stream and following by
// polling, with the pauses recorded instead of waited.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "commands/webhooks/event_reading.hpp"
#include "support/fixture_hub.hpp"

namespace kelvra::test {
namespace {

using namespace std::chrono_literals;
using test_hub::EventScript;
using test_hub::Override;

// Ends a follow from inside a pause, once the test has seen enough.
struct StopFollowing {};

// Fills in everything but the id and type with fixed values. line_of spells out the same time,
// type, canonical id and airports as text, so a change here must be repeated there. The id is a
// bare JSON number, and the type goes in unescaped.
std::string event_data(std::int64_t id, const std::string& type = "flight.released") {
    return "{\"id\":" + std::to_string(id) + R"(,"event_id":"6e7f8a9b-0c1d-4e2f-8a3b-4c5d6e7f8a9b","type":")" + type +
           R"(","occurred_at":"2026-06-15T05:31:07Z","payload":{"canonical_id":"C","dep":"EDDF","dest":"LOWW"}})";
}

// Right-aligns the id in seven columns: id 5 gets six spaces, id 251 four. An id of more than
// seven digits would wrap the unsigned subtraction and make the string constructor throw. It
// matches only events of event_data's default type.
std::string line_of(std::int64_t id) {
    return std::string(7 - std::to_string(id).size(), ' ') + std::to_string(id) +
           "  2026-06-15 05:31:07  flight.released             C  EDDF→LOWW\n";
}

// The cursor and the more flag are independent of the ids, so a test can send a cursor that
// differs from the last event's id or one that does not advance.
std::string page_body(const std::vector<std::int64_t>& ids, std::int64_t next, bool more) {
    std::string events;
    for (auto id : ids) events += (events.empty() ? "" : ",") + event_data(id);
    return R"({"events":[)" + events + R"(],"next_cursor":)" + std::to_string(next) +
           R"(,"has_more":)" + (more ? "true" : "false") + "}";
}

// With times left at 0 the answer stays in force. The tests below also rely on stacking: an answer
// with a count, set later, is served first, and once used up it uncovers the one set before it.
Override answer(int status, std::string body, int times = 0) {
    Override o;
    o.status = status;
    o.body = std::move(body);
    o.times = times;
    return o;
}

// Replaces the reader's output, notes, pauses and clock with hooks that record into the members
// below. The hooks capture this, so they work on the fixture's own state, and that state carries
// over between runs within one test unless the test clears it.
class EventsRunTest : public FixtureHub {
protected:
    EventsRunTest() {
        world_.write_line = [this](std::string_view line) {
            // Counts every attempted line, including the refused one, which never reaches out_.
            // The test is for equality, so only that one line is refused: a follow that wrongly
            // carried on would show its later lines in out_.
            if (++lines_ == refuse_from_) return false;  // the reader of the pipe has gone
            out_ += line;
            return true;
        };
        world_.note = [this](std::string_view text) { err_ += text; };
        world_.pause = [this](std::chrono::milliseconds d) {
            // Recorded before the throw, so the pause that ends a run is in pauses_ too: stopping
            // at pause 2 leaves two entries.
            pauses_.push_back(d);
            if (pauses_.size() >= stop_at_pause_) throw StopFollowing{};
        };
        // The real clock, although pauses take no time: how long a stream lasted is truly
        // measured, and the reconnect delays expected below depend on it.
        world_.now = [] { return std::chrono::steady_clock::now(); };
    }

    HubClient client() const {
        ClientLimits limits;
        limits.request = 2000ms;
        limits.event_stream = 2000ms;
        return HubClient::new_tenant(hub_.base_url(), hub_.tenant_keys().at(0), limits);
    }

    // Runs until the command ends or a pause stops it; the outcome as failure_of gives it.
    std::string run(EventReading options) {
        // StopFollowing has to be caught inside the callable, so that failure_of sees a normal
        // return and a run stopped by a pause counts as "ok".
        return failure_of([&] {
            try {
                read_events(client(), options, world_);
            } catch (const StopFollowing&) {
            }
        });
    }

    // Returns the raw query strings in request order for exactly this path; stream connections do
    // not count under "/v1/events". The log spans all runs of a test, which is why some checks
    // look only at the last entry.
    std::vector<std::string> queries(const char* path) {
        std::vector<std::string> out;
        for (const auto& r : hub_.requests().matching("GET", path)) out.push_back(r.query);
        return out;
    }

    EventsWorld world_;
    std::string out_, err_;
    std::vector<std::chrono::milliseconds> pauses_;
    int lines_ = 0;
    // The line count starts at 1, so -1 never matches and every line is accepted.
    int refuse_from_ = -1;
    // A backstop against a follow that never ends, well above the 13 pauses of the longest run
    // here.
    std::size_t stop_at_pause_ = 100;
};

TEST(EventsModeChoice, FromFollowAndPoll) {
    EXPECT_EQ(events_mode(false, false), EventsMode::OnePage);
    EXPECT_EQ(events_mode(true, false), EventsMode::FollowStream);
    EXPECT_EQ(events_mode(true, true), EventsMode::FollowPoll);
}

TEST_F(EventsRunTest, OnePageShowsTheEventsAndHowToGoOn) {
    EXPECT_EQ(run({}), "ok");
    EXPECT_EQ(queries("/v1/events"), std::vector<std::string>{"since=0&limit=100"});
    EXPECT_NE(out_.find("    101  2026-06-15 05:12:40  exception.raised"), std::string::npos) << out_;
    EXPECT_EQ(err_, "");

    // The cursor is 250 although the event is 251, which proves that the hint comes from the
    // page's cursor and not from the last event shown.
    hub_.set_override("GET", "/v1/events", answer(200, page_body({251}, 250, true)));
    out_.clear();
    EXPECT_EQ(run({.since = 7, .limit = 1, .types = "a,b", .json = true}), "ok");
    EXPECT_EQ(queries("/v1/events").back(), "since=7&limit=1&type=a%2Cb");
    EXPECT_EQ(out_.substr(0, 10), "{\"id\":251,");
    EXPECT_EQ(err_, "more events available: continue with --since 250\n");

    hub_.set_override("GET", "/v1/events", answer(200, page_body({}, 77, false)));
    out_.clear();
    EXPECT_EQ(run({.since = 77}), "ok");
    EXPECT_EQ(out_, "No events after cursor 77.\n");
    out_.clear();
    EXPECT_EQ(run({.since = 77, .json = true}), "ok");
    EXPECT_EQ(out_, "");
}

TEST_F(EventsRunTest, UsageErrorsComeBeforeAnyRequest) {
    struct Case {
        EventReading options;
        const char* outcome;
    };
    // The first case breaks two rules at once and so pins the order: since is checked before
    // limit.
    const Case cases[] = {
        {{.since = -1, .limit = 0}, "exit 2: --since must be 0 or greater, got -1"},
        {{.limit = 0}, "exit 2: --limit must be between 1 and 1000, got 0"},
        {{.limit = 1001}, "exit 2: --limit must be between 1 and 1000, got 1001"},
        {{.mode = EventsMode::FollowStream, .interval = 0}, "exit 2: --interval must be at least 1 second"},
        {{.mode = EventsMode::FollowPoll, .interval = 0}, "exit 2: --interval must be at least 1 second"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.options), c.outcome);
    // Has to come before the valid run below, which does send a request.
    EXPECT_EQ(hub_.requests().size(), 0u);
    // Without --follow an interval of 0 and a limit of 1000 are fine.
    EXPECT_EQ(run({.limit = 1000, .interval = 0}), "ok");
}

TEST_F(EventsRunTest, StreamResumesFromTheLastEventShown) {
    hub_.push_event_script(EventScript().comment("keep-alive").event(5, event_data(5)).pause(30ms).comment().event(
        6, event_data(6)).close());
    hub_.push_event_script(EventScript().event(7, event_data(7)).drop());
    hub_.push_event_script(EventScript().event(8, event_data(8)).event(9, event_data(9)));
    // Events 5 to 8 are lines one to four; event 9 is the fifth, and its refusal ends the run.
    refuse_from_ = 5;
    EXPECT_EQ(run({.since = 0, .mode = EventsMode::FollowStream, .interval = 3}), "ok");
    EXPECT_EQ(out_, line_of(5) + line_of(6) + line_of(7) + line_of(8));
    // A proper end is silent; a broken connection is warned about; both reconnect after a
    // second, since the streams lasted less than that.
    EXPECT_EQ(err_,
              "warning: event stream interrupted: reading the event stream: transfer closed with outstanding read "
              "data remaining\n");
    // The interval of 3 seconds plays no part in these reconnects.
    EXPECT_EQ(pauses_, (std::vector<std::chrono::milliseconds>{1000ms, 1000ms}));
    EXPECT_EQ(hub_.stream_last_event_ids(),
              (std::vector<std::optional<std::string>>{"0", "6", "7"}));
    EXPECT_EQ(queries("/v1/events"), std::vector<std::string>{});
}

TEST_F(EventsRunTest, BrokenEventIsSkippedOnTheSameConnection) {
    hub_.push_event_script(EventScript().event(5, "{not json").event(6, event_data(6)).event(7, event_data(7)));
    // The broken event writes no line, so event 6 is line one and event 7 is the refused second.
    refuse_from_ = 2;
    EXPECT_EQ(run({.mode = EventsMode::FollowStream}), "ok");
    EXPECT_EQ(out_, line_of(6));
    EXPECT_EQ(err_, "warning: event 5 could not be read and was skipped: key must be a string at line 1 column 2\n");
    EXPECT_EQ(hub_.stream_last_event_ids().size(), 1u);
}

TEST_F(EventsRunTest, HubWithoutAStreamIsPolled) {
    hub_.set_override("GET", "/v1/events/stream", answer(404, ""));
    stop_at_pause_ = 2;
    EXPECT_EQ(run({.since = 100, .mode = EventsMode::FollowStream, .interval = 1}), "ok");
    EXPECT_EQ(err_, "note: this hub has no event stream; polling every 1 s\n");
    EXPECT_EQ(hub_.requests().matching("GET", "/v1/events/stream").size(), 1u);
    // The fixture page ends at 103 without more: each poll waits the interval.
    EXPECT_EQ(queries("/v1/events"), (std::vector<std::string>{"since=100&limit=100", "since=103&limit=100"}));
    EXPECT_EQ(pauses_, (std::vector<std::chrono::milliseconds>{1000ms, 1000ms}));
}

TEST_F(EventsRunTest, TenFailuresInARowGiveUpWithTheLastAsCause) {
    hub_.set_override("GET", "/v1/events/stream", answer(503, R"({"error":"maintenance"})"));
    EXPECT_EQ(run({.mode = EventsMode::FollowStream, .interval = 2}),
              "exit 7: giving up after repeated stream failures: API returned 503 Service Unavailable: maintenance");
    std::string warnings;
    for (int i = 1; i <= 10; ++i)
        warnings += "warning: event stream failed (" + std::to_string(i) + "/10): API returned 503 Service Unavailable: maintenance\n";
    EXPECT_EQ(err_, warnings);
    // Ten failures have nine pauses between them, each the full interval; the tenth gives up
    // without waiting.
    EXPECT_EQ(pauses_, std::vector<std::chrono::milliseconds>(9, 2000ms));

    // A success in between starts the count again.
    hub_.set_override("GET", "/v1/events", answer(500, R"({"error":"boom"})"));
    // Served in reverse order of setting: three failures, one empty page, then failures without
    // end.
    hub_.set_override("GET", "/v1/events", answer(200, page_body({}, 0, false), 1));
    hub_.set_override("GET", "/v1/events", answer(500, R"({"error":"boom"})", 3));
    err_.clear();
    pauses_.clear();
    EXPECT_EQ(run({.mode = EventsMode::FollowPoll, .interval = 1}),
              "exit 7: giving up after repeated poll failures: API returned 500 Internal Server Error: boom");
    EXPECT_NE(err_.find("warning: poll failed (3/10): API returned 500 Internal Server Error: boom\n"
                        "warning: poll failed (1/10): API returned 500 Internal Server Error: boom\n"),
              std::string::npos)
        << err_;
    // Three pauses after the first failures, one after the empty page, and nine between the final
    // ten failures.
    EXPECT_EQ(pauses_.size(), 3u + 1u + 9u);
}

TEST_F(EventsRunTest, PollingFetchesMorePagesAtOnceButNotARepeatedCursor) {
    hub_.set_override("GET", "/v1/events", answer(200, page_body({9}, 9, true)));
    hub_.set_override("GET", "/v1/events", answer(200, page_body({5, 6}, 6, true), 1));
    stop_at_pause_ = 1;
    EXPECT_EQ(run({.since = 4, .limit = 2, .mode = EventsMode::FollowPoll, .interval = 5}), "ok");
    EXPECT_EQ(queries("/v1/events"),
              (std::vector<std::string>{"since=4&limit=2", "since=6&limit=2", "since=9&limit=2"}));
    EXPECT_EQ(pauses_, std::vector<std::chrono::milliseconds>{5000ms});
    // Event 9 appears twice: since=6 moves the cursor to 9, so the next page is fetched at once,
    // and since=9 returns the same page again. Only then, with the cursor unmoved, does the follow
    // pause despite has_more. Repeated events are not filtered out.
    EXPECT_EQ(out_, line_of(5) + line_of(6) + line_of(9) + line_of(9));
    EXPECT_EQ(hub_.requests().matching("GET", "/v1/events/stream").size(), 0u);
}

TEST_F(EventsRunTest, ClosedOutputEndsAFollowQuietly) {
    hub_.set_override("GET", "/v1/events", answer(200, page_body({1, 2, 3}, 3, false)));
    // Event 3 is refused in the middle of a page, so the follow must end there, before the pause
    // that would come after the page.
    refuse_from_ = 3;
    EXPECT_EQ(run({.mode = EventsMode::FollowPoll}), "ok");
    EXPECT_EQ(out_, line_of(1) + line_of(2));
    EXPECT_TRUE(pauses_.empty());
}

}  // namespace
}  // namespace kelvra::test
