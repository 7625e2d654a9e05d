// Building packages: the build request, the waiter under scripted event streams, following
// a job, and the batch requests.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "client/endpoints/eff_build.hpp"
#include "client/event_stream.hpp"
#include "core/error_chain.hpp"
#include "client/endpoints/ops_hub_fixture.hpp"

namespace kelvra::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kJob = "6b1e9d3a-4c7f-4e2b-8a5d-1f0c3e7b9a24";
constexpr const char* kBatch = "0f3a7c5e-2d9b-4a1f-8e6c-4b7d1a9e3c52";

// The id goes in as raw JSON, so a caller can pass a quoted string or a bare number such as 42.
// Job ids travel in batch_id too: the job tests put kJob there.
std::string finished_event(int id, const std::string& batch_id_json) {
    return R"({"id":)" + std::to_string(id) +
           R"(,"event_id":"11111111-2222-4333-8444-555555555555","type":"eff.build_finished",)"
           R"("occurred_at":"2026-06-15T06:00:00Z","payload":{"batch_id":)" +
           batch_id_json + "}}";
}
std::string quoted_id(const std::string& text) { return "\"" + text + "\""; }

// Short waits; the margins allow for a loaded machine.
BuildWaitTimings short_timings() {
    // The three values lie far enough apart to tell from the elapsed time what ended a wait: about
    // 300 ms is a pause without a stream, about 1200 ms is a streaming wait that heard nothing,
    // and anything clearly shorter than that with a stream was ended by an event.
    BuildWaitTimings t;
    t.poll_interval = 300ms;
    t.max_wait = 1200ms;
    t.job_limit = 3000ms;
    return t;
}

// With times at 1 the override answers one request and the sample's own answer follows, which the
// running-then-built test relies on. The default 0 does not run out, as the repeated polls of the
// job-limit test need.
test_hub::Override build_answer(std::optional<int> status, std::string body, int times = 0) {
    test_hub::Override o;
    o.status = status;
    o.body = std::move(body);
    o.times = times;
    return o;
}

// Measures on the steady clock, so a change of the system time cannot upset the bounds. The result
// is cut down to whole milliseconds, one reason why lower bounds sit slightly under the nominal
// time.
template <class F>
milliseconds build_wait_of(F&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

class EffBuild : public OpsHub {
protected:
    void no_event_stream() { hub_.set_override("GET", "/v1/events/stream", build_answer(404, "")); }
    // Counts connection attempts, so a waiter that reopened its stream would show as 2.
    std::size_t stream_connections() { return hub_.requests().matching("GET", "/v1/events/stream").size(); }
    // Counts polls for kJob on kFlight4712 only; a test that follows another job needs its own
    // count.
    std::size_t job_requests() {
        return hub_.requests().matching("GET", std::string("/v1/flights/") + kFlight4712 + "/eff/jobs/" + kJob).size();
    }
    void job_answers(const std::string& body, int times = 0) {
        hub_.set_override("GET", std::string("/v1/flights/{id}/eff/jobs/{job}"), build_answer(std::nullopt, body, times));
    }
    // The members are pasted in after a comma, so pass at least one and no leading comma.
    static std::string job_state(const std::string& members) {
        return std::string(R"({"job_id":")") + kJob + R"(","canonical_id":")" + kFlight4712 + R"(",)" + members + "}";
    }
};

TEST_F(EffBuild, RequestsAsSent) {
    struct Case {
        std::optional<std::string> format;
        std::optional<OverrideRequest> overrides;
        bool without_pdf;
        std::string query, body;
    };
    // Each overridden rule becomes an entry of its own with the shared reason, and a missing
    // requester is sent as null. The PDF member appears only when the PDF is left out, and with
    // nothing to say the body stays empty.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, false, "wait=20", ""},
        {"arinc633-5", std::nullopt, false, "wait=20&format=arinc633-5", ""},
        {std::nullopt, OverrideRequest{{"R7", "R10"}, "late load", std::nullopt}, false, "wait=20",
         R"({"overrides":[{"reason":"late load","rule":"R7"},{"reason":"late load","rule":"R10"}],"requested_by":null})"},
        {std::nullopt, OverrideRequest{{"R7", "R10"}, "r", "ops"}, true, "wait=20",
         R"({"overrides":[{"reason":"r","rule":"R7"},{"reason":"r","rule":"R10"}],"requested_by":"ops","source_briefing_pdf":false})"},
        {std::nullopt, std::nullopt, true, "wait=20", R"({"source_briefing_pdf":false})"},
    };
    const std::string path = std::string("/v1/flights/") + kFlight4711 + "/eff/generate";
    for (const auto& c : cases) {
        // Cleared for each case, so that the count of one below means this case's request.
        hub_.requests().clear();
        generate_eff(tenant(), uuid(kFlight4711), c.format, c.overrides, c.without_pdf);
        const auto sent = hub_.requests().matching("POST", path);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].query, c.query);
        EXPECT_EQ(sent[0].body, c.body);
        // The content type is sent only together with a body.
        EXPECT_EQ(sent[0].header("Content-Type").has_value(), !c.body.empty()) << c.body;
    }

    // Unlike the single build, a batch names all three members and sends null for those not given.
    start_eff_batch(tenant(), std::nullopt, "2026-06-15T06:00Z", std::nullopt);
    const auto batch = hub_.requests().matching("POST", "/v1/flights/eff/generate");
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_EQ(batch[0].body, R"({"format":null,"from":"2026-06-15T06:00Z","to":null})");
    EXPECT_EQ(get_eff_batch(tenant(), uuid(kBatch)).refused.at(0).rules.size(), 2u);
}

