// `events` through the real binary: one page, and following scripted event streams.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "commands/command_run.hpp"

namespace kelvra::test {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using test_hub::EventScript;

std::string event_data(std::int64_t id) {
    return "{\"id\":" + std::to_string(id) +
           R"(,"event_id":"6e7f8a9b-0c1d-4e2f-8a3b-4c5d6e7f8a9b","type":"flight.released",)"
           R"("occurred_at":"2026-06-15T05:31:07Z","payload":{"canonical_id":"C","dep":"EDDF","dest":"LOWW"}})";
}

// The event with bytes that are not UTF-8 inside a payload text.
std::string not_utf8_data(std::int64_t id) {
    std::string data = event_data(id);
    return data.replace(data.find("EDDF"), 4, "ED\xFF\xFE");
}

// The event padded in its payload to `size` bytes of JSON.
std::string event_data_of_size(std::int64_t id, std::size_t size) {
    std::string data = event_data(id);
    const std::string pad = R"(,"pad":"")";
    data.insert(data.size() - 2, pad);
    data.insert(data.size() - 3, std::string(size - data.size(), 'x'));
    return data;
}

std::string line_of(std::int64_t id) {
    return std::string(7 - std::to_string(id).size(), ' ') + std::to_string(id) +
           "  2026-06-15 05:31:07  flight.released             C  EDDF→LOWW\n";
}

class EventsCommand : public CommandRun {
protected:
    void answer(const char* method, const std::string& path, int status, const std::string& body, int times = 0) {
        test_hub::Override o;
        o.status = status;
        o.body = body;
        o.times = times;
        hub_->set_override(method, path, o);
    }
    // A follow that only the time limit ends.
    test::RunResult follow_for(const std::vector<std::string>& args, std::chrono::milliseconds limit) {
        test::RunOptions options;
        options.env = hub_.kelvra_env();
        options.home = home_.path();
        options.time_limit = limit;
        auto r = test::run_kelvra(args, options);
        EXPECT_TRUE(r.timed_out);
        return r;
    }
    // `events --follow` piped into `head -n {lines}`: the run ends at the first event written
    // after those, so a script ends it with events enough.
    test::RunResult follow_lines(int lines) {
        test::RunOptions options;
        options.env = hub_.kelvra_env();
        options.env.emplace_back("KELVRA_BIN", test::kelvra_binary().string());
        options.home = home_.path();
        options.time_limit = std::chrono::seconds(60);
        return test::run_program(
            "bash",
            {"-c", "set -o pipefail; \"$KELVRA_BIN\" events --follow --interval 1 | head -n " + std::to_string(lines)},
            options);
    }
    // Events from `first` on, a tenth of a second apart: enough for a follow to end.
    static EventScript trickle_from(std::int64_t first, EventScript script = EventScript()) {
        for (std::int64_t id = first; id < first + 30; ++id) script.event(id, event_data(id)).pause(100ms);
        return script;
    }
    // The Last-Event-ID of each stream connection since the log was cleared.
    std::vector<std::optional<std::string>> resume_points() {
        std::vector<std::optional<std::string>> out;
        for (const auto& r : hub_->requests().matching("GET", "/v1/events/stream")) out.push_back(r.header("Last-Event-ID"));
        return out;
    }
    std::vector<std::string> queries(const char* path) {
        std::vector<std::string> out;
        for (const auto& r : hub_->requests().matching("GET", path)) out.push_back(r.query);
        return out;
    }
};

TEST_F(EventsCommand, OnePageFromTheSampleHub) {
    const auto r = run({"events"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(queries("/v1/events"), std::vector<std::string>{"since=0&limit=100"});
    test::expect_golden("commands/webhooks", "events_page.txt", r.out);
    const auto json = run({"--json", "events", "--limit", "5"});
    ASSERT_EQ(json.exit_code, 0) << json.err;
    test::expect_golden("commands/webhooks", "events_page.jsonl", json.out);
}

// --json shows an event's payload as the hub sent it.
TEST_F(EventsCommand, JsonKeepsThePayloadAsReceived) {
    const std::string payload = R"({"dest":"LOWW","fuel":1.50,"count":1e3,"note":"caf\u00e9 a\/b","dep":"EDDF"})";
    answer("GET", "/v1/events", 200,
           R"({"events":[{"id":5,"event_id":"6e7f8a9b-0c1d-4e2f-8a3b-4c5d6e7f8a9b","type":"flight.released",)"
           R"("occurred_at":"2026-06-15T05:31:07Z","payload": )" + payload + R"(}],"next_cursor":5,"has_more":false})");
    const auto r = run({"--json", "events"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr(R"("payload":)" + payload));
}

// Started without a standard stream, kelvra has /dev/null in its place for the whole run:
// no socket takes its number. Without standard output the first line ends the run as a
// reader that left would; without standard error the warnings go nowhere.
TEST_F(EventsCommand, ClosedStandardStreamsAreDevNullForTheWholeRun) {
    test::RunOptions options;
    options.env = hub_.kelvra_env();
    options.env.emplace_back("KELVRA_BIN", test::kelvra_binary().string());
    options.home = home_.path();
    options.working_dir = home_.path();
    // Waits for the stream's connection, shows where 0-2 point, then waits for the end
    // (or ends the run itself).
    const std::string watch = R"sh(
        pid=$!
        for i in $(seq 200); do
          ls -l /proc/$pid/fd 2>/dev/null | grep -q 'socket:' && break; sleep 0.05
        done
        for fd in 0 1 2; do echo "$fd $(readlink /proc/$pid/fd/$fd)"; done
        for i in $(seq 120); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
        if kill -0 $pid 2>/dev/null; then kill $pid; wait $pid; echo running; else wait $pid; echo "exit $?"; fi)sh";
    const std::string null_fds = "0 /dev/null\n1 /dev/null\n2 /dev/null\n";
    struct Case {
        const char* redirections;
        std::string out;
        bool to_file;  // standard output in out.txt
    };
    const Case cases[] = {
        {"<&- >&- 2>&-", null_fds + "exit 0\n", false},
        {">&- </dev/null 2>/dev/null", null_fds + "exit 0\n", false},
        {"2>&- </dev/null >out.txt", "0 /dev/null\n1 " + (home_.path() / "out.txt").string() + "\n2 /dev/null\nrunning\n",
         true},
    };
    for (const auto& c : cases) {
        hub_->requests().clear();
        // The broken event at the end gets a warning and a new connection.
        hub_->push_event_script(
            EventScript().pause(1500ms).event(5, event_data(5)).pause(200ms).event(6, event_data(6)).event(7, "{broken"));
        const auto r = test::run_program(
            "bash", {"-c", std::string("\"$KELVRA_BIN\" events --follow --interval 1 ") + c.redirections + " &" + watch},
            options);
        EXPECT_EQ(r.out, c.out) << c.redirections;
        if (c.to_file) {
            std::ifstream written(home_.path() / "out.txt");
            std::ostringstream text;
            text << written.rdbuf();
            EXPECT_EQ(text.str(), line_of(5) + line_of(6));
        }
        // Nothing but kelvra's own requests reached the hub.
        for (const auto& request : hub_->requests().all())
            EXPECT_EQ(request.method + " " + request.path, "GET /v1/events/stream") << c.redirections;
    }
}

TEST_F(EventsCommand, UsageErrorsSendNothing) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"events", "--since=-1", "--limit", "0"}, "--since must be 0 or greater, got -1"},
        {{"events", "--limit", "1001"}, "--limit must be between 1 and 1000, got 1001"},
        {{"events", "--follow", "--interval", "0"}, "--interval must be at least 1 second"},
    };
    for (const auto& c : cases) {
        const auto r = run(c.args);
        EXPECT_EQ(r.exit_code, 2) << c.message;
        EXPECT_EQ(r.err, std::string("error: ") + c.message + "\n");
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(run({"events", "--poll"}).exit_code, 2);
    EXPECT_EQ(hub_->requests().size(), 0u);
}

