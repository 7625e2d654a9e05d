// `kelvra analytics tui` in a real terminal (tmux, a server of its own per test) against the
// stand-in hub: the loads, the tabs, reload, the notice, and a restored terminal after q,
// Ctrl-C and SIGTERM. Skipped when tmux is missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <thread>

#include "config/profile_store.hpp"
#include "support/hub_runner.hpp"
#include "support/process_runner.hpp"
#include "support/temp_dir.hpp"
#include "tui/analytics/analytics_launch.hpp"

namespace kelvra {
namespace {

using namespace std::chrono_literals;

// Given to the hub as a further tenant key, so the Authorization header of a request shows which
// profile sent it.
const std::string kSecondKey = "kv_second_tenant_2b7d9e";

// Goes through sh because command is built into the shell and need not exist as a program.
bool tmux_present() {
    return test::run_program("sh", {"-c", "command -v tmux"}).exit_code == 0;
}

// One tmux server with one pane running `shell` (sh, or bash with job control) in a clean
// environment.
class TmuxPane {
public:
    // The environment pairs and the home path go into a shell command without quotes, so they must
    // hold no blanks or characters special to the shell.
    TmuxPane(const std::vector<std::pair<std::string, std::string>>& env, const std::string& home, int columns,
             int rows, const std::string& shell = "sh") {
        static int counter = 0;
        // The process id keeps parallel test processes apart and the counter keeps panes within
        // one process apart, so kill-server ends just this pane's server.
        socket_ = "kelvra-analytics-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        // env -i drops the caller's variables, so settings of the person running the tests do not
        // reach the program; it sees only these and the pairs added next.
        std::string command = "env -i PATH=/usr/bin:/bin HOME=" + home + " TERM=xterm-256color LANG=C.UTF-8";
        for (const auto& [name, value] : env) command += " " + name + "=" + value;
        command += " PS1='$ ' " + shell;
        tmux({"new-session", "-d", "-s", "a", "-x", std::to_string(columns), "-y", std::to_string(rows), command});
    }
    ~TmuxPane() { tmux({"kill-server"}); }

    test::RunResult tmux(std::vector<std::string> args) const {
        // The server options have to stand before the subcommand. Reading /dev/null as the
        // configuration keeps a personal tmux setup from changing keys or the screen.
        args.insert(args.begin(), {"-L", socket_, "-f", "/dev/null"});
        return test::run_program("tmux", args);
    }
    void keys(const std::vector<std::string>& keys) const {
        std::vector<std::string> args{"send-keys", "-t", "a"};
        args.insert(args.end(), keys.begin(), keys.end());
        tmux(args);
    }
    // With -l the text is typed letter by letter, not looked up as key names. Enter needs a call
    // of its own, since under -l it would arrive as five letters.
    void type_line(const std::string& line) const { keys({"-l", line}), keys({"Enter"}); }
    std::string screen() const { return tmux({"capture-pane", "-p", "-t", "a"}).out; }
    // The answer keeps its line end, which is why the comparisons below expect "0 1\n".
    std::string display(const std::string& format) const { return tmux({"display", "-p", "-t", "a", format}).out; }

    // Polls the screen for the text, up to 10 s.
    bool wait_for(const std::string& text) const {
        return wait_until([&](const std::string& s) { return s.find(text) != std::string::npos; }, "'" + text + "'");
    }
    // A timeout records a failure with the screen as it then stands, but does not leave the test.
    // Callers that cannot go on wrap the call in ASSERT_TRUE.
    bool wait_until(const std::function<bool(const std::string&)>& pred, const std::string& what) const {
        for (int i = 0; i < 100; ++i) {
            if (pred(screen())) return true;
            std::this_thread::sleep_for(100ms);
        }
        ADD_FAILURE() << "never saw " << what << " on:\n" << screen();
        return false;
    }
    // The pane's own process is the shell, so the program is looked up as its child. The result is
    // -1 when the shell has none.
    int program_pid() const {
        const std::string shell = display("#{pane_pid}");
        const auto child = test::run_program("pgrep", {"-P", shell.substr(0, shell.find('\n'))});
        return child.exit_code == 0 ? std::stoi(child.out) : -1;
    }

private:
    std::string socket_;
};

class AnalyticsInTmux : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running.
        if (!tmux_present()) GTEST_SKIP() << "tmux missing";
    }