TEST_F(EffBuild, TheThreeAnswersOfTheSampleFlights) {
    // The sample flights stand for one outcome each: 4711 is built at once, 4712 is accepted as a
    // job and 4716 is not ready. All three come back as values; a flight that is not ready does
    // not throw.
    auto built = generate_eff(tenant(), uuid(kFlight4711), std::nullopt, std::nullopt, false);
    ASSERT_TRUE(std::holds_alternative<GenerateOutcome::Built>(built.value));
    EXPECT_EQ(std::get<GenerateOutcome::Built>(built.value).package.file_name, "ZZ123_EDDF_LOWW_20260615.eff");

    auto accepted = generate_eff(tenant(), uuid(kFlight4712), std::nullopt, std::nullopt, false);
    ASSERT_TRUE(std::holds_alternative<GenerateOutcome::Accepted>(accepted.value));
    EXPECT_EQ(std::get<GenerateOutcome::Accepted>(accepted.value).accepted.job_id.to_string(), kJob);

    auto refused = generate_eff(tenant(), uuid(kFlight4716), std::nullopt, std::nullopt, false);
    ASSERT_TRUE(std::holds_alternative<GenerateOutcome::NotReady>(refused.value));
    EXPECT_EQ(std::get<GenerateOutcome::NotReady>(refused.value).readiness.rules.size(), 3u);
}

TEST_F(EffBuild, AnswersThatAreErrors) {
    struct Case {
        int status;
        std::string body;
        std::string failure;
    };
    const std::string url = hub_.base_url() + "/v1/flights/" + kFlight4711 + "/eff/generate";
    // A 409 body that is not JSON is quoted with its runs of blanks squeezed, so "  not   json  "
    // reads "not json". A success status whose body does not fit is a parsing failure, the empty
    // 204 included, while 404 has an exit code of its own.
    const std::vector<Case> cases = {
        {409, R"({"error":"build_locked"})", "exit 1: API returned 409 Conflict: build_locked"},
        {409, "  not   json  ", "exit 1: API returned 409 Conflict: not json"},
        {202, R"({"job_id":")" + std::string(kJob) + R"(","extra":1})", "exit 1: parsing API response: "},
        {202, R"({"job_id":"nope","status_url":"x"})", "exit 1: parsing API response: "},
        {200, R"({"package_id":1})", "exit 1: parsing API response: "},
        {204, "", "exit 1: parsing API response: "},
        {404, "", "exit 6: "},
    };
    for (const auto& c : cases) {
        hub_.set_override("POST", "/v1/flights/{id}/eff/generate", build_answer(c.status, c.body));
        const auto failure =
            failure_of([&] { generate_eff(tenant(), uuid(kFlight4711), std::nullopt, std::nullopt, false); });
        // Finding the text at position 0 makes this a prefix check, so rows may stop before the
        // decoder's detail.
        EXPECT_EQ(failure.rfind(c.failure, 0), 0u) << failure;
    }
    // With status_url left out, the failure has to name the missing field; the search allows it
    // anywhere in the message.
    hub_.set_override("POST", "/v1/flights/{id}/eff/generate", build_answer(202, R"({"job_id":")" + std::string(kJob) + R"("})"));
    EXPECT_NE(failure_of([&] { generate_eff(tenant(), uuid(kFlight4711), std::nullopt, std::nullopt, false); })
                  .find("missing field `status_url`"),
              std::string::npos);
}

