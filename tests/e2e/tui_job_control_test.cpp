// The board as a job of an interactive shell: stopped, it gives the shell its normal screen
// and modes; brought back with fg, it is drawn whole and its keys act at once.
#include <csignal>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "e2e/tui_signal_fixture.hpp"

namespace kelvra::test {
namespace {

using namespace std::chrono_literals;

struct JobStop {
    const char* name;
    int signal;
    bool caught;  // SIGSTOP cannot be: the screen stays the board's until fg
    bool via_bg;  // continued in the background first, then brought to the foreground
};

void PrintTo(const JobStop& stop, std::ostream* out) { *out << stop.name; }

class TuiJobs : public TuiSignals {
protected:
    std::unique_ptr<TmuxSession> start_job(TmuxSession::Shell shell = TmuxSession::Shell::job_control,
                                           const std::vector<std::string>& args = {"tui"},
                                           const std::string& stty = {}) {
        const fs::path run = dir_.path() / "run";
        fs::create_directories(run);
        std::vector<std::string> argv{kelvra_binary().string()};
        argv.insert(argv.end(), args.begin(), args.end());
        return std::make_unique<TmuxSession>(run, env(), argv, 120, 30, false, shell, stty);
    }
    // The shell's child once it is kelvra, not a command typed before it on the line.
    static int wait_program(const TmuxSession& t) {
        int pid = -1;
        wait_until(
            [&] {
                return (pid = t.program_pid()) > 0 && read_file("/proc/" + std::to_string(pid) + "/comm") == "kelvra\n";
            },
            15s);
        return pid;
    }
    // Stopped, as the kernel stops a job that wants the terminal while in the background.
    static bool wait_stopped(int pid) {
        return wait_until([&] { return process_state(pid) == 'T'; }, 15s);
    }
};

class TuiJobControl : public TuiJobs, public ::testing::WithParamInterface<JobStop> {};

TEST_P(TuiJobControl, StoppedItLeavesTheTerminalAndAfterFgItIsWholeAndActs) {
    const JobStop stop = GetParam();
    auto t = start_job();
    ASSERT_TRUE(t->wait_screen(board_shown)) << t->screen();
    const int pid = t->program_pid();
    ASSERT_GT(pid, 0);

    ::kill(pid, stop.signal);
    ASSERT_TRUE(t->wait_text("Stopped")) << t->screen();
    if (stop.caught) {
        EXPECT_EQ(t->display("#{alternate_on}"), "0");
        EXPECT_EQ(t->display("#{cursor_flag}"), "1");
        t->type_line("stty -g > stty-stopped; echo stty-$((6 * 7))");
        ASSERT_TRUE(t->wait_text("stty-42")) << t->screen();
        EXPECT_EQ(t->file("stty-stopped"), t->file("stty-before"));
    }
    if (stop.via_bg) {
        t->type_line("bg");
        // Once the shell has read a later line, the job has had time to draw if it would.
        t->type_line("echo typed-$((6 * 7))");
        ASSERT_TRUE(t->wait_text("typed-42")) << t->screen();
        EXPECT_EQ(t->display("#{alternate_on}"), "0");
        EXPECT_FALSE(board_shown(t->screen())) << t->screen();
    }

    t->foreground_job();
    ASSERT_TRUE(t->wait_screen([](const std::string& s) {
        return board_shown(s) && s.find("Stopped") == std::string::npos && s.find("fg;") == std::string::npos;
    })) << t->screen();
    EXPECT_EQ(t->display("#{alternate_on}"), "1");
    t->keys({"q"});
    EXPECT_EQ(t->wait_exit(), 0) << t->screen();
    expect_restored(*t);
}

INSTANTIATE_TEST_SUITE_P(Stops, TuiJobControl,
                         ::testing::Values(JobStop{"tstp", SIGTSTP, true, false}, JobStop{"ttou", SIGTTOU, true, false},
                                           JobStop{"stop", SIGSTOP, false, false},
                                           JobStop{"tstp_then_bg", SIGTSTP, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvra::test