    // Without hub_env the program gets no hub settings from its environment and has to find them
    // in the profiles saved under home_.
    std::unique_ptr<TmuxPane> start(int columns = 160, int rows = 25, bool hub_env = true) {
        auto pane = std::make_unique<TmuxPane>(hub_env ? hub_.kelvra_env() : std::vector<std::pair<std::string, std::string>>{},
                                               home_.path().string(), columns, rows);
        // The echo runs once the program has ended and puts its exit status on the screen. The
        // typed line shows EXIT=$?, so a wait for EXIT=0 cannot match it too early.
        pane->type_line(test::kelvra_binary().string() + " analytics tui; echo EXIT=$?");
        pane->wait_for("HALVO Analytics");
        return pane;
    }

    std::size_t analytics_requests() {
        std::size_t n = 0;
        for (const char* path : {"/v1/analytics/fuel", "/v1/analytics/delays", "/v1/analytics/routes"})
            n += hub_->requests().matching("GET", path).size();
        return n;
    }

    // Waits until at least n requests have come, then asks for exactly n: a load sent twice fails
    // here instead of passing as enough.
    bool wait_requests(std::size_t n) {
        for (int i = 0; i < 100 && analytics_requests() < n; ++i) std::this_thread::sleep_for(100ms);
        return analytics_requests() == n;
    }

    // After the program ended: its exit code, the normal screen, the cursor, cooked mode.
    void expect_restored(const TmuxPane& pane, int exit_code) {
        ASSERT_TRUE(pane.wait_for("EXIT=" + std::to_string(exit_code)));
        // 0 means the alternate screen has been left, 1 that the cursor is visible again.
        EXPECT_EQ(pane.display("#{alternate_on} #{cursor_flag}"), "0 1\n");
        // The settings go through a file because the screen would wrap long lines and could split
        // a word being searched for.
        const auto stty_file = home_.path() / "stty.txt";
        // The quotes keep the typed line itself from matching before the command ran.
        pane.type_line("stty -a > " + stty_file.string() + "; echo STTY='done'");
        ASSERT_TRUE(pane.wait_for("STTY=done"));
        std::ifstream in(stty_file);
        std::stringstream text;
        text << in.rdbuf();
        // stty writes a minus before a setting that is off, so the leading blank tells " icanon"
        // from "-icanon". The blanks around echo also keep echoe and echok from matching.
        EXPECT_NE(text.str().find(" icanon"), std::string::npos) << text.str();
        EXPECT_NE(text.str().find(" echo "), std::string::npos) << text.str();
    }

    // Both members outlive the pane, which is local to each test body, so the hub still answers
    // and the home still exists while the program is shut down.
    test::RunningHub hub_{test_hub::HubOptions{test::sample_fixtures_dir(), {kSecondKey}, {}, 0}};
    test::TempDir home_;
};

// Each route gets its own departure: 0 gives EDA0, 26 gives EDA1 and 44 gives EDS1. The flight
// counts fall from n to 1, and the averages are null as for routes without figures.
std::string many_routes_body(int n) {
    std::string body = "{\"routes\":[";
    for (int i = 0; i < n; ++i) {
        if (i > 0) body += ",";
        body += "{\"dep\":\"ED" + std::string(1, static_cast<char>('A' + i % 26)) + std::to_string(i / 26) +
                "\",\"dest\":\"LOWW\",\"flight_count\":" + std::to_string(n - i) +
                ",\"avg_planned_fuel_kg\":null,\"avg_actual_fuel_kg\":null,\"avg_delay_min\":null,\"total_delay_min\":null}";
    }
    return body + "],\"period\":{\"from\":\"a\",\"to\":\"b\"}}";
}

