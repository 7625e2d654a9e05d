// Scripted event streams: what each connection receives, when, and what it sent.
#include <chrono>
#include <future>

#include "hub/hub_test_fixture.hpp"

namespace kelvra::test_hub {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What one connection gave. When the transfer fails, complete is false and status and content_type
// keep their defaults, but body holds the bytes that came before.
struct StreamRead {
    bool complete = false;
    int status = 0;
    std::string content_type;
    std::string body;
};

// Gathers the body through a receiver, piece by piece, because a broken or timed-out stream yields
// no response object to read it from. Here complete speaks of the transfer and not of the status.
StreamRead read_stream(httplib::Client& client, const httplib::Headers& headers) {
    StreamRead read;
    auto res = client.Get("/v1/events/stream", headers, [&](const char* data, size_t size) {
        read.body.append(data, size);
        // Returning false here would make httplib cancel the request.
        return true;
    });
    read.complete = static_cast<bool>(res);
    if (res) {
        read.status = res->status;
        read.content_type = res->get_header_value("Content-Type");
    }
    return read;
}

TEST_F(HubTest, EventStreamPlaysItsScript) {
    EventScript script;
    // The event with id 42 is cut in two inside its JSON, so the body compared below also proves
    // that chunks are joined with nothing added between them.
    script.comment("keep-alive")
        .event(41, R"({"id":41,"type":"flight.released"})")
        .pause(300ms)
        .chunk("data: {\"id\":42,")
        .chunk("\"type\":\"x\"}\n\n")
        .event(std::nullopt, "line one\nline two")
        .close();
    hub_.push_event_script(script);

    auto c = client();
    auto start = Clock::now();
    auto read = read_stream(c, bearer());
    ASSERT_TRUE(read.complete);
    // Only a lower bound is checked, as a slow machine may take longer than the pause.
    EXPECT_GE(Clock::now() - start, 300ms);
    EXPECT_EQ(read.status, 200);
    EXPECT_EQ(read.content_type, "text/event-stream");
    EXPECT_EQ(read.body,
              ":keep-alive\n"
              "id: 41\ndata: {\"id\":41,\"type\":\"flight.released\"}\n\n"
              "data: {\"id\":42,\"type\":\"x\"}\n\n"
              "data: line one\ndata: line two\n\n");
}

TEST_F(HubTest, EachConnectionTakesTheNextScriptAndItsLastEventIdIsKept) {
    // All three scripts are queued before the first request; the connections below take them in
    // this order.
    hub_.push_event_script(EventScript().event(1, "{}").close());
    hub_.push_event_script(EventScript().event(8, "{}").drop());
    hub_.push_event_script(EventScript().close());

    auto c = client();
    auto first = read_stream(c, bearer());
    EXPECT_TRUE(first.complete);
    EXPECT_EQ(first.body, "id: 1\ndata: {}\n\n");

    auto headers = bearer();
    headers.emplace("Last-Event-ID", "1");
    auto second = read_stream(c, headers);
    EXPECT_FALSE(second.complete);  // dropped in the middle of the answer
    EXPECT_EQ(second.body, "id: 8\ndata: {}\n\n");

    headers = bearer();
    headers.emplace("Last-Event-ID", "8");
    auto third = read_stream(c, headers);
    EXPECT_TRUE(third.complete);
    EXPECT_EQ(third.body, "");

    // The first connection sent no such header, which is recorded as nullopt and not as an empty
    // string.
    EXPECT_EQ(hub_.stream_last_event_ids(),
              (std::vector<std::optional<std::string>>{std::nullopt, "1", "8"}));
}

// A held script goes on once the test releases the streams, however long that takes; a
// stream that reaches the hold after the release does not wait.
TEST_F(HubTest, AHeldScriptGoesOnWhenTheTestReleasesIt) {
    hub_.push_event_script(EventScript().comment("before").hold().event(1, "{}").close());
    hub_.push_event_script(EventScript().hold().event(2, "{}").close());
    // The read blocks at the hold, so it runs on its own thread and leaves this one free to
    // release it. The client is made inside the lambda and not shared between threads.
    auto first = std::async(std::launch::async, [&] {
        auto c = client();
        return read_stream(c, bearer());
    });
    // A timeout means the reader is still waiting. Were the hold ignored, the script would run
    // straight to its close and the future would be ready.
    EXPECT_EQ(first.wait_for(700ms), std::future_status::timeout);
    hub_.release_held_streams();
    const auto read = first.get();
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.body, ":before\nid: 1\ndata: {}\n\n");
    auto c = client();
    EXPECT_EQ(read_stream(c, bearer()).body, "id: 2\ndata: {}\n\n");
}

TEST_F(HubTest, EventStreamWithoutScriptStaysOpenAndSilent) {
    auto c = client();
    // The limit is 300,000 microseconds, or 0.3 s. The silent stream never ends by itself, so this
    // timeout is what ends the read and leaves complete false.
    c.set_read_timeout(0, 300'000);
    auto read = read_stream(c, bearer());
    EXPECT_FALSE(read.complete);
    EXPECT_EQ(read.body, "");
}

TEST_F(HubTest, EventStreamAsksForTheKey) {
    hub_.push_event_script(EventScript().event(1, "{}").close());
    auto c = client();
    // The empty header set leaves out what bearer() supplies in the other tests.
    auto read = read_stream(c, {});
    EXPECT_EQ(read.status, 401);
    EXPECT_EQ(hub_.stream_last_event_ids().size(), 0u);  // refused before the script was taken
}

}  // namespace
}  // namespace kelvra::test_hub
