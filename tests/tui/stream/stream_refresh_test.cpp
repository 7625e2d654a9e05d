// Stream news on the board: the live flag, what an event asks to reload, and the one batch
// of reloads after a burst.
#include <gtest/gtest.h>

#include "client/hub_client.hpp"
#include "tui/board_fixture.hpp"
#include "tui/fake_effects.hpp"
#include "tui/stream/stream_refresh.hpp"
#include "tui/stream/watcher.hpp"
#include "tui/messages.hpp"
#include "tui/tenant_switch.hpp"

namespace kelvra {
namespace {

using std::chrono::milliseconds;
using Names = std::vector<std::string>;

// Checks how stream news changes the board state: events mark what to reload and arm one deadline,
// and the reloads run together once that deadline is reached. News is applied directly with a
// chosen time, or sent as a message through the UI queue. Later tests follow the link shared with
// the watcher through a start, a tenant switch and a failed start. The clock, the jobs and the
// watcher start are fakes, so time moves only when a test advances it.
StreamNews event(const char* type, std::optional<Uuid> flight = std::nullopt) {
    return StreamNews::event(type, flight);
}

class StreamNewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::use_fake_world(s, fx);
        // Sender and receiver come from one queue, so what is sent through the state can be
        // drained from it again.
        auto q = make_ui_queue();
        s.ui_sender = q.sender;
        s.ui_receiver = std::move(q.receiver);
    }
    test::FakeEffects fx;
    AppState s;
};

