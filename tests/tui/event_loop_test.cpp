// The loop with a fake terminal and clock: what it starts, when it draws, and that every
// way out leaves the terminal.
#include <algorithm>
#include <deque>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "client/hub_client.hpp"
#include "core/failure.hpp"
#include "tui/board_fixture.hpp"
#include "tui/event_loop.hpp"
#include "tui/fake_effects.hpp"
#include "tui/messages.hpp"

namespace kelvra {
namespace {

using test::at;
using Names = std::vector<std::string>;

// Each wait for input moves both clocks by the wait (or by `wait_step_ms`, so that minutes of
// the board's time cost a few hundred frames) and plays the next step of the script; an empty
// script types q.
class FakeTerminal final : public TerminalPort {
public:
    explicit FakeTerminal(test::FakeEffects& fx) : fx_(fx) {}
    // Each step runs inside wait_input, between two passes of the loop. It can check what the last
    // pass left behind, send messages for the next pass, and return the keys typed.
    std::deque<std::function<TerminalInput()>> script;
    std::string written;
    int size_calls = 0;
    // Counts calls of size() from 1; at -1 the comparison never matches and the size is always
    // given.
    int fail_size_at = -1;
    bool raw = false;
    int waits = 0;
    std::optional<int> wait_step_ms;

    std::optional<std::string> raw_mode_on() override {
        raw = true;
        return std::nullopt;
    }
    void raw_mode_off() override { raw = false; }
    bool write(std::string_view bytes) override {
        written.append(bytes);
        return true;
    }
    std::optional<TerminalSize> size() override {
        if (++size_calls == fail_size_at) return std::nullopt;
        return TerminalSize{100, 20};
    }
    // Moves the clocks before the step runs, so a step sees the time after its own wait.
    // Nanoseconds carry over into seconds: 980 ms plus 50 ms gives 1,030,000,000 ns, which is one
    // second more and 30,000,000 ns left.
    TerminalInput wait_input(int timeout_ms) override {
        ++waits;
        const int ms = wait_step_ms.value_or(timeout_ms);
        fx_.mono += std::chrono::milliseconds(ms);
        const std::int64_t ns = std::int64_t{fx_.utc.nanos()} + std::int64_t{ms} * 1000000;
        fx_.utc = UtcTime::from_unix(fx_.utc.unix_seconds() + ns / 1000000000, static_cast<std::uint32_t>(ns % 1000000000));
        if (script.empty()) return TerminalInput{"q"};
        // The step leaves the queue before it is called, so it is free to add further steps to the
        // script.
        auto step = std::move(script.front());
        script.pop_front();
        return step();
    }
    // The loop asks for the size once at the start and then once for each frame, so the first call
    // is taken off.
    int frames() const { return size_calls - 1; }

private:
    test::FakeEffects& fx_;
};

class Loop : public ::testing::Test {
protected:
    void SetUp() override {
        test::use_fake_world(s, fx);
        s.window_from_text = "2026-06-14T00:00:00Z";
        s.window_to_text = "2026-06-20T23:59:59Z";
        // Half a minute before the turn of the minute, which the idle test needs to place its
        // checks on both sides of 12:01:00.
        fx.utc = at("2026-06-15T12:00:30Z");
    }
    // Adds waits that bring no input. Unless wait_step_ms is set, each lasts as long as the loop
    // asked for, which the tests below count as 50 ms.
    void idle(int waits) {
        for (int i = 0; i < waits; ++i) term.script.push_back([] { return TerminalInput{}; });
    }
    // A flight without identity loads no detail, so nothing stays busy.
    void deliver_flights(bool identified = true) {
        term.script.push_back([this, identified] {
            BoardFlightList list;
            list.rows = {test::flight(1, "2026-06-15T13:00:00Z")};
            if (!identified) {
                list.rows[0].id.reset();
                list.rows[0].halvo_id.reset();
            }
            // The request number is read when the step runs, not when it is scripted. Only then
            // has the loop started the load, and the answer has to carry the number of that
            // request.
            s.ui_sender.send(UiMessage{FlightsLoaded{{list, nullptr}, s.flight_list.requests.newest}});
            return TerminalInput{};
        });
    }
    test::FakeEffects fx;
    AppState s;
    // Takes a reference to fx, so it must stay declared after it: members are built in the order
    // of their declaration.
    FakeTerminal term{fx};
};

TEST_F(Loop, StartsTheFirstLoadsAndQuitsOnQ) {
    // The script is empty, so the first wait already types q. The jobs listed are therefore those
    // started before any input arrived.
    const LoopEnd end = run_event_loop(s, term);
    EXPECT_EQ(end.stop_signal, 0);
    EXPECT_EQ(fx.job_names(), (Names{"tui-flights", "tui-header-info", "tui-eff-ready"}));
    EXPECT_TRUE(s.flight_list.loading());
    EXPECT_FALSE(term.raw);
    // The switch to the alternate screen must be the very first output, so that no frame is drawn
    // over the user's shell. The matching sequence that leaves it has to appear as well.
    EXPECT_EQ(term.written.find("\x1b[?1049h"), 0u);
    EXPECT_NE(term.written.rfind("\x1b[?1049l"), std::string::npos);
}

TEST_F(Loop, IdleBoardDrawsOnlyWhenTheMinuteTurns) {
    deliver_flights(false);
    idle(590);  // 29.55 s after the list arrived: still 12:00
    const int before_turn = 2;  // the loading frame and the list's frame
    term.script.push_back([&] {
        EXPECT_EQ(term.frames(), before_turn);
        return TerminalInput{};
    });
    // 40 waits of 50 ms add two seconds to about 12:00:59.6, which crosses the minute. One more
    // frame is expected in that time, not one for each wait.
    idle(40);  // past 12:01:00
    term.script.push_back([&] {
        EXPECT_EQ(term.frames(), before_turn + 1);
        return TerminalInput{};
    });
    run_event_loop(s, term);
    EXPECT_EQ(s.board_rows.size(), 1u);
    EXPECT_EQ(s.tick, 1u);  // only the loading frame was busy
}

TEST_F(Loop, ListAndHeaderRefreshEverySixtySeconds) {
    // One second for each wait lets the 60 waits below cover a whole refresh interval. The
    // readiness load is not repeated in the expected jobs, as its interval is longer.
    term.wait_step_ms = 1000;
    deliver_flights();
    idle(60);
    run_event_loop(s, term);
    EXPECT_EQ(fx.job_names(), (Names{"tui-flights", "tui-header-info", "tui-eff-ready", "tui-ofp", "tui-notes",
                                     "tui-flights-refresh", "tui-header-info"}));
    EXPECT_TRUE(s.list_refreshing);
}

TEST_F(Loop, TheWatcherStartsOnceAndAStreamEventRefreshesTwoSecondsLater) {
    deliver_flights();
    idle(5);
    std::size_t before = 0;
    auto started = [&] {
        Names names;
        for (std::size_t i = before; i < fx.jobs.size(); ++i) names.push_back(fx.jobs[i].first);
        return names;
    };
    term.script.push_back([&] {
        // Remembers how many jobs exist before the event, so that started() lists only what the
        // event caused and not the loads of the start.
        before = fx.jobs.size();
        s.ui_sender.send(UiMessage{StreamNewsMessage{StreamNews::connected()}});
        s.ui_sender.send(UiMessage{StreamNewsMessage{StreamNews::event("flight.released", {})}});
        return TerminalInput{};
    });
    idle(38);  // 1.9 s after the event was applied
    term.script.push_back([&] {
        EXPECT_TRUE(started().empty());
        return TerminalInput{};
    });
    // Three more waits of 50 ms carry the clock over the two seconds. The check before and the
    // check after enclose the moment of the refresh.
    idle(3);
    term.script.push_back([&] {
        EXPECT_EQ(started(), (Names{"tui-flights-refresh", "tui-header-info"}));
        return TerminalInput{};
    });
    run_event_loop(s, term);
    ASSERT_EQ(fx.watchers.size(), 1u);
    EXPECT_EQ(s.stream.watcher_link, fx.watchers[0]);
    EXPECT_TRUE(s.stream.live);
}

TEST_F(Loop, EffReadinessEveryFiveMinutesOrFifteenWhileLive) {
    term.script.push_back([this] {
        // Answers the load that the start began, with an empty list, so that the request is no
        // longer open when the interval runs out.
        s.ui_sender.send(
            UiMessage{EffReadyLoaded{{std::vector<EffReadyFlight>{}, nullptr}, s.eff_board.ready.requests.newest}});
        return TerminalInput{};
    });
    auto count = [this] {
        const auto names = fx.job_names();
        return std::count(names.begin(), names.end(), "tui-eff-ready");
    };
    term.wait_step_ms = 1000;
    idle(293);  // 295 s: not yet
    term.script.push_back([&] {
        EXPECT_EQ(count(), 1);
        // Going live at 295 s does not put off the load that is due about five minutes after the
        // first; the next check finds it started. The longer interval shows in the wait for the
        // third load.
        s.stream.live = true;
        return TerminalInput{};
    });
    idle(9);
    term.script.push_back([&] {
        EXPECT_EQ(count(), 2);
        s.ui_sender.send(
            UiMessage{EffReadyLoaded{{std::vector<EffReadyFlight>{}, nullptr}, s.eff_board.ready.requests.newest}});
        return TerminalInput{};
    });
    idle(888);  // 889 s after the second
    term.script.push_back([&] {
        EXPECT_EQ(count(), 2);
        return TerminalInput{};
    });
    // 889 s plus these waits passes 900 s, the fifteen minutes that apply while the stream is
    // live.
    idle(10);
    run_event_loop(s, term);
    EXPECT_EQ(count(), 3);
}

TEST_F(Loop, KeysMoveAndSettleLoadsTheDetailOnce) {
    term.script.push_back([this] {
        BoardFlightList list;
        // Departures run from 11:00 to 15:00 in rows 0 to 4. At 12:00:30 the selection starts at
        // row 1, the 12:00 flight, and three presses take it to row 4, which is flight 5.
        for (int i = 1; i <= 5; ++i) list.rows.push_back(test::flight(i, "2026-06-15T1" + std::to_string(i) + ":00:00Z"));
        s.ui_sender.send(UiMessage{FlightsLoaded{{list, nullptr}, s.flight_list.requests.newest}});
        return TerminalInput{};
    });
    term.script.push_back([] { return TerminalInput{"jjj"}; });
    term.script.push_back([this] {
        EXPECT_EQ(s.selected_row, 4u);  // from 12:00, the first flight since half an hour ago
        EXPECT_FALSE(s.detail_flight);
        EXPECT_TRUE(s.settle_deadline);
        return TerminalInput{};
    });
    // The rest of the settle time passes without a key. Until then detail_flight stays empty, so
    // merely moving through the list loads no detail.
    idle(3);
    term.script.push_back([this] {
        EXPECT_EQ(s.detail_flight, FlightTarget{test::flight_uuid(5)});
        return TerminalInput{};
    });
    run_event_loop(s, term);
}

TEST_F(Loop, FivePressesWithinAHundredMillisecondsLoadOnlyTheFifthRow) {
    term.script.push_back([this] {
        BoardFlightList list;
        for (int i = 1; i <= 7; ++i) list.rows.push_back(test::flight(i, "2026-06-15T1" + std::to_string(i) + ":00:00Z"));
        s.ui_sender.send(UiMessage{FlightsLoaded{{list, nullptr}, s.flight_list.requests.newest}});
        return TerminalInput{};
    });
    std::size_t before = 0;
    MonoTime last_press{};
    term.script.push_back([&] {
        EXPECT_EQ(s.selected_row, 1u);
        before = fx.jobs.size();
        return TerminalInput{"jj"};
    });
    term.script.push_back([&] { return TerminalInput{"jjj"}; });  // 50 ms later
    term.script.push_back([&] {
        // The wait of this step has already moved the clock by 50 ms, so the keys before it were
        // read that much earlier.
        last_press = fx.mono - std::chrono::milliseconds(50);
        EXPECT_EQ(s.selected_row, 6u);
        // The deadline counts from the last press, not the first: each key pushes it back to 150
        // ms after itself, and that is why five quick presses end in one load.
        EXPECT_EQ(s.settle_deadline, last_press + std::chrono::milliseconds(150));
        EXPECT_EQ(fx.jobs.size(), before);
        // The slot already reads Loading although no job has been started, so the tab does not
        // show the previous flight's plan beside the newly selected row.
        EXPECT_EQ(s.ofp.slot.state, SlotState::Loading);
        return TerminalInput{};
    });
    idle(2);
    term.script.push_back([&] {
        Names started;
        for (std::size_t i = before; i < fx.jobs.size(); ++i) started.push_back(fx.jobs[i].first);
        // One load of the plan and one of the notes, both for flight 7 in row 6. The rows passed
        // on the way leave no job behind.
        EXPECT_EQ(started, (Names{"tui-ofp", "tui-notes"}));
        EXPECT_EQ(s.detail_flight, FlightTarget{test::flight_uuid(7)});
        EXPECT_EQ(s.note.slot.awaited, FlightTarget{test::flight_uuid(7)});
        return TerminalInput{};
    });
    run_event_loop(s, term);
}

TEST_F(Loop, StopSignalEndsTheLoopLikeQuit) {
    term.script.push_back([] {
        TerminalInput in;
        in.stop_signal = SIGTERM;
        return in;
    });
    // The signal number is handed back in LoopEnd, where a plain q gives 0, so the caller can tell
    // the two apart after the terminal has been restored.
    EXPECT_EQ(run_event_loop(s, term).stop_signal, SIGTERM);
    EXPECT_FALSE(term.raw);
}

// Back from a stop, the screen holds whatever the shell left: a diff against the last frame
// would leave it there.
TEST_F(Loop, AfterAStopTheNextFrameIsDrawnWhole) {
    deliver_flights(false);
    std::size_t before = 0;
    term.script.push_back([&] {
        // The length is taken before the request to redraw is returned, so the text cut out below
        // holds only what was written after the stop.
        before = term.written.size();
        TerminalInput in;
        in.redraw = true;
        return in;
    });
    term.script.push_back([&] {
        const std::string frame = term.written.substr(before);
        EXPECT_EQ(frame.find("\x1b[2J"), 0u);
        EXPECT_NE(frame.find(" Flights ["), std::string::npos) << "a diff of an unchanged board is nearly empty";
        return TerminalInput{"q"};
    });
    run_event_loop(s, term);
}

TEST_F(Loop, FailureInsideAPassStillLeavesTheTerminal) {
    term.fail_size_at = 3;  // the start's look, the first frame, then the second frame fails
    // The list gives the loop a reason to draw again. That second frame makes the third call of
    // size(), the one that fails.
    deliver_flights();
    try {
        run_event_loop(s, term);
        ADD_FAILURE() << "no error";
    } catch (const Failure& e) {
        EXPECT_EQ(std::string(e.what()), "reading the terminal size");
    }
    EXPECT_FALSE(term.raw);
    EXPECT_NE(term.written.rfind("\x1b[?1049l"), std::string::npos);
}

TEST_F(Loop, TenantClientThatCannotStartEndsTheLoopWithItsError) {
    // The t key opens the choice and 2 picks the second entry. Making its client then throws the
    // error set below, and the third step must not be reached.
    s.prompts.tenant_choices = std::vector<TenantChoice>{{"a", "k", "http://127.0.0.1:9", std::nullopt},
                                                 {"b", "k2", "http://127.0.0.1:8", std::nullopt}};
    fx.client_error = std::make_exception_ptr(Failure(FailureKind::Other, "the HTTP client starts: no threads"));
    term.script.push_back([] { return TerminalInput{"t"}; });
    term.script.push_back([] { return TerminalInput{"2"}; });
    term.script.push_back([] {
        ADD_FAILURE() << "the loop went on";
        return TerminalInput{};
    });
    try {
        run_event_loop(s, term);
        ADD_FAILURE() << "no error";
    } catch (const Failure& e) {
        EXPECT_EQ(std::string(e.what()), "the HTTP client starts: no threads");
    }
    EXPECT_FALSE(term.raw);
    EXPECT_NE(term.written.rfind("\x1b[?1049l"), std::string::npos);
    ASSERT_TRUE(s.client);
    // The switch failed, so the client from before it is still in place: the address ends in 9,
    // not in the 8 of the second choice.
    EXPECT_EQ(s.client->base_url(), "http://127.0.0.1:9");
}

TEST_F(Loop, ClosedInputEndsWithAnError) {
    term.script.push_back([] {
        TerminalInput in;
        in.closed = true;
        return in;
    });
    // Closed input is an error and not a quit, since no key asked for the end. Raw mode is
    // switched off all the same before the exception reaches the caller.
    EXPECT_THROW(run_event_loop(s, term), Failure);
    EXPECT_FALSE(term.raw);
}

TEST_F(Loop, BellIsOneByteAndAsciiModeRewritesTheFrame) {
    s.ascii_mode = true;
    deliver_flights();
    term.script.push_back([this] {
        s.marks.bell_pending = true;
        s.ui_sender.send(UiMessage{HeaderInfoLoaded{}});  // a message makes the pass redraw
        return TerminalInput{};
    });
    run_event_loop(s, term);
    // The bell travels in the same output as the frames. The frame itself must hold neither box
    // lines nor arrows in this mode; the arrow of the route becomes ">", which keeps the columns
    // aligned.
    EXPECT_NE(term.written.find('\x07'), std::string::npos);
    EXPECT_EQ(term.written.find("│"), std::string::npos);
    EXPECT_EQ(term.written.find("→"), std::string::npos);
    EXPECT_NE(term.written.find("EDDF>LOWW"), std::string::npos);
}

TEST_F(Loop, ControlCharactersFromTheHubNeverReachTheTerminal) {
    term.script.push_back([this] {
        BoardFlightList list;
        list.rows = {test::flight(1, "2026-06-15T13:00:00Z")};
        list.rows[0].dep = "E\x1b[2J";
        s.ui_sender.send(UiMessage{FlightsLoaded{{list, nullptr}, s.flight_list.requests.newest}});
        return TerminalInput{};
    });
    run_event_loop(s, term);
    // The loop may write a clear sequence of its own, so the search includes the E in front of it,
    // which occurs only in the text from the hub. The escape character is drawn as a blank and the
    // rest stays visible as plain text.
    EXPECT_EQ(term.written.find("E\x1b[2J"), std::string::npos);
    EXPECT_NE(term.written.find("E [2J→LO"), std::string::npos);
}

}  // namespace
}  // namespace kelvra