TEST_F(AnalyticsInTmux, LoadsTheDefaultWindowTabsThroughTheChartsReloadsAndQuits) {
    test_hub::Override routes;
    routes.body = many_routes_body(45);
    routes.headers = {{"Content-Type", "application/json"}};
    hub_->set_override("GET", "/v1/analytics/routes", routes);
    // The sample figures lie in June 2026; the default window counts back from today.
    for (const char* kind : {"fuel", "delays"}) {
        std::ifstream file(test::sample_fixtures_dir() + "/analytics/" + kind + ".json");
        std::stringstream text;
        text << file.rdbuf();
        test_hub::Override sample;
        sample.body = text.str();
        hub_->set_override("GET", std::string("/v1/analytics/") + kind, sample);
    }
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
    // The expected period comes from the same function and the present clock, so the query can be
    // compared in full on whatever day this runs.
    const AnalyticsWindow window = default_analytics_period(std::nullopt, std::nullopt, now);

    auto pane = start();
    ASSERT_TRUE(pane->wait_for("EDDF → LOWW"));
    // One request for each of the three tabs goes out at the start, though only the fuel tab is on
    // view.
    ASSERT_TRUE(wait_requests(3));
    for (const char* path : {"/v1/analytics/fuel", "/v1/analytics/delays", "/v1/analytics/routes"}) {
        const auto sent = hub_->requests().matching("GET", path);
        ASSERT_EQ(sent.size(), 1u) << path;
        const std::vector<std::pair<std::string, std::string>> query{{"from", window.from}, {"to", window.to}};
        EXPECT_EQ(sent[0].query_pairs(), query) << path;
        EXPECT_EQ(sent[0].header("Authorization"), "Bearer " + hub_.tenant_key());
    }
    EXPECT_NE(pane->screen().find(" " + window.from + " -> " + window.to + " "), std::string::npos);

    pane->keys({"Tab"});
    ASSERT_TRUE(pane->wait_for("Total Delay Minutes by IATA Code"));
    pane->keys({"Tab"});
    // Of the 25 terminal rows 20 are left for routes. End moves the offset to 45 - 20 = 25, which
    // the title counts from one as 26-45.
    ASSERT_TRUE(pane->wait_for("Flight Count by Route  [1-20 of 45  ↑↓ PgUp PgDn]"));
    pane->keys({"End"});
    ASSERT_TRUE(pane->wait_for("Flight Count by Route  [26-45 of 45  ↑↓ PgUp PgDn]"));
    pane->keys({"Tab"});
    ASSERT_TRUE(pane->wait_for("Avg Planned Trip Fuel by Route"));

    pane->keys({"r"});
    // A reload fetches all three tabs again, not just the one shown: 3 + 3 = 6.
    EXPECT_TRUE(wait_requests(6));
    pane->keys({"t"});
    ASSERT_TRUE(pane->wait_for("⚠ [T] No profiles configured — run `kelvra profile add`"));
    pane->keys({"q"});
    expect_restored(*pane, 0);
}

TEST_F(AnalyticsInTmux, TheTenantChooserSwitchesToAnotherSavedProfile) {
    ProfileStore store;
    store.active = "alpha";
    store.profiles["alpha"] = Profile{hub_.tenant_key(), hub_.url(), {}, {}};
    store.profiles["bravo"] = Profile{kSecondKey, hub_.url(), {}, {}};
    // Has to be written before the program starts, since its two profiles are the only source of a
    // hub address and key in this run. Both use the same hub and differ in the key.
    save_profiles_to(store, home_.path() / ".config" / "kelvra" / "profiles.toml");

    auto pane = start(160, 25, false);
    ASSERT_TRUE(pane->wait_for("● alpha"));
    ASSERT_TRUE(wait_requests(3));
    pane->keys({"t"});
    ASSERT_TRUE(pane->wait_for(" Tenant: [1] alpha ▶  [2] bravo    [Esc] cancel"));
    pane->keys({"2"});
    ASSERT_TRUE(pane->wait_for("● bravo"));
    ASSERT_TRUE(wait_requests(6));
    for (const char* path : {"/v1/analytics/fuel", "/v1/analytics/delays", "/v1/analytics/routes"}) {
        const auto sent = hub_->requests().matching("GET", path);
        ASSERT_FALSE(sent.empty()) << path;
        // Looks at the last request for each path, because the first was sent with alpha's key.
        EXPECT_EQ(sent.back().header("Authorization"), "Bearer " + kSecondKey);
    }
    EXPECT_EQ(pane->screen().find("Tenant:"), std::string::npos);
    pane->keys({"Q"});
    expect_restored(*pane, 0);
}