TEST_F(EventsCommand, ContinuationHintAndAnEmptyPage) {
    answer("GET", "/v1/events", 200, R"({"events":[)" + event_data(251) + R"(],"next_cursor":251,"has_more":true})", 1);
    const auto more = run({"events", "--since", "250", "--limit", "1"});
    EXPECT_EQ(more.out, line_of(251));
    EXPECT_EQ(more.err, "more events available: continue with --since 251\n");

    answer("GET", "/v1/events", 200, R"({"events":[],"next_cursor":77,"has_more":false})");
    EXPECT_EQ(run({"events", "--since", "77"}).out, "No events after cursor 77.\n");
    const auto json = run({"--json", "events", "--since", "77"});
    EXPECT_EQ(json.exit_code, 0);
    EXPECT_EQ(json.out, "");
}

TEST_F(EventsCommand, FollowingTheStreamReconnectsWhereItLeftOff) {
    hub_->push_event_script(EventScript().comment("ping").event(5, event_data(5)).pause(20ms).event(6, event_data(6)).close());
    hub_->push_event_script(EventScript().event(7, "{broken").event(8, event_data(8)).drop());
    EventScript last;
    for (int id = 9; id < 40; ++id) last.event(id, event_data(id)).pause(100ms);
    hub_->push_event_script(last);
    test::RunOptions options;
    options.env = hub_.kelvra_env();
    options.env.emplace_back("KELVRA_BIN", test::kelvra_binary().string());
    options.home = home_.path();
    // The reader stops after five lines; the next write finds the pipe closed.
    const auto r = test::run_program(
        "bash", {"-c", "set -o pipefail; \"$KELVRA_BIN\" events --follow --interval 1 | head -n 5"}, options);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, line_of(5) + line_of(6) + line_of(8) + line_of(9) + line_of(10));
    EXPECT_EQ(r.err,
              "warning: event 7 could not be read and was skipped: key must be a string at line 1 column 2\n"
              "warning: event stream interrupted: reading the event stream: transfer closed with outstanding read "
              "data remaining\n");
    EXPECT_EQ(hub_->stream_last_event_ids(), (std::vector<std::optional<std::string>>{"0", "6", "8"}));
}