TEST_F(EffBuild, AMatchingEventEndsAJobWaitAtOnceOthersDoNot) {
    // The pause outlasts one full wait on purpose: the first wait gives up after 1.2 s, and the
    // matching event, due at about 1.5 s, falls into the second.
    hub_.push_event_script(test_hub::EventScript()
                               .comment("keep-alive")
                               .event(1, finished_event(1, quoted_id("6B1E9D3A-4C7F-4E2B-8A5D-1F0C3E7B9A24")))
                               .event(2, finished_event(2, "42"))
                               .event(3, finished_event(3, quoted_id(kBatch)))
                               .pause(1500ms)
                               .event(4, finished_event(4, quoted_id(kJob))));
    // A minimum pause of 0 lets a matching event end the wait at once.
    auto waiter = spawn_build_waiter(tenant(), uuid(kJob), 0ms, short_timings());
    ASSERT_TRUE(waiter->streaming());
    // Upper case, a number and another id: it listens the whole 1.2 s.
    EXPECT_GE(build_wait_of([&] { waiter->await_build_event(); }), 1150ms);
    // The matching event comes about 0.3 s into this wait and ends it.
    const auto matched = build_wait_of([&] { waiter->await_build_event(); });
    // Below the 1.2 s limit, so the event ended this wait and not the timeout.
    EXPECT_LT(matched, 1100ms);
    EXPECT_TRUE(waiter->streaming());
    const auto sent = hub_.requests().matching("GET", "/v1/events/stream");
    // Both waits shared one connection; a wait that times out does not close the stream.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].query, "type=eff.build_finished");
}

TEST_F(EffBuild, ABatchWaitLastsItsMinimumPause) {
    hub_.push_event_script(test_hub::EventScript().event(1, finished_event(1, quoted_id(kBatch))));
    // The event arrives almost at once, but the wait must still last its 700 ms minimum.
    auto waiter = spawn_build_waiter(tenant(), uuid(kBatch), 700ms, short_timings());
    const auto took = build_wait_of([&] { waiter->await_build_event(); });
    EXPECT_GE(took, 690ms);
    // Staying under the 1.2 s limit shows that the early event was remembered through the minimum
    // pause.
    EXPECT_LT(took, 1150ms);
}

TEST_F(EffBuild, TwoEventsQueuedWhileBusyEndTheNextTwoWaits) {
    hub_.push_event_script(test_hub::EventScript()
                               .event(1, finished_event(1, quoted_id(kJob)))
                               .event(2, finished_event(2, quoted_id(kJob))));
    auto waiter = spawn_build_waiter(tenant(), uuid(kJob), 0ms, short_timings());
    // Long enough for both events to arrive before the first wait starts.
    std::this_thread::sleep_for(400ms);  // the caller is busy with a request
    EXPECT_LT(build_wait_of([&] { waiter->await_build_event(); }), 200ms);
    EXPECT_LT(build_wait_of([&] { waiter->await_build_event(); }), 200ms);
    // Each earlier wait used up one event, so the third finds none and listens for the full limit.
    EXPECT_GE(build_wait_of([&] { waiter->await_build_event(); }), 1150ms);
}

