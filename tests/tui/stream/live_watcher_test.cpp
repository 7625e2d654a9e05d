// The stream watcher as a state machine: scripted readers, a fake clock, and the UI queue
// it reports to.
#include <deque>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "client/hub_client.hpp"
#include "tui/stream/watcher.hpp"
#include "tui/messages.hpp"

namespace kelvra {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Clock = std::chrono::steady_clock;

// How a scripted reader ends.
struct Scripted {
    // NoThread makes the start itself fail, Silent starts but sends no report of its own, and
    // UiGone reports a closed UI, which ends the watcher.
    enum Kind { Fail, Refused, End, UiGone, Silent, NoThread } kind;
    // Used only by End. It is a reported length and does not move the fake clock.
    milliseconds open_for{0};
    // Without a value the report repeats the cursor the reader was started with.
    std::optional<std::int64_t> last_id{};
};

// Stands in for threads and time, so watch_events runs to its end inside the test. Each start
// takes the next script entry and usually queues its report at once; waiting and sleeping only
// advance a counter. Timed callbacks let a test switch tenants or deliver a report at a chosen
// moment.
class FakePorts final : public WatcherPorts {
public:
    struct Start {
        milliseconds at;
        std::optional<std::int64_t> cursor;
        // Compared by address only, to see which tenant a reader was started for.
        const HubClient* client;
        std::uint64_t generation;
    };
    // Once it is empty the next start reports UiGone, so a script that runs out ends the watcher
    // and starts holds one entry more than the script.
    std::deque<Scripted> script;
    std::vector<Start> starts;
    std::vector<std::pair<milliseconds, std::function<void()>>> at_times;  // run once when reached
    std::deque<ReaderReport> waiting;

    bool start_reader(ReaderStart s) override {
        // Recorded before the outcome is chosen, so a start that fails with NoThread counts too.
        starts.push_back({elapsed(), s.last_event_id, s.client.get(), s.generation});
        const Scripted next = script.empty() ? Scripted{Scripted::UiGone} : script.front();
        if (!script.empty()) script.pop_front();
        ReaderReport report{next.last_id ? next.last_id : s.last_event_id, ReaderUiClosed{}, s.generation};
        switch (next.kind) {
            case Scripted::NoThread: return false;
            case Scripted::Silent: return true;
            case Scripted::Fail: report.outcome = ReaderOpenFailed{false}; break;
            case Scripted::Refused: report.outcome = ReaderOpenFailed{true}; break;
            case Scripted::End: report.outcome = ReaderEnded{next.open_for}; break;
            case Scripted::UiGone: break;
        }
        waiting.push_back(report);
        return true;
    }
    std::shared_ptr<ReaderReportSink> report_sink() override { return nullptr; }
    // A queued report costs no time. Otherwise the clock moves by step, and a report queued during
    // that move is returned by the next call.
    std::optional<ReaderReport> wait_report(milliseconds step) override {
        if (!waiting.empty()) {
            auto r = waiting.front();
            waiting.pop_front();
            return r;
        }
        advance(step);
        return std::nullopt;
    }
    void sleep(milliseconds d) override { advance(d); }
    Clock::time_point now() override { return t_; }