// An event that cannot be read is skipped with a warning naming it; the connection goes
// on, and the good event right after it is shown.
TEST_F(EventsCommand, AnUnreadableEventIsSkippedOnTheSameConnection) {
    struct Case {
        std::string data;
        std::string warning;
    };
    const std::string not_utf8 = "warning: event 5 could not be read and was skipped: event data is not valid UTF-8\n";
    const Case cases[] = {
        {not_utf8_data(5), not_utf8},
        {"{\"id\":5,\"type\":\"x\xC3\"}", not_utf8},
        {"{broken", "warning: event 5 could not be read and was skipped: key must be a string at line 1 column 2\n"},
    };
    for (const auto& c : cases) {
        hub_->requests().clear();
        hub_->push_event_script(EventScript().event(5, c.data).event(6, event_data(6)));
        // The connection stays open: only the limit ends the run.
        const auto r = follow_for({"events", "--follow", "--interval", "1"}, 5000ms);
        EXPECT_EQ(r.out, line_of(6)) << c.warning;
        EXPECT_EQ(r.err, c.warning);
        EXPECT_EQ(hub_->requests().matching("GET", "/v1/events/stream").size(), 1u) << c.warning;
    }
}

// A line over the limit is read past: its event is skipped with a warning naming it and the
// next one is shown on the same connection. The largest line that fits is an event like
// any other.
TEST_F(EventsCommand, AnEventOverTheLineLimitIsSkippedBesideTheLargestThatFits) {
    const std::string largest = event_data_of_size(6, 1048576 - std::string("data: \n").size());
    const std::string over = event_data_of_size(7, 1048576 + 100);
    hub_->push_event_script(trickle_from(8, EventScript().event(5, event_data(5)).event(6, largest).event(7, over)));
    const auto r = follow_lines(3);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, line_of(5) + line_of(6) + line_of(8));
    EXPECT_EQ(r.err,
              "warning: event 7 could not be read and was skipped: the event stream sent a line longer than 1048576 "
              "bytes\n");
    EXPECT_EQ(resume_points(), (std::vector<std::optional<std::string>>{"0"}));
}