TEST_F(EffBuild, WithoutStreamEveryWaitIsAPause) {
    no_event_stream();
    auto waiter = spawn_build_waiter(tenant(), uuid(kJob), 0ms, short_timings());
    // The refused stream is already known when the waiter is handed over, before any wait.
    EXPECT_FALSE(waiter->streaming());
    const auto took = build_wait_of([&] { waiter->await_build_event(); });
    // The wait lasts the 0.3 s poll interval; the 1.2 s limit applies only while a stream is open.
    EXPECT_GE(took, 290ms);
    EXPECT_LT(took, 900ms);
}

TEST_F(EffBuild, ADropMakesItStreamlessForGood) {
    // The stream opens properly and breaks 0.1 s later, unlike the test above, where it never
    // opens.
    hub_.push_event_script(test_hub::EventScript().pause(100ms).drop());
    auto waiter = spawn_build_waiter(tenant(), uuid(kJob), 0ms, short_timings());
    // Broken 0.1 s into the wait: the rest of the 0.3 s pause, then every wait a pause.
    const auto first = build_wait_of([&] { waiter->await_build_event(); });
    EXPECT_GE(first, 290ms);
    EXPECT_LT(first, 900ms);
    EXPECT_FALSE(waiter->streaming());
    const auto second = build_wait_of([&] { waiter->await_build_event(); });
    EXPECT_GE(second, 290ms);
    EXPECT_LT(second, 900ms);
    EXPECT_EQ(stream_connections(), 1u) << "never reopened";
}

// An event that cannot be read, a line over the limit included, is passed over: the waiter
// keeps listening, and the matching event after it ends the wait.
TEST_F(EffBuild, AnUnreadableEventIsPassedOver) {
    // Three ways to be unreadable: text that is not JSON, a string whose byte C3 lacks the
    // continuation byte UTF-8 demands, and an id that alone fills the line limit, so that the JSON
    // around it goes over.
    for (const auto& bad : {std::string("{not json"), finished_event(1, "\"\xC3\x28\""),
                            finished_event(1, quoted_id(std::string(kMaxEventLine, 'x')))}) {
        // Without this, connections from the earlier rounds would count towards the single one
        // expected below.
        hub_.requests().clear();
        hub_.push_event_script(test_hub::EventScript()
                                   .event(1, bad)
                                   .pause(100ms)
                                   .event(2, finished_event(2, quoted_id(kJob))));
        // Told once, on the waiting thread, by the id the stream gave it.
        std::vector<std::optional<std::string>> told;
        const auto waiting = std::this_thread::get_id();
        auto waiter = spawn_build_waiter(tenant(), uuid(kJob), 0ms, short_timings(), [&](const std::exception_ptr& e) {
            // The callback appends to a plain vector without a lock, which holds only because it
            // runs on the thread that waits.
            EXPECT_EQ(std::this_thread::get_id(), waiting);
            // Looks for the type within the error; the substitute text makes a different error
            // show up in the comparison of told.
            const auto unreadable = find_error_link<UnreadableEvent>(e);
            told.push_back(unreadable ? unreadable->id() : std::optional<std::string>("(not an unreadable event)"));
        });
        // The matching event comes 0.1 s after the bad one, so a wait that ended near 1.2 s would
        // have missed it.
        EXPECT_LT(build_wait_of([&] { waiter->await_build_event(); }), 1100ms);
        EXPECT_TRUE(waiter->streaming());
        EXPECT_EQ(stream_connections(), 1u);
        EXPECT_EQ(told, (std::vector<std::optional<std::string>>{"1"}));
    }
}

TEST_F(EffBuild, AJobRunsThenBuildsWokenByItsEvent) {
    // The first poll finds the job running; the override is then used up and the second poll gets
    // the sample's built answer.
    job_answers(job_state(R"("state":"running")"), 1);
    hub_.push_event_script(test_hub::EventScript().pause(200ms).event(1, finished_event(1, quoted_id(kJob))));
    GenerateOutcome outcome;
    const auto took = build_wait_of([&] {
        outcome = generate_and_wait(tenant(), uuid(kFlight4712), std::nullopt, std::nullopt, false, short_timings());
    });
    ASSERT_TRUE(std::holds_alternative<GenerateOutcome::Built>(outcome.value));
    EXPECT_EQ(std::get<GenerateOutcome::Built>(outcome.value).package.file_name, "ZZ124_LOWW_EDDF_20260615.eff");
    // One poll before the wait and one after the event: the event only wakes the caller, and the
    // package comes from the second poll.
    EXPECT_EQ(job_requests(), 2u);
    EXPECT_LT(took, 1100ms) << "the event, not the 1.2 s limit, ended the wait";
}

