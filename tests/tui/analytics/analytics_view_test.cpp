// The analytics screen's loop over a scripted terminal: when it draws, what keys start,
// how it ends; and the command without a terminal.
#include <gtest/gtest.h>

#include <csignal>
#include <deque>
#include <thread>

#include "client/hub_client.hpp"
#include "commands/run_in_memory.hpp"
#include "faces/analytics_tui.hpp"
#include "support/process_runner.hpp"
#include "support/temp_dir.hpp"
#include "tui/analytics/analytics_loads.hpp"
#include "tui/analytics/analytics_view.hpp"

namespace kelvra {
namespace {

// A terminal that answers each wait with the next scripted input and then, when the
// script has run out, with "q".
class ScriptedTerminal : public TerminalPort {
public:
    std::optional<std::string> raw_mode_on() override { return std::nullopt; }
    void raw_mode_off() override {}
    // Counts a write even when it is set to fail. The draw counts below rest on each frame going
    // out in a single write.
    bool write(std::string_view bytes) override {
        ++writes;
        last_write.assign(bytes);
        return writable;
    }
    std::optional<TerminalSize> size() override { return TerminalSize{100, 12}; }
    // Ignores the timeout and returns at once, so quiet passes cost no time. The hook runs before
    // the script is read and gets the number of the wait, counted from 1.
    TerminalInput wait_input(int) override {
        ++waits;
        if (before_wait) before_wait(waits);
        // An exhausted script quits the view, so a loop that misses its expected end cannot hang
        // the test.
        if (script.empty()) return TerminalInput{"q", false, 0, false};
        TerminalInput in = script.front();
        script.pop_front();
        return in;
    }
    std::deque<TerminalInput> script;
    std::function<void(int)> before_wait;
    int writes = 0, waits = 0;
    bool writable = true;
    std::string last_write;
};

TerminalInput keys(std::string bytes) { return TerminalInput{std::move(bytes), false, 0, false}; }
// Stands for a wait that ran out without input.
TerminalInput nothing() { return {}; }

struct Spawned {
    // Bare pointers, kept only to compare which client a load was given; they own nothing.
    std::vector<std::pair<const HubClient*, std::uint64_t>> loads;
    std::vector<std::string> clients_for;
};

// The effects note what they are asked to do and start no load. They hold spawned by reference, so
// it must outlive them, while other is copied in and is the answer for any profile.
AnalyticsEffects recording(Spawned& spawned, std::shared_ptr<const HubClient> other = nullptr) {
    AnalyticsEffects effects;
    effects.spawn_loads = [&spawned](const std::shared_ptr<const HubClient>& c, std::uint64_t g) {
        spawned.loads.emplace_back(c.get(), g);
    };
    effects.client_for = [&spawned, other](const ProfileChoice& p) {
        spawned.clients_for.push_back(p.name + " " + p.base_url + " " + p.api_key);
        return other;
    };
    return effects;
}

AnalyticsState all_loaded() {
    AnalyticsState state;
    state.from = "2026-05-16T00:00:00Z";
    state.to = "2026-06-15T23:59:59Z";
    // With generation 1 and all three results present nothing is loading, so the loop is idle; a
    // message must carry 1 to be accepted.
    state.generation = 1;
    state.fuel = FuelAnalyticsResponse{};
    state.delays = DelayAnalyticsResponse{};
    state.routes = RouteAnalyticsResponse{};
    return state;
}

TEST(AnalyticsLoop, AnIdleScreenDrawsOnlyAfterAKeyOrAResize) {
    ScriptedTerminal term;
    term.script = {nothing(), nothing(), keys("x"), nothing(), nothing(), TerminalInput{"", true, 0, false}, nothing()};
    AnalyticsState state = all_loaded();
    AnalyticsChannel channel;
    Spawned spawned;
    EXPECT_EQ(run_analytics_view(term, state, channel, nullptr, false, recording(spawned)), 0);
    // The key x does nothing, yet still costs a draw. The five quiet passes and the final q add
    // none.
    EXPECT_EQ(term.writes, 3);  // the first frame, after "x", after the resize
    EXPECT_EQ(state.spinner_tick, 0u);
    EXPECT_TRUE(spawned.loads.empty());
}

// Back from a stop, the screen holds whatever the shell left: the frame goes out whole.
TEST(AnalyticsLoop, AfterAStopTheNextFrameIsTheWholeScreen) {
    ScriptedTerminal term;
    TerminalInput again;
    // Set by name because redraw comes after the four fields that the other inputs fill by
    // position.
    again.redraw = true;
    term.script = {nothing(), again};
    std::vector<std::string> seen;
    // Taken just before each wait, so each entry is the latest frame at that time. The second
    // equals the first, as the quiet pass drew nothing.
    term.before_wait = [&](int) { seen.push_back(term.last_write); };
    AnalyticsState state = all_loaded();
    AnalyticsChannel channel;
    Spawned spawned;
    EXPECT_EQ(run_analytics_view(term, state, channel, nullptr, false, recording(spawned)), 0);
    EXPECT_EQ(term.writes, 2);
    ASSERT_EQ(seen.size(), 3u);
    // The state has not changed, so a frame holding only differences would be shorter than the
    // first one. Equal bytes show that everything was sent again.
    EXPECT_EQ(seen[2], seen[0]);
}

TEST(AnalyticsLoop, WhileLoadingEveryPassDrawsAndTheSpinnerTurns) {
    ScriptedTerminal term;
    term.script = {nothing(), nothing(), nothing()};
    AnalyticsState state = all_loaded();
    // Puts all three results back to loading, which is what makes the loop draw without any input.
    reset_analytics_results(state);
    AnalyticsChannel channel;
    Spawned spawned;
    run_analytics_view(term, state, channel, nullptr, false, recording(spawned));
    // Three quiet waits and the one answered with q make four passes. Each draws before it waits,
    // and the spinner moves on once per frame.
    EXPECT_EQ(term.writes, 4);
    EXPECT_EQ(state.spinner_tick, 4u);
}

TEST(AnalyticsLoop, ResultsOfAnEarlierCycleAreDroppedWithoutADraw) {
    ScriptedTerminal term;
    AnalyticsState state = all_loaded();
    AnalyticsChannel channel;
    term.script = {nothing(), nothing(), nothing()};
    // Sending from inside the wait places each message between two passes, so its effect shows in
    // the very next one.
    term.before_wait = [&](int wait) {
        RouteAnalyticsResponse answer;
        answer.routes.resize(4);
        if (wait == 1) channel.send({AnalyticsTab::Routes, 0, answer});  // old: no draw
        if (wait == 2) channel.send({AnalyticsTab::Routes, 1, answer});  // current: one draw
    };
    Spawned spawned;
    run_analytics_view(term, state, channel, nullptr, false, recording(spawned));
    // One write is the first frame and the other follows the message of generation 1. The message
    // of generation 0 changes nothing and so is not drawn.
    EXPECT_EQ(term.writes, 2);
    EXPECT_EQ(std::get<RouteAnalyticsResponse>(state.routes).routes.size(), 4u);
}

TEST(AnalyticsLoop, ReloadAndTenantSwitchStartLoadsOfTheNewGeneration) {
    ScriptedTerminal term;
    term.script = {keys("r"), keys("t"), keys("2")};
    AnalyticsState state = all_loaded();
    state.profiles = {{"alpha", "ka", "http://a"}, {"bravo", "kb", "http://b"}};
    state.active_profile = "alpha";
    AnalyticsChannel channel;
    Spawned spawned;
    // Two separate clients, so the pointers tell which one a load was given. The recording effects
    // never use them to send anything.
    const auto first = std::make_shared<const HubClient>(HubClient::new_tenant("http://a", "ka"));
    const auto second = std::make_shared<const HubClient>(HubClient::new_tenant("http://b", "kb"));
    run_analytics_view(term, state, channel, first, false, recording(spawned, second));
    ASSERT_EQ(spawned.loads.size(), 2u);
    // The reload keeps the client and raises the generation from 1 to 2. The t only opens the
    // chooser; the 2 then asks for bravo's client and starts generation 3 with it.
    EXPECT_EQ(spawned.loads[0], std::make_pair(first.get(), std::uint64_t{2}));
    EXPECT_EQ(spawned.loads[1], std::make_pair(second.get(), std::uint64_t{3}));
    EXPECT_EQ(spawned.clients_for, std::vector<std::string>{"bravo http://b kb"});
    EXPECT_EQ(state.active_profile, "bravo");
    EXPECT_FALSE(state.chooser_open);
}

TEST(AnalyticsLoop, EndsOnQCtrlCASignalOrATerminalFailure) {
    for (const std::string quit : {"q", "Q", "\x03"}) {
        ScriptedTerminal term;
        // All three keys arrive in one input: j is handled, the quitting key ends the view, and
        // the r behind it must not start a reload.
        term.script = {keys("j" + quit + "r")};
        AnalyticsState state = all_loaded();
        AnalyticsChannel channel;
        Spawned spawned;
        EXPECT_EQ(run_analytics_view(term, state, channel, nullptr, false, recording(spawned)), 0);
        EXPECT_TRUE(spawned.loads.empty());  // nothing after the quitting key
    }
    ScriptedTerminal term;
    term.script = {TerminalInput{"", false, SIGTERM, false}};
    AnalyticsState state = all_loaded();
    AnalyticsChannel channel;
    Spawned spawned;
    // A signal ends the view by returning its number, where a quitting key returns 0, so the
    // caller can tell the two apart.
    EXPECT_EQ(run_analytics_view(term, state, channel, nullptr, false, recording(spawned)), SIGTERM);

    ScriptedTerminal closed;
    // A closed input and a failed write are errors and throw instead of counting as a quit.
    closed.script = {TerminalInput{"", false, 0, true}};
    EXPECT_THROW(run_analytics_view(closed, state, channel, nullptr, false, recording(spawned)), std::runtime_error);
    ScriptedTerminal broken;
    broken.writable = false;
    EXPECT_THROW(run_analytics_view(broken, state, channel, nullptr, false, recording(spawned)), std::runtime_error);
}

TEST(AnalyticsLoop, AsciiModeAndControlCharactersNeverReachTheTerminal) {
    ScriptedTerminal term;
    AnalyticsState state = all_loaded();
    // A profile name carrying the escape sequence for red text. Drawn as it is, it would recolour
    // the screen.
    state.active_profile = "ops\x1b[31m";
    AnalyticsChannel channel;
    Spawned spawned;
    run_analytics_view(term, state, channel, nullptr, true, recording(spawned));
    // Looks for the name's own sequence, not for escape bytes as such. With no script the only
    // frame is the first, so last_write holds the whole screen.
    EXPECT_EQ(term.last_write.find("\x1b[31m"), std::string::npos);
    EXPECT_EQ(term.last_write.find("╭"), std::string::npos);
    EXPECT_EQ(term.last_write.find("●"), std::string::npos);
    EXPECT_NE(term.last_write.find("HALVO Analytics"), std::string::npos);
}

class AnalyticsTuiCommand : public test::RunInMemory {};

TEST_F(AnalyticsTuiCommand, WithoutATerminalItFailsBeforeAnyLoad) {
    try {
        // The hub is running and could answer, so the failure comes from the lack of a terminal
        // alone.
        run(&run_analytics_tui, AnalyticsTuiOptions{});
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot start TUI: terminal not available (no terminal to draw on). Run this command "
                               "in an interactive terminal.");
    }
    EXPECT_EQ(hub_->requests().size(), 0u);
}

TEST_F(AnalyticsTuiCommand, EachLoadSendsOneMessageOfItsGeneration) {
    test_hub::Override broken;
    // One of the three loads fails on purpose, to show that a failure also arrives as a message
    // and does not hold up the other two.
    broken.status = 503;
    broken.body = R"({"error":"analytics store offline"})";
    hub_->set_override("GET", "/v1/analytics/delays", broken);
    const auto client = std::make_shared<const HubClient>(HubClient::new_tenant(hub_.url(), hub_.tenant_key()));
    const auto channel = std::make_shared<AnalyticsChannel>();
    spawn_analytics_loads(client, channel, "2026-06-01T00:00:00Z", "2026-06-15T23:59:59Z", 7, [](std::string_view) {});
    AnalyticsState state;
    // Must equal the 7 given to the loads, or each message would be refused as belonging to
    // another cycle.
    state.generation = 7;
    int received = 0;
    // The loads finish in their own time and in no fixed order, so the channel is polled, for
    // about 5 s at most.
    for (int i = 0; i < 500 && received < 3; ++i) {
        if (auto message = channel->try_receive()) {
            EXPECT_TRUE(apply_analytics_message(state, std::move(*message)));
            ++received;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Has to stop here if a message is missing: std::get throws on a result that is still loading.
    ASSERT_EQ(received, 3);
    EXPECT_EQ(std::get<FuelAnalyticsResponse>(state.fuel).route_stats.size(), 2u);
    EXPECT_EQ(std::get<RouteAnalyticsResponse>(state.routes).period.to, "2026-06-15T23:59:59Z");
    EXPECT_NE(std::get<AnalyticsFailed>(state.delays).text.find("503"), std::string::npos);
    for (const char* path : {"/v1/analytics/fuel", "/v1/analytics/delays", "/v1/analytics/routes"}) {
        const auto sent = hub_->requests().matching("GET", path);
        ASSERT_EQ(sent.size(), 1u);
        // The colons of the times are sent as %3A, and from stands before to.
        EXPECT_EQ(sent[0].query, "from=2026-06-01T00%3A00%3A00Z&to=2026-06-15T23%3A59%3A59Z");
    }
}

TEST_F(AnalyticsTuiCommand, TheBinaryWithoutATerminalEndsWithExitCodeOne) {
    test::TempDir home;
    test::RunOptions options;
    options.env = hub_.kelvra_env();
    options.home = home.path();
    // With --json the error is also given as JSON, on the error stream, and standard output stays
    // empty for whoever parses it.
    const auto result = test::run_kelvra({"analytics", "tui", "--json"}, options);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with("{\"error\":{\"exit_code\":1,"));
    // The text is checked in two pieces because the reason between them comes from the system and
    // can differ.
    EXPECT_NE(result.err.find("Cannot start TUI: terminal not available (cannot enter raw mode: "), std::string::npos);
    EXPECT_NE(result.err.find("). Run this command in an interactive terminal."), std::string::npos);
    EXPECT_EQ(hub_->requests().size(), 0u);
}

}  // namespace
}  // namespace kelvra