// A skipped event that was the newest is not asked for again: the next connection resumes
// after it, named by its id line or else by the id in its data.
TEST_F(EventsCommand, AReconnectResumesAfterASkippedEvent) {
    struct Case {
        std::optional<std::int64_t> id_line;
        std::string data;
        std::string warning;
    };
    const Case cases[] = {
        {6, "{broken", "warning: event 6 could not be read and was skipped: key must be a string at line 1 column 2\n"},
        {std::nullopt, not_utf8_data(6),
         "warning: event 6 could not be read and was skipped: event data is not valid UTF-8\n"},
    };
    for (const auto& c : cases) {
        hub_->requests().clear();
        hub_->push_event_script(EventScript().event(5, event_data(5)).event(c.id_line, c.data).close());
        hub_->push_event_script(trickle_from(7));
        const auto r = follow_lines(2);
        EXPECT_EQ(r.exit_code, 0) << c.warning << r.err;
        EXPECT_EQ(r.out, line_of(5) + line_of(7));
        EXPECT_EQ(r.err, c.warning);
        EXPECT_EQ(resume_points(), (std::vector<std::optional<std::string>>{"0", "6"})) << c.warning;
    }
}

TEST_F(EventsCommand, HubWithoutAStreamIsPolled) {
    answer("GET", "/v1/events/stream", 404, "");
    answer("GET", "/v1/events", 200, R"({"events":[],"next_cursor":103,"has_more":false})");
    answer("GET", "/v1/events", 200, R"({"events":[)" + event_data(103) + R"(],"next_cursor":103,"has_more":false})", 1);
    answer("GET", "/v1/events", 503, R"({"error":"busy"})", 1);
    // Three polls a second apart, with room for a busy machine; later polls find nothing new.
    const auto r = follow_for({"events", "--follow", "--interval", "1", "--since", "100"}, 6000ms);
    EXPECT_EQ(r.out, line_of(103));
    EXPECT_EQ(r.err,
              "note: this hub has no event stream; polling every 1 s\n"
              "warning: poll failed (1/10): API returned 503 Service Unavailable: busy\n");
    const auto polls = queries("/v1/events");
    ASSERT_GE(polls.size(), 3u);
    EXPECT_EQ(polls[0], "since=100&limit=100");
    EXPECT_EQ(polls[1], "since=100&limit=100");
    EXPECT_EQ(polls[2], "since=103&limit=100");
    EXPECT_EQ(hub_->requests().matching("GET", "/v1/events/stream").size(), 1u);
}

// A page whose own members or shape do not decode is an error as a whole: one page ends
// with it; a poll warns why, and the next poll goes on.
TEST_F(EventsCommand, APageThatCannotBeReadSaysWhy) {
    const std::string decoding = "parsing API response: error decoding response body: ";
    struct Case {
        std::string page;
        std::string why;
    };
    const Case cases[] = {
        {R"({"events":[)" + event_data(5) + R"(],"next_cursor":"5","has_more":false})",
         "invalid type: string \"5\", expected i64 at line 1 column 208"},
        {R"({"events":{"id":5},"next_cursor":5,"has_more":false})",
         "invalid type: map, expected a sequence at line 1 column 10"},
        // Bytes that are not UTF-8 outside every event are the page's own fault.
        {R"({"events":[)" + event_data(5) + "],\"note\xFF\":1,\"next_cursor\":5,\"has_more\":false}",
         "invalid unicode code point at line 1 column 197"},
    };
    for (const auto& c : cases) {
        answer("GET", "/v1/events", 200, c.page, 1);
        const auto page = run({"events"});
        EXPECT_EQ(page.exit_code, 1) << c.why;
        EXPECT_EQ(page.err, "error: " + decoding + c.why + "\n");
    }

    answer("GET", "/v1/events", 200, R"({"events":[],"next_cursor":6,"has_more":false})");
    answer("GET", "/v1/events", 200, R"({"events":[)" + event_data(6) + R"(],"next_cursor":6,"has_more":false})", 1);
    answer("GET", "/v1/events", 200, cases[0].page, 1);
    const auto r = follow_for({"events", "--follow", "--poll", "--interval", "1"}, 5000ms);
    EXPECT_EQ(r.out, line_of(6));
    EXPECT_EQ(r.err, "warning: poll failed (1/10): " + decoding + cases[0].why + "\n");
}