    milliseconds elapsed() const { return std::chrono::duration_cast<milliseconds>(t_ - Clock::time_point{}); }
    // Whole tenths of a second, cut off: 50 means 5 s.
    std::vector<long> start_seconds_x10() const {
        std::vector<long> out;
        for (const auto& s : starts) out.push_back(static_cast<long>(s.at.count() / 100));
        return out;
    }

private:
    void advance(milliseconds d) {
        t_ += d;
        // A watcher that does not end fails the test through run() instead of hanging it.
        if (elapsed() > std::chrono::hours(2)) throw std::runtime_error("the watcher never stopped");
        for (auto& [when, what] : at_times)
            if (what && elapsed() >= when) std::exchange(what, nullptr)();
    }
    Clock::time_point t_{};
};

class Watcher : public ::testing::Test {
protected:
    std::shared_ptr<const HubClient> client(const char* key) {
        return std::make_shared<const HubClient>(HubClient::new_tenant("http://127.0.0.1:9", key));
    }
    void run() { EXPECT_NO_THROW(watch_events(link, ports)); }
    // Draining empties the queue, so each call counts only the losses since the last one.
    int lost_news() {
        int n = 0;
        for (auto& m : queue.receiver.drain())
            if (const auto* news = std::get_if<StreamNewsMessage>(&m.payload))
                n += news->news.kind == StreamNews::Kind::Lost;
        return n;
    }
    UiQueueEnds queue = make_ui_queue();
    std::shared_ptr<const HubClient> first = client("k1");
    // Declared after first and queue, because its initialiser uses both.
    std::shared_ptr<WatcherLink> link = std::make_shared<WatcherLink>(first, queue.sender);
    FakePorts ports;
};

using S = Scripted;

TEST_F(Watcher, PausesGrowAfterFailuresAndStartAgainAfterAStream) {
    struct Case {
        const char* name;
        std::vector<Scripted> script;
        std::vector<long> starts_x10;  // tenths of a second
        int lost;
    };
    // Pauses after failures are 5, 10, 20, 40, 60 and 60 s, giving starts at 0, 5, 15, 35, 75, 135
    // and 195 s. An ended stream of 5 s restarts at once and sets the next pause back to 5 s.
    // Streams under 1 s are followed by a 1 s pause, one of exactly 1 s by none. Failed opens and
    // failed thread starts count as lost, ended streams do not.
    const Case cases[] = {
        {"failures", {S{S::Fail}, S{S::Fail}, S{S::Fail}, S{S::Fail}, S{S::Fail}, S{S::Fail}},
         {0, 50, 150, 350, 750, 1350, 1950}, 6},
        {"an end resets", {S{S::Fail}, S{S::Fail}, S{S::Fail}, S{S::End, seconds(5)}, S{S::Fail}},
         {0, 50, 150, 350, 350, 400}, 4},
        {"short streams", {S{S::End, milliseconds(500)}, S{S::End, milliseconds(999)}, S{S::End, seconds(1)}},
         {0, 10, 20, 20}, 0},
        {"no thread", {S{S::NoThread}, S{S::NoThread}, S{S::End, seconds(3)}}, {0, 50, 150, 150}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the clock back to zero and forgets the earlier starts, while link and queue carry
        // on.
        ports = FakePorts{};
        ports.script.assign(c.script.begin(), c.script.end());
        run();
        EXPECT_EQ(ports.start_seconds_x10(), c.starts_x10);
        EXPECT_EQ(lost_news(), c.lost);
    }
}

TEST_F(Watcher, ARefusalParksUntilTheTenantChanges) {
    ports.script = {S{S::End, seconds(2), 7}, S{S::Refused}, S{S::Fail}};
    auto second = client("k2");
    auto next = make_ui_queue();
    ports.at_times.push_back({seconds(600), [&] { link->switch_to(second, next.sender); }});
    run();
    // Three scripted readers, then the one that finds the script empty.
    ASSERT_EQ(ports.starts.size(), 4u);
    EXPECT_EQ(ports.starts[1].cursor, 7);  // resumes after the last event
    EXPECT_EQ(ports.starts[1].client, first.get());
    // Reads the first tenant's queue; the failure after the switch is reported to the new one.
    EXPECT_EQ(lost_news(), 1);  // once, then nothing while parked
    const auto& after = ports.starts[2];
    EXPECT_GE(after.at, seconds(600));
    // A parked watcher must notice the switch within 200 ms.
    EXPECT_LE(after.at, seconds(600) + milliseconds(200));
    EXPECT_EQ(after.client, second.get());
    // The event id 7 belonged to the old tenant, so the new one starts without a cursor.
    EXPECT_FALSE(after.cursor);
    EXPECT_EQ(after.generation, 1u);
    EXPECT_EQ(ports.starts[3].at - after.at, seconds(5));  // the back-off started again
}

TEST_F(Watcher, ASwitchWhileAReaderRunsStartsANewOneAndIgnoresTheOldReport) {
    ports.script = {S{S::Silent}, S{S::Silent}};
    auto second = client("k2");
    auto next = make_ui_queue();
    ports.at_times.push_back({seconds(30), [&] { link->switch_to(second, next.sender); }});
    // A late report from generation 0. If it were taken, the third start would come at 31 s with
    // cursor 9.
    ports.at_times.push_back({seconds(31), [&] { ports.waiting.push_back({9, ReaderEnded{seconds(31)}, 0}); }});
    // The report of the current generation, which leads to the third start.
    ports.at_times.push_back({seconds(32), [&] { ports.waiting.push_back({{}, ReaderEnded{seconds(2)}, 1}); }});
    run();
    ASSERT_EQ(ports.starts.size(), 3u);
    EXPECT_LE(ports.starts[1].at, seconds(30) + milliseconds(200));
    EXPECT_EQ(ports.starts[1].client, second.get());
    EXPECT_EQ(ports.starts[1].generation, 1u);
    EXPECT_FALSE(ports.starts[1].cursor);
    EXPECT_GE(ports.starts[2].at, seconds(32));  // the old reader's report was not taken
    EXPECT_FALSE(ports.starts[2].cursor);
}

TEST_F(Watcher, ASwitchCutsAPauseShort) {
    ports.script = {S{S::Fail}, S{S::Fail}, S{S::Fail}};
    auto next = make_ui_queue();
    ports.at_times.push_back({seconds(8), [&] { link->switch_to(client("k2"), next.sender); }});
    run();
    ASSERT_GE(ports.starts.size(), 3u);
    // Failures at 0 and 5 s would put the next start at 15 s; the switch at 8 s brings it forward.
    EXPECT_EQ(ports.start_seconds_x10()[2], 80);  // the 10 s pause ended at the switch
}

TEST_F(Watcher, StopsWhenTheUiIsGone) {
    ports.script = {S{S::Fail}, S{S::Fail}};
    queue.receiver = UiReceiver{};  // the board has ended
    run();
    EXPECT_EQ(ports.starts.size(), 1u);
    // The first loss cannot be delivered, so the watcher returns before any pause.
    EXPECT_EQ(ports.elapsed(), milliseconds(0));
}

TEST_F(Watcher, ANewsSendOnADroppedQueueGoesOnOnlyAfterASwitch) {
    queue.receiver = UiReceiver{};
    const StreamNews lost = StreamNews::lost();
    // The receiver is gone and the generation is still 0, so there is nobody to tell.
    EXPECT_FALSE(send_stream_news(*link, 0, lost));
    auto next = make_ui_queue();
    // The client stays the same here; a new queue is enough to make sending work again.
    link->switch_to(first, next.sender);
    EXPECT_TRUE(send_stream_news(*link, 1, lost));
    EXPECT_EQ(next.receiver.drain().size(), 1u);
}

}  // namespace
}  // namespace kelvra