TEST_F(StreamNewsTest, EventPrefixesSetTheirFlags) {
    struct Case {
        const char* type;
        bool flights, header, exceptions, eff, armed;
    };
    // The part before the first dot must match exactly, including case: "flight" alone counts,
    // "flights.x" and "Flight.released" do not. Only a followed type arms the deadline.
    const Case cases[] = {
        {"flight.released", true, true, false, false, true},
        {"flight", true, true, false, false, true},
        {"sync", false, true, false, false, true},
        {"sync.completed", false, true, false, false, true},
        {"notam.new", false, true, true, false, true},
        {"exception.raised", false, true, true, false, true},
        {"eff.package_stale", false, false, false, true, true},
        {"Flight.released", false, false, false, false, false},
        {"flights.x", false, false, false, false, false},
        {"", false, false, false, false, false},
        {".flight", false, false, false, false, false},
        {"package.built", false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Flags and deadline build up across events, so both are cleared before each case.
        s.stream.pending = {};
        s.stream.refresh_deadline.reset();
        apply_stream_news(s, event(c.type), fx.mono);
        const auto& p = s.stream.pending;
        EXPECT_EQ(p.flights, c.flights);
        EXPECT_EQ(p.header, c.header);
        EXPECT_EQ(p.exceptions, c.exceptions);
        EXPECT_EQ(p.eff, c.eff);
        EXPECT_EQ(s.stream.refresh_deadline.has_value(), c.armed);
    }
}

// Whatever the event was, the board cannot tell: it says so and, as for an event of a type it
// does not follow, reloads nothing.
TEST_F(StreamNewsTest, AnEventThatCouldNotBeReadIsToldOnTheStatusLineAndReloadsNothing) {
    apply_message(s,
                  UiMessage{StreamNewsMessage{StreamNews::unreadable({"event 7", "event data is not valid UTF-8"})}});
    EXPECT_EQ(s.status_line, "event 7 could not be read and was skipped: event data is not valid UTF-8");
    // No deadline means that no refresh is due.
    EXPECT_FALSE(s.stream.refresh_deadline);
    const auto& p = s.stream.pending;
    EXPECT_FALSE(p.flights || p.header || p.exceptions || p.eff);
}

TEST_F(StreamNewsTest, ABurstKeepsTheFirstDeadlineAndEachEffFlightOnce) {
    const Uuid u = test::flight_uuid(1), v = test::flight_uuid(2);
    apply_stream_news(s, event("flight.released", u), fx.mono);  // not an EFF event: not queued
    const MonoTime first = fx.mono;
    // Still inside the 2 s window opened by the first event.
    fx.mono += milliseconds(1500);
    apply_stream_news(s, event("eff.package_stale", u), fx.mono);
    apply_stream_news(s, event("eff.package_built", v), fx.mono);
    apply_stream_news(s, event("eff.package_stale", u), fx.mono);
    apply_stream_news(s, StreamNews::connected(), fx.mono);
    EXPECT_TRUE(s.stream.live);
    apply_stream_news(s, StreamNews::lost(), fx.mono);
    EXPECT_FALSE(s.stream.live);
    // The deadline counts from the first event: the EFF events at 1.5 s do not move it to 3.5 s.
    EXPECT_EQ(s.stream.refresh_deadline, first + milliseconds(2000));  // the loss kept it
    // Kept in order of arrival, with the second event for u adding nothing.
    EXPECT_EQ(s.stream.pending.eff_flights, (std::vector<Uuid>{u, v}));
    EXPECT_TRUE(s.stream.pending.flights && s.stream.pending.header && s.stream.pending.eff);
}

TEST_F(StreamNewsTest, TheRefreshRunsOnceAtItsDeadline) {
    test::load_flights(s, {test::flight(1, "2026-06-15T08:00:00Z")});
    apply_stream_news(s, event("flight.updated"), fx.mono);
    apply_stream_news(s, event("notam.new"), fx.mono);
    // One millisecond short of the deadline nothing may run; at exactly 2000 ms the refresh does.
    fx.mono += milliseconds(1999);
    EXPECT_FALSE(run_debounced_refresh(s, fx.mono));
    EXPECT_TRUE(fx.jobs.empty());
    fx.mono += milliseconds(1);
    EXPECT_TRUE(run_debounced_refresh(s, fx.mono));
    // Both events asked for the header, yet it is loaded once. The exceptions flag from notam.new
    // starts no job in this state but is cleared with the others.
    EXPECT_EQ(fx.job_names(), (Names{"tui-flights-refresh", "tui-header-info"}));
    EXPECT_FALSE(s.stream.refresh_deadline);
    EXPECT_FALSE(s.stream.pending.flights || s.stream.pending.header || s.stream.pending.exceptions);
    // With no deadline armed, later calls do nothing however much time passes.
    EXPECT_FALSE(run_debounced_refresh(s, fx.mono + milliseconds(5000)));
}

TEST_F(StreamNewsTest, StreamNewsArrivesAsAMessage) {
    apply_message(s, UiMessage{StreamNewsMessage{StreamNews::connected()}});
    EXPECT_TRUE(s.stream.live);
    apply_message(s, UiMessage{StreamNewsMessage{event("sync")}});
    // On the message path the time is not passed in; it comes from the fake effects' clock.
    EXPECT_EQ(s.stream.refresh_deadline, fx.mono + milliseconds(2000));
}

TEST_F(StreamNewsTest, TheWatcherStartsOnceAndATenantSwitchMovesIt) {
    start_stream_watcher(s);
    ASSERT_EQ(fx.watchers.size(), 1u);
    // The state and the watcher hold the same link object, which is how a later switch reaches the
    // running watcher.
    ASSERT_EQ(s.stream.watcher_link, fx.watchers[0]);
    EXPECT_EQ(s.stream.watcher_link->client(), s.client);
    // A successful start sends no news of its own.
    EXPECT_TRUE(s.ui_receiver.drain().empty());

    // Leftovers of the old tenant, set so that their clearing can be seen.
    s.stream.live = true;
    s.stream.refresh_deadline = fx.mono;
    s.stream.pending.eff_flights = {test::flight_uuid(3)};
    auto q = make_ui_queue();
    // Client and queue must be replaced before switch_stream_tenant, which takes no arguments for
    // them and passes on what the state holds.
    s.client = std::make_shared<const HubClient>(HubClient::new_tenant("http://127.0.0.1:9", "k2"));
    s.ui_sender = q.sender;
    s.ui_receiver = std::move(q.receiver);
    switch_stream_tenant(s);
    // The higher generation marks reports from the old tenant's reader as outdated.
    EXPECT_EQ(s.stream.watcher_link->generation.load(), 1u);
    EXPECT_EQ(s.stream.watcher_link->client(), s.client);
    EXPECT_FALSE(s.stream.live);
    EXPECT_FALSE(s.stream.refresh_deadline);
    EXPECT_TRUE(s.stream.pending.eff_flights.empty());
}

TEST_F(StreamNewsTest, ChoosingATenantHandsTheWatcherTheNewClientAndQueue) {
    start_stream_watcher(s);
    s.prompts.tenant_choices = std::vector<TenantChoice>{{"night", "k2", "http://127.0.0.1:8", std::nullopt}};
    s.stream.live = true;
    // Choices are numbered from 1, so this picks the only entry.
    choose_tenant(s, 1);
    ASSERT_TRUE(s.stream.watcher_link);
    ASSERT_TRUE(s.client);
    EXPECT_EQ(s.stream.watcher_link->generation.load(), 1u);
    EXPECT_EQ(s.stream.watcher_link->client(), s.client);
    EXPECT_EQ(s.client->credential(), "Bearer k2");
    EXPECT_FALSE(s.stream.live);
    // Sent with generation 1, the number the link has after the switch.
    ASSERT_TRUE(send_stream_news(*s.stream.watcher_link, 1, StreamNews::connected()));
    for (auto& m : s.ui_receiver.drain()) apply_message(s, std::move(m));
    EXPECT_TRUE(s.stream.live);  // the news reached the new queue
}

TEST_F(StreamNewsTest, AWatcherThatCannotStartLeavesTheStreamLost) {
    fx.watcher_starts = false;
    s.stream.live = true;
    start_stream_watcher(s);
    // The loss arrives through the queue, so live goes off only once the message is applied.
    for (auto& m : s.ui_receiver.drain()) apply_message(s, std::move(m));
    EXPECT_FALSE(s.stream.live);
    // The link is kept although no watcher is running.
    EXPECT_TRUE(s.stream.watcher_link);
}

}  // namespace
}  // namespace kelvra