// An event of a page that cannot be read is skipped with a warning naming it, as on the
// stream; the events around it are shown, and the next poll asks from the page's cursor,
// past the bad event.
TEST_F(EventsCommand, AnUnreadableEventOfAPageIsSkipped) {
    std::string bad_type = event_data(2);
    bad_type.replace(bad_type.find("released"), 8, "rel\xC3");
    struct Case {
        std::string element;
        std::string warning;
    };
    const Case cases[] = {
        {not_utf8_data(2), "warning: event 2 could not be read and was skipped: event data is not valid UTF-8\n"},
        {bad_type, "warning: event 2 could not be read and was skipped: event data is not valid UTF-8\n"},
        {R"("two")", "warning: one event could not be read and was skipped: invalid type: string \"two\", expected "
                     "struct EventRecord at line 1 column 5\n"},
    };
    for (const auto& c : cases) {
        hub_->requests().clear();
        const std::string page = R"({"events":[)" + event_data(1) + "," + c.element + "," + event_data(3) +
                                 R"(],"next_cursor":3,"has_more":false})";
        answer("GET", "/v1/events", 200, page);
        const auto one = run({"events"});
        EXPECT_EQ(one.exit_code, 0) << c.warning;
        EXPECT_EQ(one.out, line_of(1) + line_of(3));
        EXPECT_EQ(one.err, c.warning);
        // --json: the good events on standard output, the warning apart.
        const auto json = run({"--json", "events"});
        EXPECT_EQ(json.exit_code, 0) << c.warning;
        EXPECT_EQ(json.out, event_data(1) + "\n" + event_data(3) + "\n");  // as received
        EXPECT_EQ(json.err, c.warning);

        hub_->requests().clear();
        answer("GET", "/v1/events", 200, R"({"events":[],"next_cursor":3,"has_more":false})");
        answer("GET", "/v1/events", 200, page, 1);
        const auto r = follow_for({"events", "--follow", "--poll", "--interval", "1"}, 5000ms);
        EXPECT_EQ(r.out, line_of(1) + line_of(3)) << c.warning;
        EXPECT_EQ(r.err, c.warning);
        const auto polls = queries("/v1/events");
        ASSERT_GE(polls.size(), 2u);
        EXPECT_EQ(polls[0], "since=0&limit=100");
        EXPECT_EQ(polls[1], "since=3&limit=100");
    }
    // A page of nothing but a bad event is not called empty.
    answer("GET", "/v1/events", 200,
           R"({"events":[)" + cases[0].element + R"(],"next_cursor":2,"has_more":false})");
    const auto only = run({"events"});
    EXPECT_EQ(only.exit_code, 0);
    EXPECT_EQ(only.out, "");
    EXPECT_EQ(only.err, cases[0].warning);
}

TEST_F(EventsCommand, TenStreamFailuresGiveUp) {
    answer("GET", "/v1/events/stream", 503, R"({"error":"maintenance"})");
    const auto r = run({"events", "--follow", "--interval", "1"});
    EXPECT_EQ(r.exit_code, 7);
    std::string expected;
    for (int i = 1; i <= 10; ++i)
        expected += "warning: event stream failed (" + std::to_string(i) + "/10): API returned 503 Service Unavailable: maintenance\n";
    expected += "error: giving up after repeated stream failures: API returned 503 Service Unavailable: maintenance\n";
    EXPECT_EQ(r.err, expected);
}

TEST_F(EventsCommand, PollingNeverOpensTheStream) {
    answer("GET", "/v1/events", 200, R"({"events":[],"next_cursor":4,"has_more":true})");
    follow_for({"events", "--follow", "--poll", "--since", "4"}, 3000ms);
    // The hub repeats its cursor: asked again only after the interval (5 s), so once here.
    EXPECT_EQ(queries("/v1/events"), std::vector<std::string>{"since=4&limit=100"});
    EXPECT_EQ(hub_->requests().matching("GET", "/v1/events/stream").size(), 0u);
}

}  // namespace
}  // namespace kelvra::test