TEST_F(EffBuild, BuiltOrRefusedAnswersMakeNoJobRequest) {
    generate_and_wait(tenant(), uuid(kFlight4711), std::nullopt, std::nullopt, false, short_timings());
    generate_and_wait(tenant(), uuid(kFlight4716), std::nullopt, std::nullopt, false, short_timings());
    // No stream is opened for an outcome that is known at once; only an accepted job needs one.
    EXPECT_EQ(hub_.requests().matching("GET", "/v1/events/stream").size(), 0u);
    for (const auto& r : hub_.requests().all()) EXPECT_EQ(r.path.find("/jobs/"), std::string::npos) << r.path;
}

TEST_F(EffBuild, JobEndings) {
    no_event_stream();
    const std::string job = kJob;
    struct Case {
        std::string members;
        std::string failure;
    };
    // A refusal needs its report and a built job its package; without them the outcome cannot be
    // handed back and becomes a failure. The hub's error text is squeezed to single blanks, and
    // null or no text reads "no detail". The misspelt stat leaves state missing, which is a
    // parsing failure.
    const std::vector<Case> cases = {
        {R"("state":"refused")", "exit 1: the hub refused job " + job + " without a report"},
        {R"("state":"failed","error":"  disk\n  full   again ")", "exit 1: the build failed: disk full again"},
        {R"("state":"failed","error":null)", "exit 1: the build failed: no detail"},
        {R"("state":"failed")", "exit 1: the build failed: no detail"},
        {R"("state":"built","package":null)", "exit 1: the hub built job " + job + " but sent no package"},
        {R"("stat":"built")", "exit 1: parsing API response: "},
    };
    for (const auto& c : cases) {
        job_answers(job_state(c.members));
        const auto failure = failure_of([&] { wait_eff_job(tenant(), uuid(kFlight4712), uuid(kJob), short_timings()); });
        EXPECT_EQ(failure.rfind(c.failure, 0), 0u) << failure;
    }
    // With a readiness report the same refused state is an ordinary outcome and no longer a
    // failure.
    job_answers(job_state(R"("state":"refused","readiness":{"ready":false,"evaluated_at":"2026-06-15T06:00:04Z","rules":[]})"));
    auto refused = wait_eff_job(tenant(), uuid(kFlight4712), uuid(kJob), short_timings());
    EXPECT_TRUE(std::holds_alternative<GenerateOutcome::NotReady>(refused.value));

    // A job the hub does not know fails with the exit code for 404 instead of being polled again.
    hub_.set_override("GET", "/v1/flights/{id}/eff/jobs/{job}", build_answer(404, ""));
    EXPECT_EQ(failure_of([&] { wait_eff_job(tenant(), uuid(kFlight4712), uuid(kJob), short_timings()); }).rfind("exit 6: ", 0),
              0u);
}

TEST_F(EffBuild, AJobStillRunningAtTheLimitGivesUpWithoutAFurtherRequest) {
    no_event_stream();
    job_answers(job_state(R"("state":"Built")"));  // not finished: the state is case-sensitive
    BuildWaitTimings t = short_timings();
    // Chosen to end between polls: with pauses of 0.3 s, only 0.1 s is left at 0.9 s, too little
    // for another pause.
    t.job_limit = 1000ms;
    const auto failure = failure_of([&] { wait_eff_job(tenant(), uuid(kFlight4712), uuid(kJob), t); });
    // The limit is told in whole minutes, so one second reads as 0.
    EXPECT_EQ(failure, "exit 1: the hub still builds the package after 0 minutes (job " + std::string(kJob) +
                           "); generating again follows the same build");
    // Asked at 0, 0.3 and 0.6 s; at 0.9 s less than a pause remains.
    EXPECT_GE(job_requests(), 3u);
    EXPECT_LE(job_requests(), 4u);
}

}  // namespace
}  // namespace kelvra::test