TEST_F(AnalyticsInTmux, CtrlCQuits) {
    auto pane = start();
    pane->keys({"C-c"});
    // The exit code is 0, not the 130 a shell reports for death by SIGINT: Ctrl-C is handled as a
    // quitting key.
    expect_restored(*pane, 0);
}

struct JobStop {
    const char* name;
    int signal;
    bool caught;  // SIGSTOP cannot be: the screen stays the view's until fg
};

// Found by the test library through the namespace; without it a failing case would be printed as
// raw bytes.
void PrintTo(const JobStop& stop, std::ostream* out) { *out << stop.name; }

class AnalyticsAsAJob : public AnalyticsInTmux, public ::testing::WithParamInterface<JobStop> {};

// Stopped, the shell gets its normal screen back; after fg the view is whole and q acts.
TEST_P(AnalyticsAsAJob, StoppedItLeavesTheTerminalAndAfterFgItIsWholeAndActs) {
    const JobStop stop = GetParam();
    // An interactive bash gives the job control that Stopped and fg depend on, and skipping its
    // startup files keeps the prompt fixed.
    TmuxPane pane(hub_.kelvra_env(), home_.path().string(), 160, 25, "bash --norc --noprofile -i");
    ASSERT_TRUE(pane.wait_for("$"));  // the prompt; a capture drops its trailing blank
    // Alone on its line: a stopped job lets the rest of a line run.
    pane.type_line(test::kelvra_binary().string() + " analytics tui");
    ASSERT_TRUE(pane.wait_for("HALVO Analytics"));
    ASSERT_TRUE(wait_requests(3));
    const int pid = pane.program_pid();
    // Must hold before the kill: a pid of -1 would send the signal to every process this user may
    // signal.
    ASSERT_GT(pid, 0);

    ::kill(pid, stop.signal);
    ASSERT_TRUE(pane.wait_for("Stopped"));
    if (stop.caught) {
        EXPECT_EQ(pane.display("#{alternate_on} #{cursor_flag}"), "0 1\n");
    }
    // fg ends with the status of the job it brought back, so the echo reports the program's own
    // exit code.
    pane.type_line("fg; echo EXIT=$?");
    ASSERT_TRUE(pane.wait_until(
        [](const std::string& s) {
            // The title alone could be left over from before the stop. The view is whole only when
            // the shell's lines, Stopped and fg;, have been painted over as well.
            return s.find("HALVO Analytics") != std::string::npos && s.find("Stopped") == std::string::npos &&
                   s.find("fg;") == std::string::npos;
        },
        "the whole view"));
    EXPECT_EQ(pane.display("#{alternate_on}"), "1\n");
    pane.keys({"q"});
    expect_restored(pane, 0);
}

INSTANTIATE_TEST_SUITE_P(Stops, AnalyticsAsAJob,
                         ::testing::Values(JobStop{"tstp", SIGTSTP, true}, JobStop{"stop", SIGSTOP, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsInTmux, SigtermRestoresTheTerminalAndEndsByTheSignal) {
    auto pane = start();
    const std::string shell = pane->display("#{pane_pid}");
    const auto child = test::run_program("pgrep", {"-P", shell.substr(0, shell.find('\n'))});
    ASSERT_EQ(child.exit_code, 0);
    const std::string pid = child.out.substr(0, child.out.find('\n'));
    test::run_program("kill", {"-TERM", pid});
    // 143 is 128 + 15, the way a shell reports an end by SIGTERM. The terminal must be restored on
    // this path too, although no key was pressed.
    expect_restored(*pane, 143);
}

}  // namespace
}  // namespace kelvra
